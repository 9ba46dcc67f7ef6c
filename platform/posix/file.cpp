/*
 * Does file work with POSIX calls, resolving engine paths through NativePath before they reach the
 * system. File owns one descriptor, -1 when closed, and its methods fail on a closed file instead
 * of calling the system. AtomicFile is used in the order Begin, Write, Commit: data goes to a
 * temporary file that replaces the target only at Commit, and a failing step stores its message
 * and removes the temporary file. SectorSize works separately, from sysfs and the mount table.
 */
#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/encoding.h"
#include "platform/path.h"

namespace plat {

File::~File() { Close(); }

// The source is left at -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
File::File(File&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

File& File::operator=(File&& other) noexcept {
    // Without this test, assigning a file to itself would close the descriptor it is meant to
    // keep.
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
    // The type is checked before opening because opening a FIFO for reading can block until a
    // writer appears; folders are refused here as well.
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

// Loops over short reads, so a result below n means the end of the file was reached. An error
// gives -1 even when some bytes had already arrived.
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

// pread takes its own offset and leaves the file position alone, so this does not disturb Read,
// Seek or Tell.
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

// Waits until the lock is granted. A zero l_len with a zero start covers the whole file, including
// later growth. These locks belong to the process, so they do not keep its own threads apart, and
// an exclusive one needs a descriptor open for writing.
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
    // mkdir also fails when the folder is already there, which counts as success.
    return DirectoryExists(path);
}

// Creating entries in a folder takes both write and search permission.
bool FolderWritable(std::string_view path) { return ::access(NativePath(path).c_str(), W_OK | X_OK) == 0; }

bool MakeDirectories(std::string_view path) {
    std::string native = NativePath(path);
    // Makes each prefix that ends before a slash or at the end: "/a/b" gives "/a" at i = 2 and
    // "/a/b" at i = 4. Starting at 1 leaves out the empty prefix before a leading slash.
    for (size_t i = 1; i <= native.size(); ++i) {
        if (i < native.size() && native[i] != '/') continue;
        std::string part = native.substr(0, i);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also the answer when a plain file has the name, so the finished path is checked to
    // be a folder.
    return DirectoryExists(path);
}

std::string UserDataFolder() {
    // A relative value is ignored; the result is empty when HOME gives nothing either.
    if (const char* d = std::getenv("XDG_DATA_HOME"); d && *d == '/') return d;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share";
    return {};
}

int64_t FileWriteTime(std::string_view path) {
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_mtime);
}

bool RemoveFile(std::string_view path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out, size_t limit) {
    File f;
    if (!f.OpenRead(path)) return false;
    int64_t size = f.Size();
    if (size < 0) return false;
    // At most limit bytes are read: a 10-byte file with a limit of 4 yields its first 4 bytes and
    // still succeeds.
    size_t n = static_cast<uint64_t>(size) < limit ? static_cast<size_t>(size) : limit;
    out.resize(n);
    int64_t got = f.Read(out.data(), n);
    if (got < 0) return false;
    // The file may have shrunk since its size was taken, so the buffer is cut to what was read.
    out.resize(static_cast<size_t>(got));
    return true;
}

// Callers build the message before this runs, so the close and unlink in Abandon cannot change the
// errno it came from.
bool AtomicFile::Fail(const std::string& what) {
    m_error = what;
    Abandon();
    return false;
}

bool AtomicFile::Begin(std::string_view path) { return BeginNative(NativePath(path)); }

bool AtomicFile::BeginNative(const std::string& native) {
    // A write still in progress is dropped along with its temporary file, so the object can be
    // used again.
    Abandon();
    m_error.clear();
    struct stat st;
    // lstat looks at a link itself, so links pass and the later rename replaces the link, not the
    // file it points to. A missing target is fine; folders, devices and the like are refused.
    if (::lstat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return Fail("not a regular file");
    m_target = native;
    // One temporary name per process beside the target. Whatever a crash
    // left there, or was planted there, is removed first (a link itself,
    // never its target); the file is then made exclusively, so a name
    // planted again in between makes the write fail instead of redirecting it.
    std::string name = native + ".tmp" + std::to_string(::getpid());
    ::unlink(name.c_str());
    m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_fd < 0) return Fail(std::strerror(errno));
    // Recorded only once the file is ours, so a failed open does not make Abandon delete a file
    // made by someone else.
    m_temp = name;
    return true;
}

bool AtomicFile::Write(const void* src, size_t n) {
    if (m_fd < 0) return false;
    const char* p = static_cast<const char*>(src);
    while (n > 0) {
        ssize_t r = ::write(m_fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        // Zero progress is treated as an error, since retrying it could loop forever.
        if (r <= 0) return Fail(r < 0 ? std::strerror(errno) : "nothing was written");
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

namespace {

// An empty name stands for the current folder, as when the target has no slash. Failure is not
// reported.
void SyncNativeFolder(const std::string& folder) {
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

bool AtomicFile::Commit(FolderSync folder) {
    if (m_fd < 0) return false;
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete contents.
    if (::fsync(m_fd) != 0) return Fail(std::strerror(errno));
    int fd = m_fd;
    // Cleared before the close so that Fail, through Abandon, does not close the same descriptor
    // twice.
    m_fd = -1;
    if (::close(fd) != 0) return Fail(std::strerror(errno));
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) return Fail(std::strerror(errno));
    // The temporary name no longer exists; clearing it keeps a later Abandon from unlinking it.
    m_temp.clear();
    // The rename is durable only once the folder is.
    if (folder == FolderSync::Now) SyncNativeFolder(m_target.substr(0, m_target.find_last_of('/') + 1));
    return true;
}

void SyncFolder(std::string_view path) { SyncNativeFolder(NativePath(path)); }

void AtomicFile::Abandon() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
}

bool WriteFileAtomic(std::string_view path, const void* data, size_t size, std::string* why, FolderSync folder) {
    AtomicFile f;
    // The chain stops at the first failing step, whose message is then handed to the caller.
    bool ok = f.Begin(path) && f.Write(data, size) && f.Commit(folder);
    if (!ok && why) *why = f.Error();
    return ok;
}

namespace {

// Kernel text files (sysfs, procfs) report no useful size, so read to the end.
std::string ReadKernelText(const std::string& nativePath) {
    std::string text;
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buf[4096];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        text.append(buf, static_cast<size_t>(r));
    }
    ::close(fd);
    return text;
}

// Logical block size of block device maj:min from sysfs. A partition has
// no queue of its own; its disk is the parent folder.
uint32_t BlockDeviceSectorSize(unsigned maj, unsigned min) {
    std::string dev = "/sys/dev/block/" + std::to_string(maj) + ":" + std::to_string(min);
    // For a partition such as 8:1 the first path is missing, and the second climbs from the
    // partition's folder to that of its disk.
    for (const char* tail : {"/queue/logical_block_size", "/../queue/logical_block_size"}) {
        std::string text = ReadKernelText(dev + tail);
        if (text.empty()) continue;
        unsigned long n = std::strtoul(text.c_str(), nullptr, 10);
        if (n > 0 && n <= UINT32_MAX) return static_cast<uint32_t>(n);
    }
    return 0;
}

// Some file systems (btrfs, ...) report an anonymous device number; the
// mount table still names the block device they live on.
std::string MountSource(dev_t dev) {
    std::string all = ReadKernelText("/proc/self/mountinfo");
    std::string want = std::to_string(major(dev)) + ":" + std::to_string(minor(dev));
    size_t pos = 0;
    while (pos < all.size()) {
        size_t eol = all.find('\n', pos);
        if (eol == std::string::npos) eol = all.size();
        std::string line = all.substr(pos, eol - pos);
        pos = eol + 1;
        // "id parent maj:min root mountpoint options [optional...] - fstype source superoptions"
        size_t a = line.find(' ');
        size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        size_t c = b == std::string::npos ? b : line.find(' ', b + 1);
        if (c == std::string::npos || line.compare(b + 1, c - b - 1, want) != 0) continue;
        // The number of optional fields varies, so the source is found from the separator and not
        // by counting. In "36 35 0:31 / /home rw shared:1 - btrfs /dev/sda2 rw" the type follows
        // the dash and "/dev/sda2" is returned.
        size_t dash = line.find(" - ");
        if (dash == std::string::npos) continue;
        size_t fsEnd = line.find(' ', dash + 3);
        if (fsEnd == std::string::npos) continue;
        size_t srcEnd = line.find(' ', fsEnd + 1);
        return line.substr(fsEnd + 1, srcEnd == std::string::npos ? std::string::npos : srcEnd - fsEnd - 1);
    }
    return {};
}

}  // namespace

// Tries the device number of the file first, then the block device named in the mount table.
// Returns 0 when neither leads to a size.
uint32_t SectorSize(std::string_view path) {
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0) {
        // A file not yet created is judged by the folder it would go in.
        std::string_view dir = DirName(path);
        if (::stat(NativePath(dir.empty() ? std::string_view(".") : dir).c_str(), &st) != 0) return 0;
    }
    if (uint32_t n = BlockDeviceSectorSize(major(st.st_dev), minor(st.st_dev))) return n;
    std::string source = MountSource(st.st_dev);
    struct stat dev;
    // Sources such as "tmpfs" or a network share are not block device paths and have no sector
    // size to look up.
    if (source.empty() || source[0] != '/' || ::stat(source.c_str(), &dev) != 0 || !S_ISBLK(dev.st_mode)) return 0;
    // st_rdev is the device this node stands for; st_dev would be the file system holding the
    // node.
    return BlockDeviceSectorSize(major(dev.st_rdev), minor(dev.st_rdev));
}

// Names come in the order the system gives them, unsorted, and in CP932 like other engine names. A
// folder that can't be opened looks the same as an empty one.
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

// Equal device and inode numbers mean one file, even through links or different spellings. False
// if either path is missing.
bool SameFile(std::string_view a, std::string_view b) {
    struct stat sa, sb;
    return ::stat(NativePath(a).c_str(), &sa) == 0 && ::stat(NativePath(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string ExecutableFolder() {
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, static_cast<size_t>(n));
    size_t slash = p.rfind('/');
    return Cp932(slash == std::string::npos ? "." : p.substr(0, slash));
}

int64_t FreeSpace(std::string_view path) {
    struct statvfs vfs;
    if (::statvfs(NativePath(path).c_str(), &vfs) != 0) return -1;
    // f_bavail counts the blocks open to ordinary users, without the reserve for root, in units of
    // f_frsize.
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

}  // namespace plat
