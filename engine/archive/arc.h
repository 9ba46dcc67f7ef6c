// CArc: reader of one AOS resource archive.
//
// Layout (little-endian 32-bit words): a 273-byte header with the data base
// at offset 4 and the directory size at offset 8, then the directory of
// 40-byte records (32-byte CP932 name, offset relative to the data base,
// size), then the entries' bytes. Open loads the whole directory; lookups
// then run in memory, starting at the entry of the last hit so that entries
// used in stored order cost one comparison each.
//
// Results follow the engine's rule: 1 success / 0 failure, or a count,
// index or size with -1 for failure. Sizes and positions are bytes. Names
// and paths are CP932 engine paths (platform/path.h).
//
// No lock: the owner orders uses from several threads. Seek hands out the
// archive's single file handle, so one stream per archive reads at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/archive/arcstream.h"

namespace plat {
class File;
}

// One directory record.
struct ArcEntry {
    std::string_view name;  // up to the NUL, at most 32 bytes; points into the directory
    uint32_t position;      // file position: data base + entry offset, a 32-bit sum
    uint32_t size;
};

class CArc {
public:
    static constexpr uint32_t kHeaderSize = 273;
    static constexpr uint32_t kRecordSize = 40;
    static constexpr uint32_t kNameSize = 32;
    static constexpr uint32_t kDefaultChunk = 0x8000;

    CArc();
    virtual ~CArc();  // closes the file, frees the directory
    CArc(const CArc&) = delete;
    CArc& operator=(const CArc&) = delete;

    // Opens `path` for shared reading and loads its header and directory.
    // sectorFlag 1 first calls QuerySectorSize(path), so an archive on a
    // disc is read in sector-sized blocks. Closes a previously open file
    // first. 1 on success; 0 when the file is missing or unreadable, the
    // header is short, the directory size is 0 or the directory runs past
    // the end of the file (then no file is open and no directory is kept).
    virtual int Open(std::string_view path, int sectorFlag);
    // Closes the file, keeping the directory, and opens the stored path
    // again without re-reading anything. 1 on success, 0 when no path is
    // stored or the file cannot be opened.
    virtual int Reopen();
    // Closes the file (lookups then fail) and detaches the stream; keeps the
    // directory and the path. Always 1.
    virtual int Close();
    // Reads `size` bytes from the file's current position into `buffer` in
    // blocks of at most the chunk size. Returns size, or -1 as soon as one
    // block fails or reads nothing (a size of 0 gives -1, as does no file).
    virtual int64_t ReadChunked(void* buffer, uint32_t size);
    // Number of directory records (directory size / 40).
    virtual int Count() const;
    // Index of the entry named `name` (ASCII case ignored; the name ends at
    // its first NUL), searching from the cursor to the end and then from 0;
    // a hit becomes the cursor, a miss leaves it. -1 when not found or no
    // file is open.
    virtual int Find(std::string_view name);
    // Find, storing the result (-1 too) as the cursor; the entry size in
    // bytes, or -1.
    virtual int64_t SizeOf(std::string_view name);
    // Find, storing the result as the cursor, then reads the whole entry
    // into `buffer`, which holds `capacity` bytes. Returns the entry size,
    // or -1 when not found, when the entry is larger than `capacity`, of
    // size 0, runs past the end of the file, or cannot be read.
    virtual int64_t Read(std::string_view name, void* buffer, size_t capacity);
    // Find, storing the result as the cursor, then positions the file at
    // the entry and returns the archive's stream over it (owned by the
    // archive; valid until the next Seek, Close, Reopen or Open, after which
    // its operations give -1). Null when not found.
    virtual CArcStream* Seek(std::string_view name);
    // Asks the device holding `path` for its sector size. When it is known
    // it becomes the chunk size and is returned; otherwise 0 and the chunk
    // size stays as it was (0 meaning 32,768 bytes).
    virtual uint32_t QuerySectorSize(std::string_view path);

    // Record `index` (0 to Count() - 1) of the loaded directory, for tools
    // that walk all entries; works while the file is closed. 1, or 0 when
    // the index is out of range.
    int EntryAt(int index, ArcEntry* out) const;

private:
    int FailOpen();

    std::unique_ptr<plat::File> m_pFile;  // null when closed
    uint32_t m_dwDataBase = 0;
    uint32_t m_dwDirSize = 0;              // 0 while no directory is loaded
    std::unique_ptr<uint8_t[]> m_pDirectory;
    int32_t m_nCursor = -1;                // last hit; -1 after a failed lookup
    uint32_t m_dwChunkSize = 0;            // 0: kDefaultChunk
    std::string m_strPath;                 // as given to Open, for Reopen
    CArcStream m_Stream;
};
