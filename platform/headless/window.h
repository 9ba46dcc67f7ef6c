// The headless backend: a window without a display. Input comes from a
// script and from the runner's automatic answers, time from a virtual clock,
// message boxes are recorded and answered from a queue.
#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/inputscript.h"
#include "platform/msgbox.h"
#include "platform/textentry.h"
#include "platform/window.h"
#include "platform/windowbase.h"

namespace plat {

class HeadlessVideo final : public IVideoOutput {
public:
    void Transfer(const uint8_t*, int, int, int, int, int, int, int) override { ++transfers; }
    bool PresentScaled(const uint8_t*, int, int, int, int, int, int, int, int, int) override {
        ++scaledPresents;
        return true;
    }
    void FillBlack(int, int, int, int) override {}
    long transfers = 0;
    long scaledPresents = 0;
};

class HeadlessWindow final : public WindowBase {
public:
    explicit HeadlessWindow(IClock& clock);

    // Set-up by the runner or a test.
    void SetInputEvents(std::vector<InputEvent> events);
    void SetDesktop(int width, int height, int bitsPerPixel = 32);
    void SetProcessActive(bool active) { m_Active = active; }
    void SetFailCreate(bool fail) { m_FailCreate = fail; }
    // Maps logical picture positions of the script to client positions.
    void SetLogicalToClient(std::function<Point(Point)> map) { m_LogicalToClient = std::move(map); }
    // Immediate input from the runner's automatic answers. A keyboard key
    // that changes state also posts its key message, as a real key does.
    void SetKey(int key, bool down);
    // Makes opening that input device fail (tests of the failure messages).
    void SetFailInputDevice(InputDevice device, bool fail) { m_FailDevice[static_cast<int>(device)] = fail; }
    // How many openings of the device are not yet closed.
    int InputDeviceOpenings(InputDevice device) const { return m_DeviceOpen[static_cast<int>(device)]; }
    bool TextInputOn() const { return m_TextInput; }
    Rect TextInputRect() const { return m_TextInputRect; }
    void MovePointerLogical(int x, int y);
    bool HasPendingInput() const { return m_Next < m_Events.size(); }

    int Create(const WindowDesc& desc) override;
    void Destroy() override;
    bool Exists() const override { return m_Exists; }
    intptr_t DefaultProcedure(const WinMessage& msg) override;

    void SetStyle(uint32_t style) override { m_Style = style; }
    uint32_t Style() const override { return m_Style; }
    void SetExStyle(uint32_t) override {}
    bool IsVisible() const override { return m_Visible; }
    bool IsMinimized() const override { return m_Minimized; }
    void SetPosition(int x, int y, int width, int height, bool topMost) override;
    void SetTopMost(bool topMost) override { m_TopMost = topMost; }
    // As the SDL window does: with a frame, the window grows or shrinks by
    // the bar so that the client area keeps its size.
    void SetMenu(Menu* menu) override;
    Menu* GetMenu() const override { return m_Menu; }
    void DrawMenuBar() override {}
    void Show(ShowCommand command) override;
    void ToForeground() override {}
    void SetFocus() override { m_Focus = true; }
    bool HasFocus() const override { return m_Focus; }
    void Update() override;
    void SetCaption(const std::string& utf8) override { m_Caption = utf8; }
    Rect ClientRect() const override;
    Rect WindowRect() const override { return m_WindowRect; }
    Point ClientToScreen(Point p) const override;
    Point ScreenToClient(Point p) const override;
    Rect AdjustRect(Rect client, uint32_t style, bool withMenu) const override;


    int DesktopWidth() const override { return m_DesktopW; }
    int DesktopHeight() const override { return m_DesktopH; }
    int DesktopBitsPerPixel() const override { return m_DesktopBpp; }
    FrameMetrics Metrics() const override { return FrameMetrics{0, 0, 0, kMenuHeight}; }
    bool ProcessActive() const override { return m_Active; }
    void InvalidateDesktop() override {}

    IVideoOutput* Video() override { return &m_Video; }
    void Flush() override {}
    void PollInput(InputState& state) override;
    bool OpenInputDevice(InputDevice device) override;
    void CloseInputDevice(InputDevice device) override;
    void WarpPointer(int x, int y) override;
    void SetPointerVisible(bool) override {}
    void SetTextInput(bool on, Rect where) override;
    bool VirtualTime() const override { return true; }

    const std::string& Caption() const { return m_Caption; }
    bool TopMost() const { return m_TopMost; }
    HeadlessVideo& VideoStats() { return m_Video; }
    std::vector<Point> warps;  // every pointer move the engine asked for

    static constexpr int kMenuHeight = 20;

private:
    void Gather() override { ApplyDueEvents(); }
    void ApplyDueEvents();

    IClock& m_Clock;
    std::vector<InputEvent> m_Events;
    size_t m_Next = 0;
    InputState m_Input;
    std::function<Point(Point)> m_LogicalToClient;
    HeadlessVideo m_Video;
    Menu* m_Menu = nullptr;
    std::string m_Caption;
    Rect m_WindowRect;
    uint32_t m_Style = 0;
    int m_DesktopW = 1920, m_DesktopH = 1080, m_DesktopBpp = 32;
    bool m_Exists = false, m_Visible = false, m_Minimized = false, m_TopMost = false, m_Focus = false;
    bool m_Active = true;
    bool m_FailCreate = false;
    bool m_FailDevice[3] = {};
    int m_DeviceOpen[3] = {};
    bool m_TextInput = false;
    Rect m_TextInputRect;
    TextEntry m_Text;
    TextEntry::Post m_PostText;
};

// Message boxes of the headless runner: printed to standard error as
// "msgbox [TITLE] TEXT", recorded, and answered from a queue (default OK or
// Yes).
class HeadlessMessageBoxes final : public IMessageBoxes {
public:
    struct Record {
        std::string title, text;
    };
    int Show(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon icon) override;
    void QueueAnswer(int answer) { m_Answers.push_back(answer); }
    const std::vector<Record>& Records() const { return m_Records; }
    void SetEcho(bool echo) { m_Echo = echo; }

private:
    std::deque<int> m_Answers;
    std::vector<Record> m_Records;
    bool m_Echo = true;
};

}  // namespace plat
