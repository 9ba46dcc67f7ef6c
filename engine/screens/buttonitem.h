// The 14-word record that describes one clickable item of a screen, and
// the hit test every screen shares.
#pragma once
#include <cstdint>

constexpr int kNoItem = 255;

struct ButtonItem {
    int32_t x, y, width, height;
    int32_t normalX, normalY;
    int32_t hoverX, hoverY;
    int32_t pressedX, pressedY;
    int32_t fourthX, fourthY;  // selected / switched-on look; a slider's travel in fourthX
    int32_t state;             // radio, switch: selected or on; slider: knob offset
    int32_t falling;           // slider: 1 when the value falls from left to right
};
static_assert(sizeof(ButtonItem) == 14 * 4);

enum class ItemLook { Normal, Hover, Pressed, Fourth };

// Both edges inclusive.
inline bool ItemHit(const ButtonItem& item, int x, int y) {
    return x >= item.x && x <= item.x + item.width && y >= item.y && y <= item.y + item.height;
}

// The first of items [first, last] under (x, y), else kNoItem.
inline int HitTestItems(const ButtonItem* items, int first, int last, int x, int y) {
    for (int i = first; i <= last; ++i)
        if (ItemHit(items[i], x, y)) return i;
    return kNoItem;
}

inline void ItemSource(const ButtonItem& item, ItemLook look, int& sx, int& sy) {
    switch (look) {
    case ItemLook::Normal: sx = item.normalX, sy = item.normalY; break;
    case ItemLook::Hover: sx = item.hoverX, sy = item.hoverY; break;
    case ItemLook::Pressed: sx = item.pressedX, sy = item.pressedY; break;
    case ItemLook::Fourth: sx = item.fourthX, sy = item.fourthY; break;
    }
}
