// CArc: opening, closing and chunked reading.
#include "engine/archive/arc.h"

#include <algorithm>
#include <new>

#include "engine/archive/arcle.h"
#include "platform/file.h"

CArc::CArc() = default;

CArc::~CArc() { Close(); }

int CArc::Open(std::string_view path, int sectorFlag) {
    if (sectorFlag == 1) QuerySectorSize(path);
    Close();
    m_strPath.assign(path);
    m_pDirectory.reset();
    m_dwDirSize = 0;
    m_dwDataBase = 0;
    m_nCursor = -1;

    m_pFile = std::make_unique<plat::File>();
    if (!m_pFile->OpenRead(path)) return FailOpen();
    uint8_t header[kHeaderSize];
    if (ReadChunked(header, kHeaderSize) != kHeaderSize) return FailOpen();
    uint32_t base = ArcWord(header + 4);
    uint32_t dirSize = ArcWord(header + 8);
    // Checking against the file size first keeps a damaged header from
    // asking for gigabytes of directory that are not there.
    int64_t fileSize = m_pFile->Size();
    if (dirSize == 0 || fileSize < 0 || int64_t{kHeaderSize} + dirSize > fileSize) return FailOpen();
    std::unique_ptr<uint8_t[]> dir(new (std::nothrow) uint8_t[dirSize]);
    if (!dir || ReadChunked(dir.get(), dirSize) != dirSize) return FailOpen();
    m_pDirectory = std::move(dir);
    m_dwDirSize = dirSize;
    m_dwDataBase = base;
    return 1;
}

// A failed Open leaves no file and no directory, so every later lookup
// reports its entry as missing.
int CArc::FailOpen() {
    Close();
    m_pDirectory.reset();
    m_dwDirSize = 0;
    return 0;
}

int CArc::Reopen() {
    Close();
    if (m_strPath.empty()) return 0;
    auto file = std::make_unique<plat::File>();
    if (!file->OpenRead(m_strPath)) return 0;
    m_pFile = std::move(file);
    return 1;
}

int CArc::Close() {
    m_Stream.Detach();
    m_pFile.reset();
    return 1;
}

int64_t CArc::ReadChunked(void* buffer, uint32_t size) {
    if (!m_pFile || size == 0) return -1;
    uint32_t chunk = m_dwChunkSize ? m_dwChunkSize : kDefaultChunk;
    auto* dst = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < size) {
        int64_t got = m_pFile->Read(dst + done, std::min(chunk, size - done));
        if (got <= 0) return -1;
        done += static_cast<uint32_t>(got);
    }
    return size;
}

uint32_t CArc::QuerySectorSize(std::string_view path) {
    uint32_t bytes = plat::SectorSize(path);
    if (bytes == 0) return 0;
    m_dwChunkSize = bytes;
    return bytes;
}
