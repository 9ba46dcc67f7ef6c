// The sprite record of the scene: an ImageSlot plus the scene's drawing
// fields. Sprite 0 is the background; sprites 1 and up are characters,
// event pictures and decorations. All zero is an empty sprite.
#pragma once
#include <cstdint>

#include "engine/graphics/picture/imageslot.h"

// Layer classes: normal sprites are composed with the background and may be
// filtered; system sprites (1-3) are drawn after the screen filter.
enum SpriteLayer : uint8_t {
    kLayerNormal = 0,
    kLayerSystem = 1,
    kLayerWindowOpacity = 2,  // drawn at the configured window opacity
    kLayerNoShow = 3,         // "chon" hides it instead of showing
};

enum SpriteBlend : uint8_t {
    kBlendNormal = 0,      // alpha blend at the sprite's opacity
    kBlendAdd = 1,         // d := min(255, d + s)
    kBlendBlack = 2,       // silhouette towards black by the source alpha
    kBlendWhite = 3,       // silhouette towards white
};

// Where the X given to "chon" lies on the picture.
enum SpriteAnchor : uint8_t { kAnchorLeft = 0, kAnchorCentre = 1, kAnchorRight = 2 };

// The named screen positions of the script (named constants).
constexpr int32_t kPosLeft = 65520;
constexpr int32_t kPosCentre = 65521;
constexpr int32_t kPosRight = 65522;
constexpr int32_t kPosKeep = 65523;  // NON: keep the current X
constexpr int32_t kPosLeftX = 320;
constexpr int32_t kPosCentreX = 640;
constexpr int32_t kPosRightX = 959;

struct SceneSprite {
    ImageSlot m_Slot;        // shown while m_Slot.m_szName is not empty
    int16_t m_sX;            // top-left corner in screen pixels
    int16_t m_sY;
    int8_t m_cCellsMinusOne;  // equal cells stacked vertically
    int8_t m_cCell;           // the cell drawn
    uint8_t m_cLayer;         // SpriteLayer
    uint8_t m_cAnchor;        // SpriteAnchor
    uint8_t m_cBlend;         // SpriteBlend
    // Set by the show commands: a background show makes them 1, 0, "chon"
    // 0, 1, so the record tells which command showed its picture.
    uint8_t m_cShownBy[2];

    bool Shown() const { return m_Slot.m_szName[0] != '\0'; }
    // Cells of the picture; a stored count below one draws it whole.
    int Cells() const { return m_cCellsMinusOne >= 0 ? m_cCellsMinusOne + 1 : 1; }
    bool Animated() const {
        return m_Slot.m_cKind == kPictureStrip || m_Slot.m_cKind == kPictureParts ||
               m_Slot.m_cKind == kPictureRunStrip;
    }
    bool FrameAnimated() const { return m_Slot.m_cKind == kPictureStrip || m_Slot.m_cKind == kPictureRunStrip; }
};
