// Files, reached only through here. Paths are engine paths (see path.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One open file. Reads may be shared with other readers; 64-bit offsets.
class File {
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    bool OpenRead(std::string_view path);
    // Creates or truncates for writing.
    bool Create(std::string_view path);
    bool IsOpen() const { return m_fd >= 0; }
    void Close();

    int64_t Size() const;  // -1 on error
    // Reads up to n bytes at the current position / at `offset`; returns the
    // count read (0 at the end) or -1 on error.
    int64_t Read(void* dst, size_t n);
    int64_t ReadAt(int64_t offset, void* dst, size_t n) const;
    bool Seek(int64_t offset);
    int64_t Tell() const;
    bool Write(const void* src, size_t n);
    bool Sync();
    // Whole-file advisory lock (shared for reading, exclusive for writing).
    bool Lock(bool exclusive);
    void Unlock();

private:
    int m_fd = -1;
};

bool FileExists(std::string_view path);       // a regular file
bool DirectoryExists(std::string_view path);
bool MakeDirectory(std::string_view path);     // true when it exists afterwards
bool RemoveFile(std::string_view path);
// Last-write time of a regular file in seconds since the epoch; -1 when
// there is none.
int64_t FileWriteTime(std::string_view path);
// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out, size_t limit = SIZE_MAX);
// A file written under a temporary name beside its final one ("NAME.tmpPID")
// and renamed into place. The temporary is created exclusively (a link
// planted at its name is never followed), synced before the rename and the folder synced after it,
// so a crash never leaves a partial file under the final name. The target may
// be missing, a regular file or a symbolic link (the link itself is
// replaced); any other kind of file there (a device, a folder, a pipe) is
// refused. Without Commit the temporary is removed.
//
// Several files committed into one folder may leave the folder's sync to one
// SyncFolder after the last (FolderSync::Later): each file is whole under its
// name either way; until that sync a power loss may bring back older ones.
enum class FolderSync { Now, Later };
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile() { Abandon(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Begin(std::string_view path);             // an engine path
    bool BeginNative(const std::string& native);   // a path as the OS spells it
    bool Write(const void* src, size_t n);
    bool Commit(FolderSync folder = FolderSync::Now);
    void Abandon();
    // Why the last step failed, in a few words ("No space left on device").
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& what);
    int m_fd = -1;
    std::string m_target, m_temp, m_error;
};

// Writes a whole file through AtomicFile; on failure `why` (when given) says
// why in a few words.
bool WriteFileAtomic(std::string_view path, const void* data, size_t size, std::string* why = nullptr,
                     FolderSync folder = FolderSync::Now);
// Makes the renames into the folder `path` (an engine path) durable.
void SyncFolder(std::string_view path);
// Sector size in bytes (the logical block size) of the block device holding
// `path`, or of its folder when `path` does not exist yet; 0 when it cannot
// be learnt (no block device behind the file system, no sysfs).
uint32_t SectorSize(std::string_view path);
// Names in a folder (not "." or ".."), UTF-8 converted back to CP932.
std::vector<std::string> ListDirectory(std::string_view path);
// True when files can be created in the folder.
bool FolderWritable(std::string_view path);
// Makes the folder and its missing parents; true when it exists afterwards.
bool MakeDirectories(std::string_view path);
// The user's data folder ($XDG_DATA_HOME, else ~/.local/share); empty when
// neither is known.
std::string UserDataFolder();
// True when both paths name the same existing file (links followed).
bool SameFile(std::string_view a, std::string_view b);
// Folder of the running executable (engine path form).
std::string ExecutableFolder();
// Free bytes on the file system holding `path`; -1 when unknown.
int64_t FreeSpace(std::string_view path);

}  // namespace plat
