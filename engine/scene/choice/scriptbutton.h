// CScriptButtons: the script's buttons (pictures of three cells stacked
// vertically: normal, pointer over it, pressed; an optional caption), the
// commands btn, btnset, btnreset, btnon, btnoff, btnenable, btndisable and
// rbtn, the button wait (SceneWait kWaitButton) and the drawing of the buttons into
// the composed scene.
//
// Main thread only. The message display, the state words, the context and
// the host outlive it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/screen/drawrect.h"
#include "engine/graphics/picture/imageslot.h"
#include "engine/scene/choice/host.h"
#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/scenecontext.h"

class CLayerKeys;
class CScriptEngine;
struct CArgumentCells;

// Button states.
enum ButtonState : uint8_t { kButtonNormal = 0, kButtonHover = 1, kButtonPressed = 2, kButtonOff = 3 };
constexpr size_t kCaptionSize = 256;
// "btn" creates at most this many buttons.
constexpr int kMaxScriptButtons = 1024;
// Request kind of the button pictures.
constexpr int kRequestButton = 3;

struct ScriptButton {
    ImageSlot m_Image{};
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    uint8_t m_cState = kButtonOff;
    char m_szCaption[kCaptionSize] = {};
    int16_t m_nCaptionX = 0;
    int16_t m_nCaptionY = 0;

    bool HasPicture() const { return m_Image.m_pcPix != nullptr && m_Image.m_wWidth > 0 && m_Image.m_wHeight >= 3; }
    int CellHeight() const { return m_Image.m_wHeight / 3; }
};

class CScriptButtons {
public:
    CScriptButtons(CMessageDisplay& messages, SceneWords& words, const SceneContext& context, IChoiceHost& host)
        : m_Messages(messages), m_Words(words), m_Context(context), m_Host(host) {}
    ~CScriptButtons();
    CScriptButtons(const CScriptButtons&) = delete;
    CScriptButtons& operator=(const CScriptButtons&) = delete;

    // --- Commands (the arguments of the command being run).
    void CmdBtn(const CArgumentCells& args);
    void CmdBtnSet(const CArgumentCells& args);
    void CmdBtnReset(const CArgumentCells& args);
    void CmdBtnOn(const CArgumentCells& args);
    void CmdBtnOff(const CArgumentCells& args);
    void CmdBtnEnable(const CArgumentCells& args);
    void CmdBtnDisable();
    void CmdRbtn(const CArgumentCells& args);

    int Count() const { return int(m_Buttons.size()); }
    const ScriptButton& At(int index) const { return m_Buttons[size_t(index)]; }
    // Loading a saved game rewrites the records in place.
    ScriptButton& At(int index) { return m_Buttons[size_t(index)]; }
    int RightValue() const { return m_nRightValue; }
    void SetRightValue(int value) { m_nRightValue = value; }
    // The logical rectangle of button `index` (its first cell); false when
    // there is no such button or it has no picture.
    bool ButtonRect(int index, ScreenRect& out) const;
    // The enabled button with a picture under the point, or -1.
    int ButtonAt(int x, int y) const;

    // --- The button wait.
    // Per frame: state 1 for the button under the pointer, 0 for the
    // others; changed buttons are redrawn on the display screen.
    void FollowPointer(int x, int y);
    // Press feedback: the button under the pointer drawn pressed.
    void Press(int x, int y);
    // A click: the button under the pointer pressed, its index in reg,
    // SceneWait kWaitRunning. False when the click hit no button.
    bool Click(int x, int y);
    // A right click: the right-click value in reg and SceneWait kWaitRunning, unless
    // the value is -1. False when nothing happened.
    bool RightClick();
    // Up (true) or down: the pointer to the centre of the first cell of
    // the previous or next usable button, wrapping.
    void Key(bool up, int x, int y);

    // Composition: every button with a picture and a state other than 3
    // back to state 0 and drawn in its normal cell, with its caption.
    void Draw(const PixelView& scene);
    // The keys of what Draw would draw, a button a layer; false while a
    // button is hovered or pressed (Draw turns it back to normal) or has a
    // caption (drawn with the text attributes of the moment).
    bool CompositionKeys(CLayerKeys& keys) const;
    // Draw puts every button `originX` columns further left and `originY`
    // rows higher (a rectangle of the screen).
    void SetDrawOrigin(int originX, int originY) {
        m_nOriginX = originX;
        m_nOriginY = originY;
    }

private:
    bool ValidIndex(int index, const char* keyword) const;
    void Reset(int index, bool rightValueToo);
    // (originX, originY): where the target begins on the screen.
    void DrawCell(const PixelView& target, const ScriptButton& button, int cell, int originX = 0,
                  int originY = 0) const;
    void DrawCaption(VirtualScreen* screen, const ScriptButton& button) const;
    void SetState(int index, uint8_t state, CDrawRect* dirty);
    void SetResult(int value);

    CMessageDisplay& m_Messages;
    SceneWords& m_Words;
    const SceneContext& m_Context;
    IChoiceHost& m_Host;
    std::vector<ScriptButton> m_Buttons;
    int m_nRightValue = -1;
    int m_nOriginX = 0, m_nOriginY = 0;
};
