// Script text through both glyph paths: the anti-aliased renderer and the
// plain monochrome output, at positions in and around the screen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/glyph/antifont.h"
#include "engine/graphics/font/plaintext.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/virtualscreen.h"

namespace {

struct Renderer {
    Renderer() : font(&mmx), screen(CreateVirtualScreen(&mmx)) {
        font.InitAntiFont();
        SetScreenTextColor(screen, 0x00FFFFFF);
    }
    int mmx = 1;
    CAntiFont font;
    VirtualScreen* screen;
    int height = 0;
};

}  // namespace

// fontconfig's initialisation keeps a few hundred bytes it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Renderer r;
    if (size < 6) return 0;
    // Six bytes choose the position (both signed 16-bit), the size, the
    // vector-unit flag and the colour; the rest is the text.
    const int x = int16_t(data[0] | data[1] << 8);
    const int y = int16_t(data[2] | data[3] << 8);
    static const int kSizes[4] = {12, 24, 40, 64};
    const int height = kSizes[data[4] & 3];
    r.mmx = data[4] >> 7;
    const uint32_t colour = data[5] * 0x010203u;
    if (height != r.height) {
        SetScreenFont(r.screen, "IPAGothic", height);
        LogFontRecord lf = r.screen->m_lfFont;
        r.font.SetAntiFont(lf, r.screen);
        r.height = height;
    }
    std::vector<char> text(data + 6, data + size);  // exact size: overreads are caught
    const int n = int(text.size());
    r.font.DrawText(x, text.data(), r.screen->m_pBits, colour, y, n);
    DrawScreenText(r.screen, x, y, text.data(), n);
    return 0;
}
