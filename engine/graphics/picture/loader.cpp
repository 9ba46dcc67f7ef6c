/*
 * Finds a picture by name, first as a loose file and then as an archive entry, and delivers its
 * bytes in one of two ways. Locate fills the shared read buffers and reports failures in a message
 * box, so its result has to be used before the next load. The other readers return a new block
 * that the caller owns, or null without a message. In both ways a source that is found but cannot
 * be read ends the lookup instead of passing on to the next one.
 */
#include "engine/graphics/picture/loader.h"

#include "engine/archive/arc.h"
#include "engine/archive/huffman.h"
#include "engine/core/heap.h"
#include "engine/core/resourcename.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/path.h"

namespace {

constexpr size_t kCandidateLimit = 31;  // bytes of a candidate name
constexpr const char* kOpenError = "ファイルオープンエラー";
constexpr const char* kReadError = "ファイルリードエラー";
constexpr const char* kBadPicture = "不正なグラフィック指定：";

// Returns 0, the failure result of Locate, so that a caller can show the message and leave in one
// statement.
int Refuse(const char* title, std::string_view what) {
    plat::ShowMessageBox(title, std::string(kBadPicture) + plat::Cp932ToUtf8(what));
    return 0;
}

// Only a ".cmp" that Locate added itself counts as packed. A name requested with that extension is
// read as it stands into the image buffer. The length test keeps the subtraction from wrapping.
bool IsPacked(std::string_view candidate, bool hasExtension) {
    return !hasExtension && candidate.size() >= 4 && plat::SameName(candidate.substr(candidate.size() - 4), ".cmp");
}

// Reads exactly `size` bytes of an open file into `dst`.
bool ReadAll(plat::File& file, uint8_t* dst, size_t size) { return file.Read(dst, size) == int64_t(size); }

}  // namespace

CPictureLoader::CPictureLoader(ReadBuffers& buffers, CArc& archive, std::string_view installFolder)
    : m_Buffers(buffers), m_Archive(archive), m_strInstall(installFolder) {}

std::string CPictureLoader::LoosePath(std::string_view file) const {
    return plat::JoinPath(plat::JoinPath(m_strInstall, "GRP"), file);
}

int CPictureLoader::Locate(std::string_view name, bool allowPacked, LocatedPicture& out) {
    if (!IsResourceName(name)) return Refuse(kOpenError, name);
    const bool hasExtension = name.find('.') != std::string_view::npos;
    std::string candidates[3];
    int count = 0;
    if (hasExtension) {
        candidates[count++] = std::string(name);
    } else {
        candidates[count++] = std::string(name) + ".abm";
        candidates[count++] = std::string(name) + ".bmp";
        if (allowPacked) candidates[count++] = std::string(name) + ".cmp";
    }
    // Testing the first candidate is enough, because the added extensions are all four bytes long:
    // a 27-byte name gives 31 and passes, a 28-byte name gives 32 and is refused.
    if (candidates[0].size() > kCandidateLimit) return Refuse(kOpenError, name);

    int found = -1;
    size_t size = 0;
    for (int i = 0; i < count && found < 0; ++i) {
        plat::File file;
        std::string path = LoosePath(candidates[i]);
        if (!file.OpenRead(path)) continue;
        // Set before the file is read, so the first candidate that opens decides, and a failure
        // below is reported as a read error.
        found = i;
        int64_t fileSize = file.Size();
        if (fileSize < 0) return Refuse(kReadError, path);
        bool packed = IsPacked(candidates[i], hasExtension);
        uint8_t* dst = packed ? m_Buffers.packed : m_Buffers.image;
        size_t capacity = packed ? m_Buffers.packedSize : m_Buffers.imageSize;
        // The size is compared with the buffer before reading, so a file that is too large is
        // refused and not cut short.
        if (!dst || uint64_t(fileSize) > capacity || !ReadAll(file, dst, size_t(fileSize)))
            return Refuse(kReadError, name);
        size = size_t(fileSize);
    }
    // Skipped entirely when a loose file was found, since `found` carries over from the first
    // loop.
    for (int i = 0; i < count && found < 0; ++i) {
        int64_t entrySize = m_Archive.SizeOf(candidates[i]);
        if (entrySize < 0) continue;
        found = i;
        bool packed = IsPacked(candidates[i], hasExtension);
        uint8_t* dst = packed ? m_Buffers.packed : m_Buffers.image;
        size_t capacity = packed ? m_Buffers.packedSize : m_Buffers.imageSize;
        // Anything but the exact entry size counts as a failure, which covers a short read as well
        // as an error result.
        if (!dst || m_Archive.Read(candidates[i], dst, capacity) != entrySize) return Refuse(kReadError, name);
        size = size_t(entrySize);
    }
    if (found < 0) return Refuse(kOpenError, name);

    if (IsPacked(candidates[found], hasExtension)) {
        // Source and target are separate buffers, so unpacking does not overwrite its own input.
        // From here on `size` is the unpacked length.
        int64_t unpacked = UnpackHuffman(m_Buffers.packed, size, m_Buffers.image, m_Buffers.imageSize);
        if (unpacked < 0) return Refuse(kReadError, name);
        size = size_t(unpacked);
    }
    out.data = m_Buffers.image;
    out.size = size;
    out.fileName = candidates[found];
    return 1;
}

uint8_t* CPictureLoader::ReadLooseBlock(plat::File& file, size_t limit, size_t& size) {
    int64_t fileSize = file.Size();
    // An empty file is refused along with a failed size query, and the limit is tested before
    // memory is requested.
    if (fileSize <= 0 || uint64_t(fileSize) > limit) return nullptr;
    auto* block = static_cast<uint8_t*>(EngineAlloc(size_t(fileSize)));
    if (!block) return nullptr;
    if (!ReadAll(file, block, size_t(fileSize))) {
        // The block is still owned here, so it must be freed before null is returned. `size` is
        // written only on success.
        EngineFree(block);
        return nullptr;
    }
    size = size_t(fileSize);
    return block;
}

uint8_t* CPictureLoader::ReadArchiveBlock(std::string_view entry, size_t limit, size_t& size) {
    int64_t entrySize = m_Archive.SizeOf(entry);
    // A missing entry gives a negative size and ends here too, so ReadGraphicFile can ask for the
    // packed name without testing for it first.
    if (entrySize <= 0 || uint64_t(entrySize) > limit) return nullptr;
    auto* block = static_cast<uint8_t*>(EngineAlloc(size_t(entrySize)));
    if (!block) return nullptr;
    if (m_Archive.Read(entry, block, size_t(entrySize)) != entrySize) {
        EngineFree(block);
        return nullptr;
    }
    size = size_t(entrySize);
    return block;
}

uint8_t* CPictureLoader::ReadGraphicFile(std::string_view name, size_t& size) {
    if (!IsResourceName(name)) return nullptr;
    // A loose file that opens decides: when it cannot be read there is no
    // fall-back to the archive.
    plat::File file;
    if (file.OpenRead(LoosePath(name))) return ReadLooseBlock(file, kImageReadBufferSize, size);
    // An entry under the exact name decides as well: when it cannot be read, the packed name is
    // not tried.
    if (m_Archive.SizeOf(name) >= 0) return ReadArchiveBlock(name, kImageReadBufferSize, size);

    std::string_view base = name;
    size_t dot = base.rfind('.');
    // Only the last extension is replaced: "a.b.bmp" becomes "a.b.cmp", and a name without a dot
    // just gets ".cmp" added.
    if (dot != std::string_view::npos) base = base.substr(0, dot);
    std::string packedName = std::string(base) + ".cmp";
    size_t packedSize = 0;
    uint8_t* packed = ReadArchiveBlock(packedName, kPackedReadBufferSize, packedSize);
    if (!packed) return nullptr;
    // The unpacked length is the file's first word: the picture is unpacked
    // straight into the caller's block, with the same limit the image read
    // buffer sets, instead of through that buffer and a copy.
    uint32_t length = packedSize >= 4 ? uint32_t(packed[0]) | uint32_t(packed[1]) << 8 |
                                            uint32_t(packed[2]) << 16 | uint32_t(packed[3]) << 24
                                      : 0;
    uint8_t* block = nullptr;
    // `length` comes from the file, lowest byte first (bytes 0, 16, 0, 0 give 4096), so it is
    // limited before it sizes an allocation. A file under four bytes gives 0 and is refused here.
    if (m_Buffers.image && length > 0 && length <= m_Buffers.imageSize)
        block = static_cast<uint8_t*>(EngineAlloc(length));
    // A missing block becomes -1, so a refused length, a failed allocation and a failed unpacking
    // share the cleanup below. The packed bytes are no longer needed in any case.
    int64_t unpacked = block ? UnpackHuffman(packed, packedSize, block, length) : -1;
    EngineFree(packed);
    if (unpacked <= 0) {
        EngineFree(block);
        return nullptr;
    }
    size = size_t(unpacked);
    return block;
}

uint8_t* CPictureLoader::ReadEffectPicture(std::string_view name, size_t& size) {
    if (!IsResourceName(name)) return nullptr;
    // The extension is added even when the name already contains a dot, and no other candidate is
    // tried.
    std::string file = std::string(name) + ".abm";
    plat::File loose;
    if (loose.OpenRead(LoosePath(file))) return ReadLooseBlock(loose, kImageReadBufferSize, size);
    return ReadArchiveBlock(file, kImageReadBufferSize, size);
}
