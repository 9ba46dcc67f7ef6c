/*
 * Lays out, draws and hit-tests a menu bar and its one open drop-down, straight into a pixel
 * image. Click, Draw and DropDownRect call Measure first, so the hit areas match the titles drawn
 * from the current menu. The index of the open popup is the shared state: Click changes it, Hover
 * and Draw read it, and -1 means closed. The menu is only pointed to, so it must outlive its use
 * here.
 */
#include "platform/sdl/menubar.h"

#include <algorithm>

namespace plat {
namespace {
constexpr int kItemHeight = 22;
constexpr int kDropWidth = 220;
constexpr uint32_t kBarColour = 0xF0F0F0;
constexpr uint32_t kTextColour = 0x000000;
constexpr uint32_t kGreyColour = 0xA0A0A0;
constexpr uint32_t kHighlight = 0x3399FF;
constexpr uint32_t kWhite = 0xFFFFFF;
}  // namespace

// Titles sit side by side from x = 4, each with 8 pixels of room on both sides. Without a font a
// byte counts as 8 pixels: a title of four bytes is 8 * 4 + 16 = 48 wide and the next starts at
// 52. The font is tried once only.
void MenuBar::Measure() {
    if (!m_TextTried) {
        m_TextTried = true;
        m_TextReady = m_Text.Open(13);
    }
    m_Layout.clear();
    if (!m_Menu) return;
    int x = 4;
    for (const MenuPopup& p : m_Menu->popups) {
        int w = (m_TextReady ? m_Text.Measure(p.text) : 8 * static_cast<int>(p.text.size())) + 16;
        m_Layout.push_back({x, w});
        x += w;
    }
}

Rect MenuBar::DropDownRect() {
    if (m_Open < 0 || !m_Menu || m_Open >= static_cast<int>(m_Menu->popups.size())) return {};
    Measure();
    int n = static_cast<int>(m_Menu->popups[m_Open].items.size());
    int x = m_Layout[m_Open].x;
    // Two pixels of margin above and below the rows: five items give 20 + 5 * 22 + 4, a bottom of
    // 134.
    return Rect{x, kHeight, x + kDropWidth, kHeight + n * kItemHeight + 4};
}

bool MenuBar::Click(int x, int y, uint32_t& command, bool& closed) {
    command = 0;
    closed = false;
    if (!m_Menu) return false;
    Measure();
    if (y >= 0 && y < kHeight) {
        for (size_t i = 0; i < m_Layout.size(); ++i) {
            if (x >= m_Layout[i].x && x < m_Layout[i].x + m_Layout[i].width) {
                // A click on the open title closes it; one on another title switches over, which
                // does not count as closed.
                bool wasOpen = m_Open == static_cast<int>(i);
                m_Open = wasOpen ? -1 : static_cast<int>(i);
                closed = wasOpen;
                return true;
            }
        }
        closed = IsOpen();
        m_Open = -1;
        return true;
    }
    if (!IsOpen()) return false;
    Rect r = DropDownRect();
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
        // Takes off the 2 pixel margin: with the top at 20, y = 44 gives 22 / 22 = 1, the second
        // item.
        int index = (y - r.top - 2) / kItemHeight;
        auto& items = m_Menu->popups[m_Open].items;
        if (index >= 0 && index < static_cast<int>(items.size())) {
            const MenuItem& item = items[index];
            if (item.id == 0 || item.greyed) return true;  // separators and greyed items do nothing
            command = item.id;
        }
    }
    // Reached by a chosen item and also by a click outside the drop-down, which is taken as well.
    m_Open = -1;
    closed = true;
    return true;
}

void MenuBar::Hover(int x, int y) {
    m_Hover = -1;
    if (!IsOpen()) return;
    Rect r = DropDownRect();
    if (x >= r.left && x < r.right && y >= r.top + 2 && y < r.bottom - 2) m_Hover = (y - r.top - 2) / kItemHeight;
}

// Cuts the rectangle to the image first, so callers may pass one that reaches outside. Bytes go
// out blue first: 0x3399FF is stored as FF 99 33 FF.
void MenuBar::FillRect(uint8_t* bgra, int width, int height, int pitch, Rect r, uint32_t rgb) {
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, width);
    r.bottom = std::min(r.bottom, height);
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* d = bgra + y * pitch + r.left * 4;
        for (int x = r.left; x < r.right; ++x, d += 4) {
            d[0] = rgb & 0xFF;
            d[1] = (rgb >> 8) & 0xFF;
            d[2] = (rgb >> 16) & 0xFF;
            d[3] = 0xFF;
        }
    }
}

void MenuBar::Draw(uint8_t* bgra, int width, int height, int pitch) {
    if (!m_Menu) return;
    Measure();
    FillRect(bgra, width, height, pitch, Rect{0, 0, width, kHeight}, kBarColour);
    for (size_t i = 0; i < m_Layout.size(); ++i) {
        bool open = m_Open == static_cast<int>(i);
        if (open) FillRect(bgra, width, height, pitch, Rect{m_Layout[i].x, 0, m_Layout[i].x + m_Layout[i].width, kHeight}, kHighlight);
        if (m_TextReady)
            m_Text.Draw(bgra, width, height, pitch, m_Layout[i].x + 8, 3, m_Menu->popups[i].text, open ? kWhite : kTextColour);
    }
    if (!IsOpen()) return;
    Rect r = DropDownRect();
    FillRect(bgra, width, height, pitch, r, kGreyColour);
    // White laid one pixel inside the grey leaves a grey frame.
    FillRect(bgra, width, height, pitch, Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kWhite);
    const auto& items = m_Menu->popups[m_Open].items;
    for (size_t k = 0; k < items.size(); ++k) {
        int top = r.top + 2 + static_cast<int>(k) * kItemHeight;
        const MenuItem& item = items[k];
        if (item.id == 0 && item.text.empty()) {
            FillRect(bgra, width, height, pitch, Rect{r.left + 4, top + kItemHeight / 2, r.right - 4, top + kItemHeight / 2 + 1}, kGreyColour);
            continue;
        }
        bool hot = m_Hover == static_cast<int>(k) && !item.greyed;
        if (hot) FillRect(bgra, width, height, pitch, Rect{r.left + 2, top, r.right - 2, top + kItemHeight}, kHighlight);
        uint32_t colour = item.greyed ? kGreyColour : hot ? kWhite : kTextColour;
        if (m_TextReady) {
            if (item.checked) m_Text.Draw(bgra, width, height, pitch, r.left + 6, top + 4, "✓", colour);
            m_Text.Draw(bgra, width, height, pitch, r.left + 24, top + 4, item.text, colour);
        }
    }
}

}  // namespace plat
