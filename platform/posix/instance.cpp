/*
 * Keeps one instance per name by means of an exclusive flock on a lock file, which the kernel
 * drops once the descriptor is closed, even when the process dies. Acquiring returns the open
 * descriptor as the handle, and the lock lasts until that handle is released. The probe tries the
 * lock on a descriptor of its own and gives it back at once.
 */
#include "platform/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

std::string LockPath(const std::string& name) {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    // An empty variable counts as unset; otherwise the lock file would land in the root folder.
    if (!dir || !*dir) dir = std::getenv("TMPDIR");
    if (!dir || !*dir) dir = "/tmp";
    return std::string(dir) + "/" + name + ".lock";
}

}  // namespace

intptr_t AcquireInstanceLock(const std::string& name, std::string* why) {
    const std::string path = LockPath(name);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (why) *why = path + ": " + std::strerror(errno);
        return kInstanceLockUnavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read errno before close, which may overwrite it.
        bool held = errno == EWOULDBLOCK;
        if (why && !held) *why = path + ": " + std::strerror(errno);
        ::close(fd);
        return held ? kInstanceLockHeld : kInstanceLockUnavailable;
    }
    return fd;
}

bool InstanceLockHeld(const std::string& name) {
    // Without O_CREAT the probe leaves no file behind, and a missing file means that nobody holds
    // the lock.
    int fd = ::open(LockPath(name).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held) ::flock(fd, LOCK_UN);
    ::close(fd);
    return held;
}

void ReleaseInstanceLock(intptr_t handle) {
    if (handle < 0) return;
    ::flock(static_cast<int>(handle), LOCK_UN);
    ::close(static_cast<int>(handle));
}

}  // namespace plat
