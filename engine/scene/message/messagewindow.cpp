/*
 * Holds the message windows and applies the script's window settings to them. ConfigureWindow
 * handles one selector per call, storing numbers in the window record or passing picture names on
 * to the slot and icon loaders. The table owns its windows and hands out plain pointers, which
 * become invalid when Create replaces them. A window in turn owns its frame, prompt icons and
 * buttons, so destroying it frees their pictures.
 */
#include "engine/scene/message/messagewindow.h"

#include <algorithm>
#include <cstring>

#include "engine/script/arguments.h"

WindowButton::~WindowButton() {
    FreeImageSlot(m_Image);
    FreeImageSlot(m_Caption);
}

MessageWindow::~MessageWindow() {
    FreeImageSlot(m_Frame);
    FreePromptIcon(m_PagePrompt);
    FreePromptIcon(m_LinePrompt);
}

void MessageWindow::HomeCursor() {
    m_nCurX = m_nOriginX;
    m_nCurY = m_nOriginY;
    m_nLineChars = 0;
    m_nLine = 0;
}

PixelView SlotView(const ImageSlot& s, const int* mmxAvailable) {
    const bool bgra = s.m_cKind == kPicture24 || s.m_cKind == kPicture32 || s.m_cKind == kPictureStrip ||
                      s.m_cKind == kPictureRunStrip;
    const size_t bytes = static_cast<size_t>(s.m_wWidth) * s.m_wHeight * 4;
    // The buffer must hold at least the stated size, so a 100 by 50 slot needs 20000 bytes. A
    // larger buffer is accepted, and the view then covers just its first m_wHeight rows.
    if (!s.m_pcPix || !bgra || bytes == 0 || s.m_nPixSize < bytes) return PixelView{};
    PixelView v;
    v.pixels = s.m_pcPix;
    v.width = s.m_wWidth;
    v.height = s.m_wHeight;
    v.pitch = s.m_wWidth * 4;
    v.mmxAvailable = mmxAvailable;
    return v;
}

CWindowTable::CWindowTable() { m_Windows.push_back(std::make_unique<MessageWindow>()); }

// A count of 0 or less still gives one window and a count above kMaxWindows is cut to it, so index
// 0 is valid afterwards.
void CWindowTable::Create(int count) {
    m_Windows.clear();
    count = std::clamp(count, 1, kMaxWindows);
    for (int i = 0; i < count; ++i) m_Windows.push_back(std::make_unique<MessageWindow>());
    m_nCurrent = 0;
}

void CWindowTable::ReleasePictures() {
    for (auto& w : m_Windows) {
        FreeImageSlot(w->m_Frame);
        FreePromptIcon(w->m_PagePrompt);
        FreePromptIcon(w->m_LinePrompt);
        // Clearing the list destroys the buttons, whose destructors free their pictures.
        w->m_Buttons.clear();
    }
}

// An index outside the table gives null. Current() relies on this while m_nCurrent is still -1.
MessageWindow* CWindowTable::Window(int index) const {
    return index >= 0 && index < Count() ? m_Windows[static_cast<size_t>(index)].get() : nullptr;
}

namespace {

int16_t Short(const CArgumentCells& a, int i) { return static_cast<int16_t>(a.IntValue(i)); }

// A text argument; an integer (the "0" of an optional picture) reads as empty.
std::string_view Text(const CArgumentCells& a, int i) { return a.type[i] == '$' ? a.Str(i) : std::string_view(); }

void LoadFrame(MessageWindow& w, CPictureLoader& pictures, std::string_view name, int16_t x, int16_t y) {
    if (name.empty()) {
        FreeImageSlot(w.m_Frame);
        return;
    }
    LoadImageSlot(pictures, w.m_Frame, name, 0, nullptr, true);
    // A picture that did not load leaves the previous frame where it was.
    if (!w.HasFrame() || name.substr(0, kSlotNameSize - 1) != w.m_Frame.m_szName) return;
    w.m_nFrameX = x;
    w.m_nFrameY = y;
    // The window only grows to fit its frame: with a frame 640 wide, a width of 400 becomes 640
    // and one of 800 stays.
    w.m_nWidth = std::max(w.m_nWidth, w.m_Frame.m_wWidth);
    w.m_nHeight = std::max(w.m_nHeight, w.m_Frame.m_wHeight);
}

void AddButton(MessageWindow& w, CPictureLoader& pictures, const CArgumentCells& a) {
    const std::string_view image = Text(a, 2);
    // An empty picture name removes all buttons of the window instead of adding one.
    if (image.empty()) {
        w.m_Buttons.clear();
        return;
    }
    auto b = std::make_unique<WindowButton>();
    LoadImageSlot(pictures, b->m_Image, image, 0, nullptr, true);
    const std::string_view action = Text(a, 3);
    // At most 31 bytes are copied into the zero-filled array, so the action name always ends in a
    // zero.
    std::memcpy(b->m_szAction, action.data(), std::min(action.size(), kActionNameSize - 1));
    b->m_nX = Short(a, 4);
    b->m_nY = Short(a, 5);
    const std::string_view caption = Text(a, 6);
    if (!caption.empty()) {
        LoadImageSlot(pictures, b->m_Caption, caption, 0, nullptr, true);
        b->m_nCaptionX = Short(a, 7);
        b->m_nCaptionY = Short(a, 8);
    }
    w.m_Buttons.push_back(std::move(b));
}

}  // namespace

void ConfigureWindow(MessageWindow& w, int selector, const CArgumentCells& a, CPictureLoader& pictures,
                     int opacity) {
    switch (selector) {
    case 1:
        w.m_nWidth = static_cast<uint16_t>(a.IntValue(2));
        w.m_nHeight = static_cast<uint16_t>(a.IntValue(3));
        break;
    case 2:
        w.m_nX = Short(a, 2);
        w.m_nY = Short(a, 3);
        break;
    case 4:
        w.m_nOriginX = Short(a, 2);
        w.m_nOriginY = Short(a, 3);
        w.m_cLineSpacing = static_cast<int8_t>(a.IntValue(4));
        w.m_cCharSpacing = static_cast<int8_t>(a.IntValue(5));
        w.m_nMaxLines = static_cast<uint8_t>(a.IntValue(6));
        w.m_nMaxChars = static_cast<uint8_t>(a.IntValue(7));
        // The cursor still stands at a place of the old layout, so it is moved to the new origin.
        w.HomeCursor();
        break;
    case 5: {
        w.m_nAreaX = Short(a, 2);
        w.m_nAreaY = Short(a, 3);
        w.m_nAreaWidth = Short(a, 4);
        w.m_nAreaHeight = Short(a, 5);
        // The colour is packed as 0xRRGGBB: 0xFF8040 gives red 255, green 128 and blue 64.
        const auto rgb = static_cast<uint32_t>(a.IntValue(6));
        w.m_cAreaRed = static_cast<uint8_t>(rgb >> 16);
        w.m_cAreaGreen = static_cast<uint8_t>(rgb >> 8);
        w.m_cAreaBlue = static_cast<uint8_t>(rgb);
        w.m_cAreaOpacity = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
        break;
    }
    case 6:
        LoadFrame(w, pictures, Text(a, 2), Short(a, 3), Short(a, 4));
        break;
    case 7: {
        LoadPromptIcon(pictures, w.m_PagePrompt, Text(a, 2));
        const int16_t x = Short(a, 3), y = Short(a, 4);
        w.m_PagePrompt.m_nX = x;
        w.m_PagePrompt.m_nY = y;
        // A -1 in either coordinate makes the icon follow the text, and PageEnd then places it
        // anew at the end of a page.
        w.m_PagePrompt.m_nFollow = x == -1 || y == -1 ? -1 : 0;
        break;
    }
    case 8:
        LoadPromptIcon(pictures, w.m_LinePrompt, Text(a, 2));
        break;
    case 9:
        AddButton(w, pictures, a);
        break;
    // A selector without a case, such as 3, changes nothing.
    default:
        break;
    }
}
