/*
 * Reads a whole file into memory and writes a whole buffer out, returning false with the path and
 * a reason on failure. Reading checks and reads through one descriptor, so both concern the same
 * file. Writing chooses its route by what stands at the path: a regular file or nothing goes
 * through plat::AtomicFile, while a device or pipe is opened and written directly.
 */
#include "tools/common/toolfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file.h"

namespace {

// Returns false in every case, so callers can fill `error` and return in one statement.
bool Fail(std::string& error, const std::string& path, const std::string& why) {
    error = path + ": " + why;
    return false;
}

}  // namespace

bool ReadInputFile(const std::string& path, std::vector<uint8_t>& out, std::string& error, uint64_t limit) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, path, std::strerror(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return Fail(error, path, S_ISDIR(st.st_mode) ? "is a folder, not a file" : std::strerror(errno));
    }
    // Refuses a regular file early by its size; pipes, devices and a file that grows meanwhile are
    // caught by the count in the loop.
    if (S_ISREG(st.st_mode) && uint64_t(st.st_size) > limit) {
        ::close(fd);
        return Fail(error, path, "is larger than " + std::to_string(limit) + " bytes");
    }
    out.clear();
    uint8_t buf[1 << 16];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            // Saved first, as close may overwrite errno.
            int e = errno;
            ::close(fd);
            return Fail(error, path, std::strerror(e));
        }
        if (r == 0) break;
        if (out.size() + size_t(r) > limit) {
            ::close(fd);
            return Fail(error, path, "is larger than " + std::to_string(limit) + " bytes");
        }
        out.insert(out.end(), buf, buf + r);
    }
    ::close(fd);
    return true;
}

bool WriteOutputFile(const std::string& path, const void* data, size_t size, std::string& error) {
    struct stat st;
    const bool device = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    if (!device) {
        plat::AtomicFile out;
        // The chain stops at the first failing step, so Commit runs only after Write has
        // succeeded.
        if (out.BeginNative(path) && out.Write(data, size) && out.Commit()) return true;
        return Fail(error, path, "cannot write: " + out.Error());
    }
    if (S_ISDIR(st.st_mode)) return Fail(error, path, "cannot write: is a folder");
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, path, "cannot write: " + std::string(std::strerror(errno)));
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t r = ::write(fd, p, size);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            // A return of 0 sets no errno, so it is reported as a full device.
            int e = r < 0 ? errno : ENOSPC;
            ::close(fd);
            return Fail(error, path, "cannot write: " + std::string(std::strerror(e)));
        }
        p += r;
        size -= size_t(r);
    }
    if (::close(fd) != 0) return Fail(error, path, "cannot write: " + std::string(std::strerror(errno)));
    return true;
}
