/*
 * Maps the recorded start-up outcome to a process exit status, printing the stored failure text
 * where there is one.
 */
#include "engine/shell/startupstatus.h"

#include <cstdio>

#include "engine/shell/process.h"

int StartupExitStatus(const CProcess& p, bool headless) {
    switch (p.m_Failure) {
    case StartupFailure::None:
    case StartupFailure::Relaunch: return 0;
    case StartupFailure::OtherInstance:
        if (headless) std::fprintf(stderr, "tav28: another instance is running\n");
        return 1;
    case StartupFailure::NoLock:
        std::fprintf(stderr, "tav28: cannot take the instance lock: %s\n", p.m_FailureText.c_str());
        return 1;
    case StartupFailure::Failed:
        if (p.m_FailureText.empty()) std::fprintf(stderr, "tav28: start-up failed\n");
        else std::fprintf(stderr, "tav28: start-up failed: %s\n", p.m_FailureText.c_str());
        return 1;
    }
    // Reached for a value outside the listed cases; without it the function could end without
    // returning a status.
    return 1;
}
