/*
 * Runs the installed hook, if any, before the box; one atomic load makes the pointer tested the
 * pointer called.
 */
#include "engine/core/warning.h"

#include <atomic>

#include "platform/msgbox.h"

namespace {
std::atomic<void (*)()> g_raiseOwner{nullptr};
}

void SetWarningOwner(void (*raiseOwner)()) { g_raiseOwner.store(raiseOwner); }

void ShowWarning(std::string_view text) {
    if (void (*raise)() = g_raiseOwner.load()) raise();
    plat::ShowMessageBox("TAV", text, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
}
