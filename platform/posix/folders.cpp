/*
 * Finds the user's folders and the running program, and does small jobs on files and folders such
 * as renaming and changing modes. Engine paths pass through NativePath on the way in, and the
 * paths returned are converted to CP932, so callers can hand them back to these functions.
 */
#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/encoding.h"
#include "platform/path.h"

namespace plat {
namespace {

// Only absolute values count; an unset, empty or relative variable gives an empty string, which
// makes callers use their default.
std::string EnvFolder(const char* name) {
    const char* v = std::getenv(name);
    return v && *v == '/' ? std::string(v) : std::string();
}

}  // namespace

std::string HomeFolder() {
    std::string home = EnvFolder("HOME");
    return Cp932(home.empty() ? "/" : home);
}

std::string ProgramsFolder() {
    std::string data = EnvFolder("XDG_DATA_HOME");
    if (data.empty()) {
        std::string home = EnvFolder("HOME");
        data = (home.empty() ? std::string() : home) + "/.local/share";
    }
    return Cp932(data + "/applications");
}

std::string PrivateTempFolder() {
    std::string base = EnvFolder("TMPDIR");
    if (base.empty()) base = "/tmp";
    std::string dir = base + "/morvi-" + std::to_string(::getuid());
    // The folder may remain from an earlier run, so EEXIST goes on to the checks below, which
    // refuse a link, another owner, or a mode such as 0755 that gives others access.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st;
    // Another user's folder (or a link planted in its place) must not be
    // where our copy of the installer runs from.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return Cp932(dir);
}

std::string ExecutablePath() {
    char buf[PATH_MAX];
    // A result of 0 or less becomes an empty path here, not ".".
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return Cp932(std::string(buf, static_cast<size_t>(n)));
}

int64_t FileSize(std::string_view path) {
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

bool RenameFile(std::string_view from, std::string_view to) {
    return ::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool RemoveEmptyFolder(std::string_view path) { return ::rmdir(NativePath(path).c_str()) == 0; }

bool MakeWritable(std::string_view path, bool executable) {
    std::string native = NativePath(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return false;
    // Permissions are only added: 0444 becomes 0644, or 0744 with executable set. The mask removes
    // the file type bits, which chmod does not take.
    mode_t mode = (st.st_mode & 07777) | S_IRUSR | S_IWUSR;
    if (executable) mode |= S_IXUSR;
    return ::chmod(native.c_str(), mode) == 0;
}

bool IsExecutable(std::string_view path) {
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

std::string ResolvedPath(std::string_view path) {
    char buf[PATH_MAX];
    // realpath follows every link and needs the path to exist; otherwise the result is empty.
    if (!::realpath(NativePath(path).c_str(), buf)) return {};
    return Cp932(buf);
}

bool IsSymbolicLink(std::string_view path) {
    struct stat st;
    // lstat examines the link itself, so a link whose target is gone still counts.
    return ::lstat(NativePath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace plat
