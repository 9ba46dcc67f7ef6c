/*
 * Hands over to other programs: replaces the current process, starts a shell script that runs on
 * by itself, or writes a script to a private temporary file and returns its path for such a start.
 */
#include "platform/spawn.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/path.h"

extern char** environ;

namespace plat {

int CurrentProcessId() { return static_cast<int>(::getpid()); }

// Returns only when execv fails, so code after the call is the failure path. The native path also
// serves as argv[0].
void ReplaceProcess(const std::string& program, const std::vector<std::string>& args) {
    std::string native = NativePath(program);
    std::vector<std::string> all{native};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(native.c_str(), argv.data());
}

bool StartDetachedScript(const std::string& scriptPath) {
    // setsid puts the script in its own session, so it outlives us and no
    // terminal signal reaches it; nice gives it the lowest priority.
    std::vector<std::string> all{"/bin/sh", "-c", "setsid nice -n 19 /bin/sh \"$1\" </dev/null >/dev/null 2>&1 &",
                                 "sh", scriptPath};
    std::vector<char*> argv;
    // These pointers reach into the strings of `all`, which must not change before the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // A signal can interrupt the wait. Without the retry, `status` would stay 0 and read as
    // success.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string WritePrivateScript(const std::string& text) {
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored. mkstemp replaces the X's in place, so `pattern` then holds the
    // real name.
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/morvi-remove-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return {};
    bool ok = ::fchmod(fd, 0700) == 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        ssize_t r = ::write(fd, text.data() + done, text.size() - done);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ok = false;
        else done += static_cast<size_t>(r);
    }
    ok = (::close(fd) == 0) && ok;
    // No partly written script is left behind, and the empty result tells the caller of the
    // failure.
    if (!ok) {
        ::unlink(pattern.c_str());
        return {};
    }
    return pattern;
}

}  // namespace plat
