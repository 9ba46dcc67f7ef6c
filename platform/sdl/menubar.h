// The menu bar of the windowed game, drawn by us above the picture, with
// drop-downs, greyed and checked items.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/sdl/textraster.h"
#include "platform/window.h"

namespace plat {

class MenuBar {
public:
    static constexpr int kHeight = 20;

    void SetMenu(Menu* menu) {
        m_Menu = menu;
        m_Open = -1;
    }
    Menu* GetMenu() const { return m_Menu; }
    bool IsOpen() const { return m_Open >= 0; }
    void Close() { m_Open = -1; }
    void OpenFirst() { m_Open = (m_Menu && !m_Menu->popups.empty()) ? 0 : -1; }

    // A click at window position (x, y). Returns true when the menu took
    // it; `command` is the chosen item's id (0 for none), `closed` tells
    // that a drop-down was closed by this click.
    bool Click(int x, int y, uint32_t& command, bool& closed);
    void Hover(int x, int y);

    // Draws the bar (and the open drop-down) into a BGRA window image.
    void Draw(uint8_t* bgra, int width, int height, int pitch);
    // The rectangle the open drop-down covers, in window coordinates.
    Rect DropDownRect();

private:
    struct Layout {
        int x, width;
    };
    void Measure();
    void FillRect(uint8_t* bgra, int width, int height, int pitch, Rect r, uint32_t rgb);

    Menu* m_Menu = nullptr;
    int m_Open = -1;
    int m_Hover = -1;
    TextRaster m_Text;
    bool m_TextReady = false;
    bool m_TextTried = false;
    std::vector<Layout> m_Layout;
};

}  // namespace plat
