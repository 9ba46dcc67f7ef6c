/*
 * Builds a small playable game folder from data held in this code: settings, a start script and
 * painted pictures. The script goes through the same converter as user scripts, while the pictures
 * are filled in memory as BGRA and then encoded. The list from FixedPictureNames decides which
 * engine pictures are made, and the ones only the script names are added at the end. All output
 * passes through one small writer that shares the caller's `error`, and the first failure stops
 * the work, leaving files already written in place.
 */
#include "newgame.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "convert.h"
#include "engine/check/gamecheck.h"
#include "tools/common/picwriter.h"

namespace {

namespace fs = std::filesystem;

// Spells out its CR LF because it is written byte for byte, without passing through ConvertScript.
const char kSetupIni[] =
    "[Default]\r\nFolder=NewGame\r\n"
    "[Reg]\r\nSubKey=NewGame\r\nDisplayName=New Game\r\n"
    "[Start]\r\nGroup=New Game\r\n"
    "[ItemFull]\r\n1:1=tav28\r\n";

// The story: UTF-8 here, CP932 with CR LF in the file.
const char kStart[] =
    "# The first script the engine runs. The line right after ::START is\n"
    "# skipped when the game starts, so it is a nop.\n"
    "::START\n"
    "nop\n"
    "title(\"NewGame\")\n"
    "mode(0)\n"
    "var%answer\n"
    "cv(\"\")\n"
    "# Sprites: 0 is the background, 1 the character.\n"
    "spr(2)\n"
    "# One message window: its size, place, text area and pictures.\n"
    "wnd(1,NUM)\n"
    "wnd(0,SIZE,1040,213)\n"
    "wnd(0,POS,120,503)\n"
    "wnd(0,TXT,72,74,10,0,3,34)\n"
    "wnd(0,FRM,\"msgwnd1\",0,0)\n"
    "wnd(0,FP,\"icon_page\",-1,-1)\n"
    "wnd(0,PP,\"icon_line\")\n"
    "fnt(26,0xFFFFFF,2,0x202020)\n"
    ":top\n"
    "bgon(\"bg_room\",0,0)\n"
    "chon(1,\"chara\",520,120,0,0)\n"
    "ud(OL_RGB,500)\n"
    "[案内人]「ようこそ。ここから物語が始まります」\n"
    "[案内人]「背景と人物と選択肢が、ひとつずつあります」\n"
    "/もう一度見る/終わる//\n"
    "%answer=%reg\n"
    "^if(%answer==0)\n"
    "choff(1)\n"
    "^jp(top)\n"
    "^endi\n"
    "exit\n"
    "::END\n";

// The lowest byte of the colour is blue and the highest alpha: 0xC0301810 is stored as 10 18 30
// C0.
BgraPicture Plain(int w, int h, uint32_t bgra) {
    BgraPicture p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < p.pixels.size(); i += 4)
        for (int k = 0; k < 4; ++k) p.pixels[i + k] = static_cast<uint8_t>(bgra >> (8 * k));
    return p;
}

// A simple figure: a head and a body on a transparent ground.
BgraPicture Figure() {
    // A fill of 0 makes alpha 0 everywhere, so the pixels skipped below stay transparent.
    BgraPicture p = Plain(240, 480, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            bool head = std::hypot(x - 120.0, y - 80.0) < 60;
            // The body starts at row 151 with a half-width of 40 and widens by one pixel each side
            // every five rows. At row 479 the half-width is 40 + 329 / 5 = 105, which still fits
            // the 240-pixel picture.
            bool body = y > 150 && std::abs(x - 120) < 40 + (y - 150) / 5;
            if (!head && !body) continue;
            uint8_t* px = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4];
            px[0] = head ? 0xB0 : 0x80, px[1] = head ? 0xC8 : 0x50, px[2] = head ? 0xF0 : 0x40, px[3] = 0xFF;
        }
    return p;
}

// Holds references, so the folder name and the error string must outlive it.
struct Written {
    const std::string& dir;
    std::string& error;
    bool File(const std::string& relative, const void* data, size_t size) {
        fs::path path = fs::path(dir) / relative;
        // The error code keeps create_directories from throwing; a folder that could not be made
        // shows up when the file fails to open.
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        // Writing to a stream that did not open does nothing and leaves it failed, so the single
        // test below covers opening as well.
        f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!f) error = "cannot write " + path.string();
        return static_cast<bool>(f);
    }
    bool Picture(const std::string& name, const BgraPicture& p, bool alpha) {
        std::vector<uint8_t> bytes;
        // One flag picks both the encoder and the extension, so contents and name cannot disagree.
        // File runs only if encoding succeeded.
        bool ok = alpha ? WritePicture32(p, bytes, error) : WritePicture24(p, bytes, error);
        return ok && File("GRP/" + name + (alpha ? ".abm" : ".bmp"), bytes.data(), bytes.size());
    }
};

// The size of each picture the engine loads by name; the rest are sheets
// large enough for any part a screen cuts from them.
void FixedSize(const std::string& name, int& w, int& h) {
    // Later tests override earlier ones, and a name that matches none keeps the full 1280 x 720.
    w = 1280, h = 720;
    if (name.find("_yn") != std::string::npos) w = 374, h = 311;
    if (name.find("_no") != std::string::npos) w = 256, h = 144;
    // Equal to the size that wnd(0,SIZE,1040,213) in kStart gives the window; change both
    // together.
    if (name == "msgwnd1") w = 1040, h = 213;
    if (name == "namewnd1") w = 462, h = 52;
    if (name == "msgcell1" || name == "namecell1") w = 462, h = 52;
    if (name == "bgmm000") w = 1088, h = 1171;
}

}  // namespace

bool WriteNewGame(const std::string& dir, std::string& error) {
    Written out{dir, error};
    // The size leaves out the terminating zero of the literal, which is not part of the text.
    if (!out.File("setup.ini", kSetupIni, sizeof kSetupIni - 1)) return false;
    std::string script;
    ConvertError bad;
    if (!ConvertScript(kStart, script, bad)) {
        error = "the template script does not convert: " + bad.what;
        return false;
    }
    if (!out.File("txt/START.TXT", script.data(), script.size())) return false;
    for (const std::string& file : FixedPictureNames()) {
        if (file == "eff101a.abm") {  // an animation: one frame, one sequence
            std::vector<uint8_t> bytes;
            if (!WriteFrameStrip(3, {Plain(64, 64, 0x80FFFFFF)}, {{0, {0}}}, bytes, error) ||
                !out.File("GRP/" + file, bytes.data(), bytes.size()))
                return false;
            continue;
        }
        if (file == "k_dwn00.msk") {  // a wipe mask: the screen's grey bytes after a bitmap header
            // One byte per pixel after 54 header bytes, 921654 in all. The fill covers everything
            // with 0x80 first, then the header is cleared and given its BM signature.
            std::vector<uint8_t> bytes(54 + 1280 * 720, 0x80);
            std::fill(bytes.begin(), bytes.begin() + 54, 0);
            bytes[0] = 'B', bytes[1] = 'M';
            if (!out.File("GRP/" + file, bytes.data(), bytes.size())) return false;
            continue;
        }
        // .abm pictures have an alpha channel, .bmp ones none.
        const size_t dot = file.rfind('.');
        // Picture adds the extension itself, so it is cut off here. Every listed name needs a dot,
        // since compare throws when its start lies past the end.
        const std::string name = file.substr(0, dot);
        const bool alpha = file.compare(dot, std::string::npos, ".abm") == 0;
        int w, h;
        FixedSize(name, w, h);
        // The top byte is alpha: the two window pictures are partly see-through, the others
        // opaque.
        uint32_t colour = name == "msgwnd1" ? 0xC0301810 : name == "namewnd1" ? 0xE0402818 : 0xFF604030;
        if (!out.Picture(name, Plain(w, h, colour), alpha)) return false;
    }
    // These names are the ones kStart uses in its wnd, bgon and chon lines, so renaming a picture
    // means changing the script too. The chain stops at the first picture that fails, with `error`
    // already set.
    return out.Picture("icon_page", Plain(24, 24, 0xFF40C0FF), true) &&
           out.Picture("icon_line", Plain(24, 24, 0xFFFFFFFF), true) &&
           out.Picture("bg_room", Plain(1280, 720, 0xFF705840), false) && out.Picture("chara", Figure(), true);
}
