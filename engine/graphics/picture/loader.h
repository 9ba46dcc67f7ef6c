// CPictureLoader: finds picture files by name, as loose files in the GRP
// folder of the installation or as entries of GRP.AOS, and reads them into
// the engine's read buffers. The engine core owns one; it holds references
// to the core's read buffers and GRP archive, which must outlive it.
//
// Every lookup refuses a name that is not a plain file name
// (IsResourceName) as a name that is not found.
//
// Main thread only: the read buffers are shared by every load.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/readbuffers.h"

class CArc;
namespace plat {
class File;
}

// A picture read into the image read buffer (valid until the next load).
struct LocatedPicture {
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::string fileName;  // the candidate that was found, with its extension
};

class CPictureLoader {
public:
    CPictureLoader(ReadBuffers& buffers, CArc& archive, std::string_view installFolder);

    // The lookup of LoadImageSlot. A name containing '.' is its only
    // candidate; otherwise name + ".abm", ".bmp" and, with `allowPacked`,
    // ".cmp", in that order (each at most 31 bytes). Every loose candidate
    // ("<install>\GRP\<candidate>") is tried before the archive. A ".cmp"
    // candidate is read into the packed read buffer and unpacked into the
    // image read buffer; any other is read into the image read buffer. 1 on
    // success; 0 after showing the message box (title "ファイルオープンエラー"
    // when nothing was found, "ファイルリードエラー" when a file was found but
    // cannot be read, does not fit its buffer or does not unpack).
    int Locate(std::string_view name, bool allowPacked, LocatedPicture& out);

    // The raw reader of the game screens: "<install>grp\<name>" loose, else
    // the archive entry `name`, else the archive entry with the extension
    // replaced by ".cmp", unpacked. Returns a new EngineAlloc block (the
    // caller frees it with EngineFree, or hands it to DecodeScreenImage)
    // and its size, or null without a message.
    uint8_t* ReadGraphicFile(std::string_view name, size_t& size);

    // The raw bytes of name + ".abm" for the weather layers: loose, else the
    // archive; never packed. A new EngineAlloc block, or null.
    uint8_t* ReadEffectPicture(std::string_view name, size_t& size);

    // The lookup of the "bmp" export: Locate without the packed candidate.
    // The bytes and the found file name go to the save-folder writer.
    int ReadExportPicture(std::string_view name, LocatedPicture& out) { return Locate(name, false, out); }

    ReadBuffers& Buffers() { return m_Buffers; }

private:
    std::string LoosePath(std::string_view file) const;
    // Reads a whole open loose file or archive entry into a new block; null
    // when it is missing, empty, unreadable or larger than `limit`.
    uint8_t* ReadLooseBlock(plat::File& file, size_t limit, size_t& size);
    uint8_t* ReadArchiveBlock(std::string_view entry, size_t limit, size_t& size);

    ReadBuffers& m_Buffers;
    CArc& m_Archive;
    std::string m_strInstall;
};
