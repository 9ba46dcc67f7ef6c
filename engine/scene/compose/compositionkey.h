// Keys of everything the layers' drawing depends on, so that the composer
// can tell a scene that would compose to the same pixels as last time from
// one that changed, and which area of the screen the change can touch.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/display.h"
#include "engine/graphics/picture/imageslot.h"
#include "engine/graphics/screen/drawrect.h"

class CCompositionKey {
public:
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            m_nHash ^= (v >> (i * 8)) & 0xFF;
            m_nHash *= 0x100000001B3ull;
        }
    }
    void AddPointer(const void* p) { Add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    // A picture: its store, size, kind and name, and a sample of its
    // pixels (a picture loaded again into the same block, through another
    // colour filter, keeps everything else).
    void AddSlot(const ImageSlot& slot) {
        AddPointer(slot.m_pcPix);
        AddPointer(slot.m_pPalette);
        AddPointer(slot.m_pcMask);
        AddPointer(slot.m_Parts.pFrames);
        Add(slot.m_nPixSize);
        Add(uint64_t(uint8_t(slot.m_cKind)) | uint64_t(slot.m_wWidth) << 8 | uint64_t(slot.m_wHeight) << 24 |
            uint64_t(slot.m_wFrames) << 40);
        for (size_t i = 0; i < sizeof slot.m_szName && slot.m_szName[i]; ++i) Add(uint8_t(slot.m_szName[i]));
        if (!slot.m_pcPix || slot.m_nPixSize < 4) return;
        constexpr size_t kSamples = 32;
        for (size_t i = 0; i < kSamples; ++i) {
            uint32_t v;
            std::memcpy(&v, slot.m_pcPix + (slot.m_nPixSize - 4) * i / (kSamples - 1), 4);
            Add(v);
        }
    }
    uint64_t Value() const { return m_nHash; }

private:
    uint64_t m_nHash = 0xCBF29CE484222325ull;
};

// The layers of one composition, in drawing order: a key of what is common
// to all (a change there redraws everything) and a key per layer with the
// area it may draw into. Fixed size: a scene with more layers is not keyed.
class CLayerKeys {
public:
    static constexpr int kMaxLayers = 256;
    struct Layer {
        uint64_t key;
        // Where it draws on the screen, cut to it (empty for a layer that
        // draws nothing).
        ScreenRect area;
    };

    void Reset(uint64_t common) {
        m_nCommon = common;
        m_nCount = 0;
    }
    // The layer drawing into `area`; false when the table is full.
    bool Add(uint64_t key, ScreenRect area) {
        if (m_nCount == kMaxLayers) return false;
        area.left = std::clamp(area.left, 0, kScreenWidth);
        area.right = std::clamp(area.right, area.left, kScreenWidth);
        area.top = std::clamp(area.top, 0, kScreenHeight);
        area.bottom = std::clamp(area.bottom, area.top, kScreenHeight);
        m_Layers[m_nCount++] = Layer{key, area};
        return true;
    }
    uint64_t Common() const { return m_nCommon; }
    int Count() const { return m_nCount; }
    const Layer& At(int i) const { return m_Layers[i]; }

private:
    uint64_t m_nCommon = 0;
    int m_nCount = 0;
    Layer m_Layers[kMaxLayers] = {};
};
