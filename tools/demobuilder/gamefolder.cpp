/*
 * Encodes finished art into the engine's picture formats and stores it, along with list and sound
 * bytes, under the staging root, keeping a register of the names made. The picture methods build
 * the file in memory, pass it to Write and then draw a preview PNG if a preview folder was given.
 * Write claims the name under m_Lock before it touches the disk, so jobs on several threads can
 * share one GameFolder. Errors are printed and latch m_Failed, which the caller reads at the end.
 * The lookups read the same register, so their answers are complete only once the jobs have
 * finished.
 */
#include "tools/demobuilder/gamefolder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tools/common/huffpack.h"

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Cuts at the last dot, so "a.b.abm" gives "a.b". Files that differ only in extension therefore
// share one preview PNG.
std::string Stem(const std::string& file) {
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

// Files left from an earlier run stay on disk but are not in m_Files, so the lookups do not count
// them as made.
GameFolder::GameFolder(std::string root, std::string previewDir)
    : m_Root(std::move(root)), m_Preview(std::move(previewDir)) {
    for (const char* sub : {"grp", "bgm", "se", "cv", "dat"}) std::filesystem::create_directories(m_Root + "/" + sub);
    if (!m_Preview.empty()) std::filesystem::create_directories(m_Preview);
}

// Takes m_Lock, which is not recursive, so it must not be called with the lock held. That is why
// Write sets m_Failed itself when it finds a duplicate.
void GameFolder::Fail(const std::string& message) {
    std::lock_guard<std::mutex> guard(m_Lock);
    std::fprintf(stderr, "demobuilder: %s\n", message.c_str());
    m_Failed = true;
}

bool GameFolder::Failed() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Failed;
}

size_t GameFolder::Count() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Files.size();
}

void GameFolder::Write(const std::string& folder, const std::string& file, const std::vector<uint8_t>& bytes) {
    // Archive entry names hold at most 31 bytes.
    if (file.size() > 31) return Fail(folder + "/" + file + ": name longer than 31 bytes");
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        // The lower-cased key makes "EV01.abm" and "ev01.abm" clash even where the file system
        // tells them apart. The first writer keeps the file.
        if (!m_Files.insert(Lower(folder + "/" + file)).second) {
            std::fprintf(stderr, "demobuilder: %s/%s written twice\n", folder.c_str(), file.c_str());
            m_Failed = true;
            return;
        }
    }
    const std::string path = m_Root + "/" + folder + "/" + file;
    // Written outside the lock so that threads do not queue for the disk; the claimed name keeps
    // two of them off the same path.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) Fail("cannot write " + path);
}

void GameFolder::Preview(const std::string& file, const Canvas& c) {
    if (m_Preview.empty()) return;
    cairo_surface_write_to_png(c.Surface(), (m_Preview + "/" + Stem(file) + ".png").c_str());
}

void GameFolder::Preview(const std::string& file, const BgraPicture& p) {
    if (m_Preview.empty()) return;
    Canvas c(p.width, p.height);
    cairo_surface_flush(c.Surface());
    uint8_t* px = cairo_image_surface_get_data(c.Surface());
    const int stride = cairo_image_surface_get_stride(c.Surface());
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* s = &p.pixels[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            uint8_t* d = px + size_t(y) * size_t(stride) + size_t(x) * 4;
            // The picture holds straight colour while cairo wants it multiplied by alpha: 200 at
            // alpha 128 becomes 200 * 128 / 255 = 100.
            for (int k = 0; k < 3; ++k) d[k] = uint8_t(s[k] * s[3] / 255);
            d[3] = s[3];
        }
    }
    cairo_surface_mark_dirty(c.Surface());
    Preview(file, c);
}

void GameFolder::Picture24(const std::string& file, const Canvas& c) {
    std::vector<uint8_t> out;
    std::string error;
    if (!WritePicture24(c.ToOpaque(), out, error)) return Fail(file + ": " + error);
    Write("grp", file, out);
    Preview(file, c);
}

void GameFolder::Packed24(const std::string& file, const Canvas& c) {
    std::vector<uint8_t> plain;
    std::string error;
    if (!WritePicture24(c.ToOpaque(), plain, error)) return Fail(file + ": " + error);
    Write("grp", file, PackHuffman(plain.data(), plain.size()));
    Preview(file, c);
}

void GameFolder::Picture32(const std::string& file, const Canvas& c) {
    std::vector<uint8_t> out;
    std::string error;
    if (!WritePicture32(c.ToBgra(), out, error)) return Fail(file + ": " + error);
    Write("grp", file, out);
    Preview(file, c);
}

void GameFolder::Mask(const std::string& file, const Canvas& c, bool bare) {
    // Masks that are not screen-sized are scaled by the engine from rows
    // padded to 4 bytes, which the writer does not pad.
    if ((c.Width() != 1280 || c.Height() != 720) && c.Width() % 4 != 0)
        return Fail(file + ": a scaled mask needs a width that is a multiple of 4");
    const BgraPicture grey = c.ToOpaque();
    IndexedPicture mask;
    mask.width = c.Width();
    mask.height = c.Height();
    mask.index.resize(size_t(mask.width) * size_t(mask.height));
    mask.mask.assign(mask.index.size(), 255);
    // Byte 2 of a BGRA pixel is red. With the grey ramp below, palette entry v is (v, v, v), so
    // index and shown grey agree.
    for (size_t i = 0; i < mask.index.size(); ++i) mask.index[i] = grey.pixels[i * 4 + 2];
    for (int v = 0; v < 256; ++v)
        for (int k = 0; k < 3; ++k) mask.palette[size_t(v) * 4 + size_t(k)] = uint8_t(v);
    std::vector<uint8_t> out;
    std::string error;
    if (!WritePicture8(mask, out, error)) return Fail(file + ": " + error);
    if (bare) {
        constexpr size_t kHeader = 54, kPalette = 1024;
        // The palette's 256 entries of 4 bytes sit between header and pixels. Cutting them out
        // makes two header fields stale, so the file size at offset 2 and the data offset at 10
        // are rewritten, low byte first.
        out.erase(out.begin() + kHeader, out.begin() + kHeader + kPalette);
        auto put32 = [&out](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
        };
        put32(2, uint32_t(out.size()));
        put32(10, uint32_t(kHeader));
    }
    Write("grp", file, out);
    Preview(file, c);
}

void GameFolder::FrameStrip(const std::string& file, int kind, const std::vector<BgraPicture>& frames,
                            const std::vector<PictureSequence>& sequences) {
    std::vector<uint8_t> out;
    std::string error;
    if (!WriteFrameStrip(kind, frames, sequences, out, error)) return Fail(file + ": " + error);
    Write("grp", file, out);
    if (m_Preview.empty() || frames.empty()) return;
    BgraPicture strip;
    strip.width = frames[0].width;
    strip.height = frames[0].height * int(frames.size());
    // Frames are stacked by appending their rows, which needs them all as wide as the first: three
    // of 100 x 40 give a strip of 100 x 120.
    for (const BgraPicture& f : frames) strip.pixels.insert(strip.pixels.end(), f.pixels.begin(), f.pixels.end());
    Preview(file, strip);
}

void GameFolder::PartAnimation(const std::string& file, int width, int height,
                               const std::vector<PartFrameSource>& frames,
                               const std::vector<PictureSequence>& sequences) {
    std::vector<uint8_t> out;
    std::string error;
    if (!WritePartAnimation(width, height, frames, sequences, out, error)) return Fail(file + ": " + error);
    Write("grp", file, out);
    if (!frames.empty()) Preview(file, frames[0].picture);
}

void GameFolder::Data(const std::string& file, const std::vector<uint8_t>& bytes) { Write("dat", file, bytes); }

// The folder must be one the constructor made, since Write creates none.
void GameFolder::Sound(const std::string& folder, const std::string& file, const std::vector<uint8_t>& bytes) {
    Write(folder, file, bytes);
}

bool GameFolder::HasFile(const std::string& folder, const std::string& file) const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Files.count(Lower(folder + "/" + file)) != 0;
}

// A name with a dot is taken as a full file name. A .msk file is found only that way, as the
// extensions tried here leave it out.
bool GameFolder::HasPicture(const std::string& name) const {
    if (name.find('.') != std::string::npos) return HasFile("grp", name);
    return HasFile("grp", name + ".abm") || HasFile("grp", name + ".bmp") || HasFile("grp", name + ".cmp");
}

// Each thread takes the next index from a shared counter, so a job runs once but in no fixed
// order, and jobs must not rely on one another. The caller works too: threads = 4 starts three
// more, and 0 or 1 starts none.
void RunJobs(const std::vector<void (*)(GameFolder&)>& jobs, GameFolder& out, unsigned threads) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) jobs[i](out);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
    worker();
    // The workers use this function's locals by reference, so they must end before it returns.
    for (std::thread& t : pool) t.join();
}
