// What the selections, script buttons and gauges need from the rest of the
// scene runtime: the effect queue, the sprite layers, the text log, the
// read history and the pointer. The scene runtime implements it; tests use
// a double.
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/display.h"
#include "engine/graphics/screen/drawrect.h"

class IChoiceHost {
public:
    virtual ~IChoiceHost() = default;

    // The window text clear of effect request kind 2 (text emptied, window
    // only shown) for the current window, after a choice was taken.
    virtual void QueueWindowClear() = 0;
    // Starts an effect request run by the choices' own service (the gauge
    // growth, kind 76): queued in slot 0, windows kept, SceneWait kWaitEffect.
    virtual void StartEffect(int32_t kind, std::initializer_list<int32_t> params) = 0;
    // Ends the running request: SceneWait back, slot 0 finished (the
    // picture is in place on the display screen).
    virtual void EndEffect() = 0;
    // "btnoff": the background and every shown sprite redrawn into the
    // scene screen.
    virtual void RedrawSceneLayers() = 0;
    // A chosen choice's text (CP932) becomes an entry of the text log.
    virtual void RecordLog(const std::string& text) = 0;
    // The selection statement being shown is marked read.
    virtual void MarkSelectionRead() = 0;
    // Moves the pointer to a logical position (with the glide when it is
    // switched on).
    virtual void MovePointer(int x, int y) = 0;
};

// Adds an area of the display screen to `dirty`, cut to the screen first:
// choices, buttons and gauges may lie partly outside it.
inline void AddScreenArea(CDrawRect& dirty, int x, int y, int w, int h) {
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + w, kScreenWidth), bottom = std::min(y + h, kScreenHeight);
    if (right > left && bottom > top) dirty.AddRect(left, top, left, top, right - left, bottom - top);
}
