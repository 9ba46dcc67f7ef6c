// Glyph drawing: a cached anti-aliased glyph blended by the plain and the
// packed law, a full page of 4 lines of 30 characters, a cache miss
// (sampling, reduction) and the plain monochrome path for the same page.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/graphics/glyph/antifont.h"
#include "engine/graphics/font/plaintext.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "platform/encoding.h"

namespace {

constexpr int kPoints = 24;

LogFontRecord Ipa() {
    LogFontRecord r{};
    r.lfHeight = kPoints;
    r.lfWeight = 700;
    r.lfCharSet = 128;
    std::snprintf(r.lfFaceName, sizeof r.lfFaceName, "IPAGothic");
    return r;
}

// A screen with the IPA face and a renderer prepared on it.
struct Setup {
    // font and screen are both given the address of flag, so flag has to be set before them. The
    // font face is selected on the screen before SetAntiFont receives that screen.
    explicit Setup(int mmx) : flag(mmx), font(&flag), screen(CreateVirtualScreen(&flag)) {
        font.InitAntiFont();
        SetScreenFont(screen, "IPAGothic", kPoints);
        font.SetAntiFont(Ipa(), screen);
    }
    // The font is released while the screen it belongs to still exists; the member font is
    // destroyed only after this body.
    ~Setup() {
        ReleaseScreenFont(screen);
        ReleaseVirtualScreen(screen);
    }
    // Members are initialised in the order declared here, not in that of the constructor's list,
    // so flag must stay first.
    int flag;
    CAntiFont font;
    VirtualScreen* screen;
};

// Four lines of thirty full-width characters, in CP932.
std::vector<std::string> PageLines() {
    const char* utf8[4] = {
        "春はあけぼの。やうやう白くなりゆく山ぎは、少しあかりて、紫だちたる雲の",
        "細くたなびきたる。夏は夜。月のころはさらなり、闇もなほ、蛍の多く飛びち",
        "がひたる。また、ただ一つ二つなど、ほのかにうち光りて行くもをかし。雨な",
        "ど降るもをかし。秋は夕暮れ。夕日のさして山の端いと近うなりたるに、烏の",
    };
    std::vector<std::string> lines;
    // Every character used takes two bytes in CP932, so 60 bytes are exactly 30 characters and the
    // cut never splits one.
    for (const char* u : utf8) lines.push_back(plat::Cp932(u).substr(0, 60));
    return lines;
}

void BM_CachedGlyph(benchmark::State& state) {
    Setup s(int(state.range(0)));
    const std::string a = plat::Cp932("あ");
    // Drawn once before timing so that the glyph is already cached; the final 2 is the length in
    // bytes of one character.
    s.font.DrawText(100, a.c_str(), s.screen->m_pBits, 0xFFFFFF, 100, 2);
    for (auto _ : state) {
        s.font.DrawText(100, a.c_str(), s.screen->m_pBits, 0xFFFFFF, 100, 2);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedGlyph)->Arg(0)->Arg(1)->ArgName("packed");

void BM_CachedPage(benchmark::State& state) {
    Setup s(int(state.range(0)));
    const auto lines = PageLines();
    // The lines lie 30 pixels apart, at 500, 530, 560 and 590, and each length is passed in bytes.
    auto draw = [&] {
        for (size_t i = 0; i < lines.size(); ++i)
            s.font.DrawText(40, lines[i].c_str(), s.screen->m_pBits, 0xFFFFFF, 500 + int(i) * 30,
                            int(lines[i].size()));
    };
    // The untimed first page fills the cache, so the loop measures drawing alone.
    draw();
    for (auto _ : state) {
        draw();
        benchmark::ClobberMemory();
    }
    // 4 lines of 30 characters make 120 glyphs per iteration, so the rate compares directly with
    // the single glyph benchmark.
    state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(BM_CachedPage)->Arg(0)->Arg(1)->ArgName("packed");

void BM_GlyphMiss(benchmark::State& state) {
    Setup s(1);
    const std::string a = plat::Cp932("漢");
    for (auto _ : state) {
        // Without this only the first pass would miss. The clearing is timed along with the
        // rebuilding of the glyph.
        s.font.ClearGlyphCache();
        benchmark::DoNotOptimize(s.font.GetGlyph(a.c_str()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GlyphMiss);

void BM_PlainPage(benchmark::State& state) {
    Setup s(1);
    // DrawScreenText is given no colour, so it is set on the screen beforehand, once for all
    // passes.
    SetScreenTextColor(s.screen, 0xFFFFFF);
    const auto lines = PageLines();
    for (auto _ : state) {
        for (size_t i = 0; i < lines.size(); ++i)
            DrawScreenText(s.screen, 40, 500 + int(i) * 30, lines[i].c_str(), int(lines[i].size()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(BM_PlainPage);

}  // namespace
