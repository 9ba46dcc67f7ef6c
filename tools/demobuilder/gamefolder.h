// The staging folders the demo builder fills: grp (pictures, for GRP.AOS),
// bgm, se and cv (sounds, for BGM.AOS, SE.AOS and CV.AOS) and dat (the
// gallery lists, packed into SCR.AOS beside the scripts). Every file is
// written in the engine's own formats; an optional preview folder gets a
// PNG of every picture for looking at the art.
#pragma once
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tools/common/picwriter.h"
#include "tools/demobuilder/canvas.h"

class GameFolder {
public:
    GameFolder(std::string root, std::string previewDir);

    // Pictures. `file` carries its extension (.bmp, .abm, .cmp, .msk), as
    // the engine's lookups name them.
    void Picture24(const std::string& file, const Canvas& c);
    void Packed24(const std::string& file, const Canvas& c);  // Huffman-packed kind 24, file ends in .cmp
    void Picture32(const std::string& file, const Canvas& c);
    // A transition mask: the canvas's grey (its red channel) becomes the
    // mask value, written as an 8-bit picture with a grey palette. The
    // status screen reads its wipe mask as bare bytes after the 54-byte
    // header: `bare` leaves the palette out (the data offset says so).
    void Mask(const std::string& file, const Canvas& c, bool bare = false);
    void FrameStrip(const std::string& file, int kind, const std::vector<BgraPicture>& frames,
                    const std::vector<PictureSequence>& sequences);
    void PartAnimation(const std::string& file, int width, int height, const std::vector<PartFrameSource>& frames,
                       const std::vector<PictureSequence>& sequences);

    void Data(const std::string& file, const std::vector<uint8_t>& bytes);
    // folder: "bgm", "se" or "cv"; file with its .ogg extension.
    void Sound(const std::string& folder, const std::string& file, const std::vector<uint8_t>& bytes);

    // What the engine would find for a picture name as a script gives it
    // (without extension: .abm, .bmp, .cmp in turn), or a sound name.
    bool HasPicture(const std::string& name) const;
    bool HasFile(const std::string& folder, const std::string& file) const;

    bool Failed() const;
    void Fail(const std::string& message);
    size_t Count() const;

private:
    void Write(const std::string& folder, const std::string& file, const std::vector<uint8_t>& bytes);
    void Preview(const std::string& file, const Canvas& c);
    void Preview(const std::string& file, const BgraPicture& p);

    std::string m_Root, m_Preview;
    mutable std::mutex m_Lock;
    std::set<std::string> m_Files;  // "folder/file", lower case
    bool m_Failed = false;
};

// Runs the jobs on a few threads; each job draws and writes its pictures.
void RunJobs(const std::vector<void (*)(GameFolder&)>& jobs, GameFolder& out, unsigned threads);
