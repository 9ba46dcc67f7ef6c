/*
 * Starts a program in the background through a shell. The result tells whether the shell could be
 * run and ended well, not whether the program itself was found or how it fared.
 */
#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {

bool StartProgram(const std::string& program, const std::vector<std::string>& args, const std::string& workingDir) {
    // Run through a short-lived intermediate so the started program is not
    // our child (no zombie, no waiting).
    std::vector<std::string> all;
    all.push_back("/bin/sh");
    all.push_back("-c");
    // $1 is the folder and shift leaves the program with its arguments in "$@", so blanks and
    // quotes in them are not read as shell syntax. The "sh" below only fills $0.
    all.push_back("cd \"$1\" 2>/dev/null; shift; exec \"$@\" >/dev/null 2>&1 &");
    all.push_back("sh");
    all.push_back(workingDir.empty() ? "." : workingDir);
    all.push_back(program);
    for (const auto& a : args) all.push_back(a);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OpenDocument(const std::string& target) { return StartProgram("xdg-open", {target}, ""); }

}  // namespace plat
