// Message windows: the window record with its frame image, prompt icons and
// buttons, and the window table of the script command "wnd" with its
// selectors. Positions inside a window are relative to its top-left corner.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/picture/imageslot.h"
#include "engine/scene/message/prompticon.h"

class CPictureLoader;

// Window states.
enum WindowShow : uint8_t { kWindowHiddenByReader = 0, kWindowShown = 1, kWindowOff = 2 };

constexpr size_t kActionNameSize = 32;

// A button of the window: three cells stacked vertically (normal, hover,
// pressed), an action name run by the reader's click, and an optional hover
// caption picture.
struct WindowButton {
    WindowButton() = default;
    ~WindowButton();
    WindowButton(const WindowButton&) = delete;
    WindowButton& operator=(const WindowButton&) = delete;

    ImageSlot m_Image{};
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    char m_szAction[kActionNameSize] = {};
    int32_t m_nPressed = 0;  // 2 while pressed
    int32_t m_nState = 0;    // 3: left out of hit tests and drawing
    ImageSlot m_Caption{};
    int16_t m_nCaptionX = 0;
    int16_t m_nCaptionY = 0;
    int m_nDrawnCell = -1;   // the cell last drawn, for hover updates

    int CellHeight() const { return m_Image.m_wHeight / 3; }
};

struct MessageWindow {
    MessageWindow() = default;
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    uint8_t m_StateBytes[4] = {};  // saved with the window
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    uint16_t m_nWidth = 0;
    uint16_t m_nHeight = 0;
    uint8_t m_cShow = kWindowOff;
    int8_t m_cSpare = 0;  // no command sets it; saved and loaded as it is
    // The text cursor.
    int16_t m_nCurX = 0;
    int16_t m_nCurY = 0;
    uint8_t m_nLineChars = 0;
    uint8_t m_nLine = 0;
    // Layout.
    int8_t m_cCharSpacing = 0;  // added to the font's advance
    int8_t m_cLineSpacing = 0;  // added to the font size
    uint8_t m_nMaxChars = 0;
    uint8_t m_nMaxLines = 0;
    int16_t m_nOriginX = 0;
    int16_t m_nOriginY = 0;
    // Area, colour and opacity of selector 5: stored and saved.
    uint8_t m_cAreaRed = 0, m_cAreaGreen = 0, m_cAreaBlue = 0;
    int16_t m_nAreaX = 0, m_nAreaY = 0, m_nAreaWidth = 0, m_nAreaHeight = 0;
    uint8_t m_cAreaOpacity = 0;
    // Frame image and its place inside the window.
    ImageSlot m_Frame{};
    int16_t m_nFrameX = 0;
    int16_t m_nFrameY = 0;
    PromptIcon m_PagePrompt;
    PromptIcon m_LinePrompt;
    std::vector<std::unique_ptr<WindowButton>> m_Buttons;

    bool HasFrame() const { return m_Frame.m_pcPix != nullptr; }
    bool Shown() const { return m_cShow == kWindowShown; }
    // Cursor to the text origin, no characters on line 0.
    void HomeCursor();
};

// A slot as a source view (top frame for strips); empty when the slot holds
// no 32-bit pixels.
PixelView SlotView(const ImageSlot& slot, const int* mmxAvailable);

class CWindowTable {
public:
    // The table starts with one default window and no current window.
    CWindowTable();

    // Replaces the table with `count` windows, all off; window 0 current.
    void Create(int count);
    // Frees every window's pictures (the table stays as it is).
    void ReleasePictures();

    int Count() const { return static_cast<int>(m_Windows.size()); }
    MessageWindow* Window(int index) const;
    int CurrentIndex() const { return m_nCurrent; }
    MessageWindow* Current() const { return Window(m_nCurrent); }
    void SetCurrent(int index) { m_nCurrent = index; }

private:
    std::vector<std::unique_ptr<MessageWindow>> m_Windows;
    int m_nCurrent = -1;
};

// The window count "wnd" creates at most.
constexpr int kMaxWindows = 256;

struct CArgumentCells;

// "wnd" selectors 1-9 on one window; the arguments after the selector start
// at cell 2. `opacity` is the configured window opacity (percent) that
// selector 5 stores.
void ConfigureWindow(MessageWindow& window, int selector, const CArgumentCells& args, CPictureLoader& pictures,
                     int opacity);
