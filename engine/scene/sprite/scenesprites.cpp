/*
 * Holds the sprite list and changes what it shows. A show lets the host keep the screen if it
 * replaces an animated picture, then loads, then sets the position, because the anchor needs the
 * new picture's width. A hide only clears the slot's name; the pixels stay until a load reuses the
 * slot or FreeAll releases them. Callers check an index with Has before passing it in.
 */
#include "engine/scene/sprite/scenesprites.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/graphics/picture/loader.h"
#include "engine/core/warning.h"

namespace {

int16_t To16(int v) { return int16_t(std::clamp(v, -32768, 32767)); }
// Saturates like To16: 200 becomes 127, not -56.
int8_t To8(int v) { return int8_t(std::clamp(v, -128, 127)); }

// Changes ASCII letters only, whatever the locale; other bytes pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

// One sequence of mode 2 is enough, whether or not its group is playing at the moment.
bool HasVoiceGroup(const ImageSlot& slot) {
    if (slot.m_cKind != kPictureParts) return false;
    for (int g = 0; g < slot.m_Parts.nGroups; ++g) {
        SequenceView seq;
        if (SlotSequence(slot, g, seq) && seq.mode == 2) return true;
    }
    return false;
}

}  // namespace

CSceneSprites::CSceneSprites(CPictureLoader& loader, std::string_view gameFolder, ISpriteHost& host)
    : m_Loader(loader), m_strGame(gameFolder), m_Host(host) {}

CSceneSprites::~CSceneSprites() { FreeAll(); }

void CSceneSprites::FreeAll() {
    for (SceneSprite& s : m_Sprites) FreeImageSlot(s.m_Slot);
}

void CSceneSprites::Reset() {
    // Must come before the records are overwritten below, while the slots still hold their stores.
    FreeAll();
    // The list's configuration ("ch": layer class, blend mode, anchor) lives
    // until the next "spr"; the start script sets it once, so a title
    // return must not lose it.
    for (SceneSprite& s : m_Sprites) {
        SceneSprite empty{};
        empty.m_cLayer = s.m_cLayer;
        empty.m_cAnchor = s.m_cAnchor;
        empty.m_cBlend = s.m_cBlend;
        s = empty;
    }
    m_nBackground = 0;
    m_Filter.SetMode(kFilterOff);
    m_LipSync.Stop();
    m_bSpeaking = false;
}

// The old stores are released before assign replaces the slots that hold them. References obtained
// from Sprite are invalid afterwards.
void CSceneSprites::CreateList(int n) {
    if (n <= 0) return;
    FreeAll();
    m_Sprites.assign(size_t(std::min(n, kMaxSprites)), SceneSprite{});
}

bool CSceneSprites::AnyStripShown() const {
    return std::any_of(m_Sprites.begin(), m_Sprites.end(),
                       [](const SceneSprite& s) { return s.Shown() && s.FrameAnimated(); });
}

bool CSceneSprites::AnyAnimatedShown() const {
    return std::any_of(m_Sprites.begin(), m_Sprites.end(),
                       [](const SceneSprite& s) { return s.Shown() && s.Animated(); });
}

// Looks at the whole list, not just the sprite about to be hidden. Only frame strips count; part
// animations don't cause a copy.
void CSceneSprites::KeepBeforeHide() {
    if (AnyStripShown()) m_Host.KeepScenePicture();
}

// The layer class at the time of the load decides about the filter, so it has to be set
// beforehand.
void CSceneSprites::LoadPicture(int index, std::string_view name, int requestKind) {
    SceneSprite& s = Sprite(index);
    // System sprites keep their colours whatever the scene's filter.
    IPictureFilter* filter = s.m_cLayer == kLayerNormal ? &m_Filter : nullptr;
    LoadImageSlot(m_Loader, s.m_Slot, name, requestKind, filter, true);
}

// A named position is resolved first and then anchored like any other value. For kPosCentre and a
// picture 400 wide, a centre anchor gives 640 - 200 = 440 and a right anchor 640 - 400 = 240.
int CSceneSprites::AnchoredX(int index, int x) const {
    switch (x) {
    case kPosLeft:
        x = kPosLeftX;
        break;
    case kPosCentre:
        x = kPosCentreX;
        break;
    case kPosRight:
        x = kPosRightX;
        break;
    default:
        break;
    }
    const SceneSprite& s = Sprite(index);
    const int width = s.m_Slot.m_wWidth;
    if (s.m_cAnchor == kAnchorCentre) return x - width / 2;
    if (s.m_cAnchor == kAnchorRight) return x - width;
    return x;
}

void CSceneSprites::ShowSprite(int index, std::string_view name, int x, int y, int cell, int cellsMinusOne) {
    SceneSprite& s = Sprite(index);
    if (s.m_cLayer == kLayerNoShow) {
        HideSprites(index);
        return;
    }
    // Only a warning: the show goes on with the X still stored in the record.
    if (x == kPosKeep && !s.Shown()) ShowWarning("表示されていないスプライトに【NON】コマンドを指定しています。");
    // The frame an animation shows now stays on the base screen.
    if (s.Shown() && s.Animated()) m_Host.KeepScenePicture();
    LoadPicture(index, name, kRequestSprite);
    s.m_cShownBy[0] = 0;
    s.m_cShownBy[1] = 1;
    // Comes after the load because AnchoredX reads the slot's width. NON keeps the left edge, so a
    // picture of another width isn't anchored anew.
    if (x != kPosKeep) s.m_sX = To16(AnchoredX(index, x));
    s.m_sY = To16(y);
    s.m_cCell = To8(cell);
    s.m_cCellsMinusOne = To8(cellsMinusOne);
}

// A single index is hidden whatever its layer class, while -1 leaves the background and the system
// sprites shown.
void CSceneSprites::HideSprites(int index) {
    KeepBeforeHide();
    if (index >= 0) {
        Sprite(index).m_Slot.m_szName[0] = '\0';
        return;
    }
    for (int i = 1; i < Count(); ++i) {
        SceneSprite& s = Sprite(i);
        if (s.m_cLayer == kLayerNormal) s.m_Slot.m_szName[0] = '\0';
    }
}

void CSceneSprites::ShowBackground(std::string_view name, int x, int y) {
    SceneSprite& s = Sprite(0);
    if (s.Shown() && s.Animated()) m_Host.KeepScenePicture();
    LoadPicture(0, name, kRequestBackground);
    s.m_cShownBy[0] = 1;
    s.m_cShownBy[1] = 0;
    s.m_sX = To16(x);
    s.m_sY = To16(y);
    // Drops a colour set by fill, so a later bgoff uncovers colour 0.
    m_nBackground = 0;
}

void CSceneSprites::HideBackground() {
    KeepBeforeHide();
    // bgoff arrives here without an index check, so an empty list has to be accepted.
    if (Has(0)) Sprite(0).m_Slot.m_szName[0] = '\0';
}

// With classes 0, 1, 0 for sprites 1 to 3, the warning names sprite 3. Each later normal sprite
// gets its own.
void CSceneSprites::CheckLayerOrder() const {
    bool system = false;
    for (int i = 1; i < Count(); ++i) {
        if (Sprite(i).m_cLayer != kLayerNormal) {
            system = true;
        } else if (system) {
            char text[256];
            std::snprintf(text, sizeof text,
                          "スプライトナンバー %d より後のスプライトで通常スプライトを使用しています。\n"
                          "システムスプライトを指定してください。",
                          i);
            ShowWarning(text);
        }
    }
}

bool CSceneSprites::ShowsLipSyncLayer() const {
    return std::any_of(m_Sprites.begin(), m_Sprites.end(),
                       [](const SceneSprite& s) { return s.Shown() && HasVoiceGroup(s.m_Slot); });
}

// Sets only the play flag, which PartFrameIndex reads: 0 rests the group at frame 0, and its
// position is kept. Hidden sprites are skipped, so a picture shown later isn't affected by this
// call.
void CSceneSprites::SetMouthAnimation(std::string_view namePrefix, bool on) {
    for (SceneSprite& s : m_Sprites) {
        if (!s.Shown() || !StartsWith(s.m_Slot.m_szName, namePrefix) || !HasVoiceGroup(s.m_Slot)) continue;
        for (int g = 0; g < s.m_Slot.m_Parts.nGroups; ++g) {
            SequenceView seq;
            if (SlotSequence(s.m_Slot, g, seq) && seq.mode == 2) s.m_Slot.m_Parts.pGroups[g].bFree = on ? 1 : 0;
        }
    }
}
