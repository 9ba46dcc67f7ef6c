// The scene's colour filter (command "mono"): one of eight tints applied to
// the pixels of a normal sprite's picture right after it is loaded, and at
// once to every shown normal sprite when the mode changes. Pictures keep
// the filtered pixels: switching the filter off only stops later loads
// from being filtered.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/graphics/picture/imageslot.h"

enum : int { kFilterOff = 0 };

// Filters `count` BGRA pixels in place by `mode` (1 grey, 2 sepia, ...,
// 8; any other non-zero mode is grey). Alpha bytes are kept.
void ApplyColourFilter(int mode, uint8_t* pixels, size_t count);

class CColourFilter final : public IPictureFilter {
public:
    int Mode() const { return m_nMode; }
    // 0 switches the filter off.
    void SetMode(int mode) { m_nMode = mode; }

    // Filters the slot's colour pixels when the filter is on and the
    // picture is of kind 1, 2, 3, 24 or 32 (for kind 2 every part frame
    // and patch); indexed pictures are left alone.
    void Apply(ImageSlot& slot) override;

private:
    int m_nMode = kFilterOff;
};
