/*
 * Runs the weather effect as a small state machine: off, on, or fading with a possible next kind
 * waiting. Init must come before Start, which makes the sheets of a kind on first use and puts the
 * particles back. Update then handles the fade, the change to a waiting kind and the movement,
 * while Draw blends one sheet frame per particle at the shared opacity.
 */
#include "engine/graphics/weather/effect.h"

#include <vector>

#include "engine/graphics/weather/picture.h"
#include "engine/core/warning.h"
#include "resources/tav28/weather_sprites.h"

namespace {

// One row per weather kind, indexed by the kind's number; the heights are those of a single frame,
// so the small petal sheet must be 16 x 256.
struct SheetInfo {
    const char* smallName;
    const char* largeName;
    int smallWidth, smallHeight;
    int largeWidth, largeHeight;
    int frames;
};

const SheetInfo kSheets[kWeatherKinds] = {
    {"SNOW01", "SNOW02", 16, 16, 24, 24, 1},
    {"RAIN01", "RAIN02", 16, 64, 24, 128, 1},
    {"HANA01", "HANA02", 16, 16, 24, 24, 16},
};

// A sheet is usable only in the size its particles are drawn with, so a
// frame never reaches past its sheet.
bool MakeSheet(CBuffer& sheet, const char* name, int width, int frameHeight, int frames) {
    const std::vector<uint8_t> file = LoadWeatherResource(name);
    return DecodeEffectPicture(file.data(), file.size(), sheet, nullptr) == kEffectPictureOk &&
           sheet.Width() == width && sheet.Height() == frameHeight * frames;
}

}  // namespace

int ClampWeatherKind(int kind) {
    if (kind < 0) return kWeatherPetals;
    if (kind >= kWeatherKinds) return kWeatherSnow;
    return kind;
}

int CWeather::Init(const int* skipFlag) {
    Release();
    m_pSkip = skipFlag;
    CreateParticles(m_Particles);
    m_bReady = true;
    return 1;
}

// The kind is used as an index unchecked, so it must be 0 to 2. A failure is not remembered: the
// next call tries again and warns again.
bool CWeather::MakeSheets(int kind) const {
    if (m_bSheets[kind]) return true;
    const SheetInfo& s = kSheets[kind];
    if (!MakeSheet(m_pcPix[kind], s.smallName, s.smallWidth, s.smallHeight, s.frames)) {
        ShowWarning("m_pcPix の作成に失敗しました。");
        m_pcPix[kind].ReleaseBuffer();
        return false;
    }
    if (!MakeSheet(m_pcPixBig[kind], s.largeName, s.largeWidth, s.largeHeight, s.frames)) {
        ShowWarning("m_pcPixBig の作成に失敗しました。");
        // The small sheet was already made, so both are dropped to keep a kind either complete or
        // empty.
        m_pcPix[kind].ReleaseBuffer();
        m_pcPixBig[kind].ReleaseBuffer();
        return false;
    }
    m_bSheets[kind] = true;
    return true;
}

void CWeather::Release() {
    for (int k = 0; k < kWeatherKinds; ++k) {
        m_pcPix[k].ReleaseBuffer();
        m_pcPixBig[k].ReleaseBuffer();
        m_bSheets[k] = false;
    }
    m_bReady = false;
    Reset();
}

void CWeather::Start(int kind) {
    if (!m_bReady) return;
    // The new kind is clamped before it waits, so a request for kind 3 is
    // not mistaken for "nothing pending".
    kind = ClampWeatherKind(kind);
    // Restarting now would cut the fade short; a later request simply replaces the waiting one.
    if (m_nState == kWeatherFading) {
        m_nPending = kind;
        return;
    }
    m_nPending = kWeatherNone;
    if (!MakeSheets(kind)) {
        Reset();
        return;
    }
    m_nState = kWeatherOn;
    m_nKind = kind;
    m_nOpacity = 255;
    const SheetInfo& s = kSheets[kind];
    ResetParticles(m_Particles, s.smallWidth, s.smallHeight, s.largeWidth, s.largeHeight, s.frames);
}

void CWeather::Stop() {
    if (m_nState == kWeatherOn) m_nState = kWeatherFading;
}

// Sheets and m_bReady are kept, so Start works again without another Init.
void CWeather::Reset() {
    m_nState = kWeatherOff;
    m_nOpacity = 0;
    m_nPending = kWeatherNone;
}

void CWeather::Update(int advance) {
    if (!advance) return;
    if (m_nState == kWeatherFading) {
        m_nOpacity -= m_nOpacity / 4;
        // Integer division would stall the fade at 3, where a quarter is 0. With this cut-off, 255
        // falls through 192, 144 and so on to 0 in 11 advancing updates.
        if (m_nOpacity < 16) m_nOpacity = 0;
        if (m_nOpacity == 0) {
            // The state must leave kWeatherFading before Start is called, or Start would only
            // queue the kind again.
            m_nState = kWeatherOff;
            const int pending = m_nPending;
            m_nPending = kWeatherNone;
            if (pending != kWeatherNone) Start(pending);
        }
    }
    // Checked after the fade, so skipping freezes the particles but not the fade or the change of
    // kind.
    if (m_nState == kWeatherOff || Skipping()) return;
    const int frames = kSheets[m_nKind].frames;
    for (WeatherParticle& p : m_Particles) {
        if (m_nKind == kWeatherRain)
            MoveRain(p, frames);
        else
            MoveDrifting(p, frames);
    }
}

void CWeather::Draw(const PixelView& target) const {
    if (m_nState == kWeatherOff || Skipping()) return;
    for (const WeatherParticle& p : m_Particles) {
        if (p.x < -p.width || p.y < -p.height) continue;
        // The frame alone is the source, so clipping never reaches into the
        // frames above or below it.
        PixelView frame = Sheet(m_nKind, p.large).View();
        // Frames are stacked downwards: frame 3 of a 16-row sprite starts 48 rows into the sheet.
        frame.pixels += size_t(p.frame) * size_t(p.height) * size_t(frame.pitch);
        frame.height = p.height;
        BlendAlphaConst(target, frame, p.x, p.y, p.width, p.height, 0, 0, m_nOpacity);
    }
}
