// A window that records what reaches it, and a display context installed
// for the length of one test.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/display.h"
#include "engine/graphics/screen/drawrect.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "platform/video.h"

namespace blittest {

// One unscaled copy, its fields in the order of the window call, so a braced list builds it. The
// src member is compared as an address: two records are equal when they name the same buffer, not
// when the pixels match.
struct Transfer {
    const uint8_t* src;
    int pitch, sx, sy, w, h, dx, dy;
    bool operator==(const Transfer&) const = default;
};
struct Scaled {
    const uint8_t* src;
    int pitch, left, top, right, bottom, px, py, pw, ph;
    bool operator==(const Scaled&) const = default;
};
struct Fill {
    int x, y, w, h;
    bool operator==(const Fill&) const = default;
};

class FakeOutput : public plat::IVideoOutput {
public:
    void Transfer(const uint8_t* src, int pitch, int sx, int sy, int w, int h, int dx, int dy) override {
        transfers.push_back({src, pitch, sx, sy, w, h, dx, dy});
    }
    bool PresentScaled(const uint8_t* src, int pitch, int left, int top, int right, int bottom, int px, int py, int pw,
                       int ph) override {
        scaled.push_back({src, pitch, left, top, right, bottom, px, py, pw, ph});
        // The call is recorded before the answer is given, so a present made to fail still counts
        // in `scaled`.
        return presentSucceeds;
    }
    void FillBlack(int x, int y, int w, int h) override { fills.push_back({x, y, w, h}); }

    // Qualified because inside this class the plain name Transfer means the method, which hides
    // the struct.
    std::vector<blittest::Transfer> transfers;
    std::vector<Scaled> scaled;
    std::vector<Fill> fills;
    bool presentSucceeds = true;
};

// A display context with a display screen, a collector and the fake
// window, installed while the fixture lives.
class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        screen = CreateVirtualScreen(nullptr);
        ASSERT_NE(screen, nullptr);
        context.output = &output;
        context.drawRect = &collector;
        context.displayScreen = screen;
        SetDisplayContext(&context);
    }
    void TearDown() override {
        // The context is uninstalled before the screen is released, so the installed context never
        // points at a freed screen.
        SetDisplayContext(nullptr);
        ReleaseVirtualScreen(screen);
    }
    const uint8_t* Pixels() const { return screen->m_pBits; }

    // SetUp stores the addresses of the two members below in here. GoogleTest builds a new fixture
    // for each test, so mode, offsets and recorded calls start fresh.
    DisplayContext context;
    FakeOutput output;
    CDrawRect collector;
    VirtualScreen* screen = nullptr;
};

}  // namespace blittest
