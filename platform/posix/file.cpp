#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "platform/encoding.h"
#include "platform/path.h"

namespace plat {

File::~File() { Close(); }

File::File(File&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool File::OpenRead(std::string_view path) {
    Close();
    std::string native = NativePath(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    m_fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    return m_fd >= 0;
}

bool File::Create(std::string_view path) {
    Close();
    m_fd = ::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return m_fd >= 0;
}

void File::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

int64_t File::Size() const {
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return -1;
    return st.st_size;
}

int64_t File::Read(void* dst, size_t n) {
    if (m_fd < 0) return -1;
    size_t done = 0;
    auto* p = static_cast<char*>(dst);
    while (done < n) {
        ssize_t r = ::read(m_fd, p + done, n - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    return static_cast<int64_t>(done);
}

int64_t File::ReadAt(int64_t offset, void* dst, size_t n) const {
    if (m_fd < 0 || offset < 0) return -1;
    size_t done = 0;
    auto* p = static_cast<char*>(dst);
    while (done < n) {
        ssize_t r = ::pread(m_fd, p + done, n - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    return static_cast<int64_t>(done);
}

bool File::Seek(int64_t offset) {
    return m_fd >= 0 && offset >= 0 && ::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

int64_t File::Tell() const {
    if (m_fd < 0) return -1;
    return ::lseek(m_fd, 0, SEEK_CUR);
}

bool File::Write(const void* src, size_t n) {
    if (m_fd < 0) return false;
    size_t done = 0;
    auto* p = static_cast<const char*>(src);
    while (done < n) {
        ssize_t r = ::write(m_fd, p + done, n - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(r);
    }
    return true;
}

bool File::Sync() { return m_fd >= 0 && ::fsync(m_fd) == 0; }

bool File::Lock(bool exclusive) {
    if (m_fd < 0) return false;
    struct flock fl = {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    return ::fcntl(m_fd, F_SETLKW, &fl) == 0;
}

void File::Unlock() {
    if (m_fd < 0) return;
    struct flock fl = {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    ::fcntl(m_fd, F_SETLK, &fl);
}

bool FileExists(std::string_view path) {
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(std::string_view path) {
    std::string native = NativePath(path);
    if (::mkdir(native.c_str(), 0755) == 0) return true;
    return DirectoryExists(path);
}

bool RemoveFile(std::string_view path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out, size_t limit) {
    File f;
    if (!f.OpenRead(path)) return false;
    int64_t size = f.Size();
    if (size < 0) return false;
    size_t n = static_cast<uint64_t>(size) < limit ? static_cast<size_t>(size) : limit;
    out.resize(n);
    int64_t got = f.Read(out.data(), n);
    if (got < 0) return false;
    out.resize(static_cast<size_t>(got));
    return true;
}

bool WriteFileAtomic(std::string_view path, const void* data, size_t size) {
    std::string native = NativePath(path);
    std::string tmp = native + ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    bool ok = true;
    while (done < size) {
        ssize_t r = ::write(fd, p + done, size - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(r);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), native.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

uint32_t SectorSize(std::string_view path) {
    struct statvfs vfs;
    std::string native = NativePath(path);
    if (::statvfs(native.c_str(), &vfs) != 0) {
        std::string dir(DirName(native));
        if (dir.empty() || ::statvfs(dir.c_str(), &vfs) != 0) return 0;
    }
    return static_cast<uint32_t>(vfs.f_bsize);
}

std::vector<std::string> ListDirectory(std::string_view path) {
    std::vector<std::string> names;
    DIR* d = ::opendir(NativePath(path).c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        names.push_back(Cp932(n));
    }
    ::closedir(d);
    return names;
}

std::string ExecutableFolder() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, static_cast<size_t>(n));
    size_t slash = p.rfind('/');
    return Cp932(slash == std::string::npos ? "." : p.substr(0, slash));
}

int64_t FreeSpace(std::string_view path) {
    struct statvfs vfs;
    if (::statvfs(NativePath(path).c_str(), &vfs) != 0) return -1;
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

}  // namespace plat
