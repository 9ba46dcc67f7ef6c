// Script buttons: the btn* commands, the button wait and the drawing.
#include "engine/scene/choice/scriptbutton.h"

#include "engine/core/display.h"
#include "engine/scene/compose/compositionkey.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/graphics/picture/loader.h"
#include "engine/core/readbuffers.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/message/glyphout.h"
#include "engine/scene/scene.h"
#include "engine/scene/message/textline.h"
#include "engine/script/arguments.h"
#include "engine/script/namedlist.h"
#include "engine/script/scriptengine.h"
#include "platform/msgbox.h"

namespace {

constexpr const char* kDebugTitle = "デバッグ";

void Debug(const std::string& text) { plat::ShowMessageBox(kDebugTitle, text); }

// These let a handler report a wrong argument type before it reads the value.
bool IsInt(const CArgumentCells& a, int i) { return a.type[i] == kTypeInt; }
bool IsText(const CArgumentCells& a, int i) { return a.type[i] == kTypeString; }

}  // namespace

// The picture slots are released by hand, as CmdBtn does before it replaces the vector.
CScriptButtons::~CScriptButtons() {
    for (ScriptButton& b : m_Buttons) FreeImageSlot(b.m_Image);
}

// Accepts -1, which the callers widen to every button. CmdBtnSet does its own check because it
// needs one single button.
bool CScriptButtons::ValidIndex(int index, const char* keyword) const {
    if (index >= -1 && index < Count()) return true;
    Debug(std::string(keyword) + " コマンドのボタン番号指定が間違っています。");
    return false;
}

void CScriptButtons::CmdBtn(const CArgumentCells& args) {
    const int first = args.IntValue(0);
    const int selector = args.IntValue(1);
    if (selector == 0) {
        if (first < 0 || first > kMaxScriptButtons) {
            Debug("btn コマンドのボタン数が不正です。");
            return;
        }
        // The pictures must go before the assignment drops the slots that refer to them.
        for (ScriptButton& b : m_Buttons) FreeImageSlot(b.m_Image);
        m_Buttons = std::vector<ScriptButton>(size_t(first));
        return;
    }
    if (!ValidIndex(first, "btn")) return;
    const int from = first < 0 ? 0 : first, to = first < 0 ? Count() : first + 1;
    const int a = args.IntValue(2), b = args.IntValue(3);
    // The signs are tested before the product: cast to 64 bits, -1 by -1 would wrap to 1 and pass
    // the size limit. If a reservation fails, the loop stops and the buttons before it keep their
    // new stores.
    if (selector == 1) {
        // A picture store for a button of this size: a load of the same
        // kind and size reuses it.
        if (a <= 0 || b <= 0 || a > kMaxPictureExtent || b > kMaxPictureExtent ||
            uint64_t(a) * uint64_t(b) * 4 > kImageReadBufferSize) {
            Debug("btn コマンドのサイズ指定が間違っています。");
            return;
        }
        for (int i = from; i < to; ++i)
            if (!ReserveImageSlot(m_Buttons[size_t(i)].m_Image, a, b, kPicture32)) return;
    } else if (selector == 2) {
        for (int i = from; i < to; ++i) {
            m_Buttons[size_t(i)].m_nX = int16_t(a);
            m_Buttons[size_t(i)].m_nY = int16_t(b);
        }
    } else {
        Debug("btn コマンドに不正な引数が渡されました。");
    }
}

// Loads the picture, places the button and makes it normal, then sets the caption if one is given.
// Only a bad button number stops the command; other wrong arguments are reported and replaced by
// the index, so button 3 with a bad name looks for the picture "3".
void CScriptButtons::CmdBtnSet(const CArgumentCells& args) {
    if (!IsInt(args, 0)) {
        Debug("btnsetコマンドの第1引数に不正な値が渡されました。");
        return;
    }
    const int index = args.Int(0);
    if (index < 0 || index >= Count()) {
        Debug("btnset コマンドのボタン番号指定が間違っています。");
        return;
    }
    // A bad value is reported and the index stands in for it.
    auto intArg = [&](int i, const char* message) {
        if (IsInt(args, i)) return args.Int(i);
        Debug(message);
        return index;
    };
    std::string name;
    if (IsText(args, 1)) {
        name = args.Str(1);
    } else {
        Debug("btnsetコマンドの第2引数に不正な値が渡されました。");
        name = std::to_string(index);
    }
    const int x = intArg(2, "btnsetコマンドの第3引数に不正な値が渡されました。");
    const int y = intArg(3, "btnsetコマンドの第3引数(y座標)に不正な値が渡されました。");
    ScriptButton& b = m_Buttons[size_t(index)];
    if (m_Context.pictures) LoadImageSlot(*m_Context.pictures, b.m_Image, name, kRequestButton, nullptr, false);
    b.m_nX = int16_t(x);
    b.m_nY = int16_t(y);
    // Set whether or not a picture was loaded; ButtonRect, ButtonAt and Draw pass over a button
    // that has none.
    b.m_cState = kButtonNormal;
    // Type 0 means the argument is absent. The caption of an earlier btnset then stays, as it does
    // for an empty text below; Reset is what clears it.
    if (args.type[4] == 0) return;
    std::string caption;
    if (IsText(args, 4)) {
        caption = args.Str(4);
    } else {
        Debug("btnsetコマンドの第4引数に不正な値が渡されました。");
        caption = std::to_string(index);
    }
    const int cx = intArg(5, "btnsetコマンドの第5引数に不正な値が渡されました。");
    const int cy = intArg(6, "btnsetコマンドの第6引数に不正な値が渡されました。");
    if (caption.empty()) return;
    // Cuts the caption to leave room for the NUL that DrawCaption stops at.
    const size_t n = std::min(caption.size(), kCaptionSize - 1);
    std::memcpy(b.m_szCaption, caption.data(), n);
    b.m_szCaption[n] = 0;
    b.m_nCaptionX = int16_t(cx);
    b.m_nCaptionY = int16_t(cy);
}

// Frees the picture and clears state and caption but keeps the position. The right-click value is
// forgotten only when all buttons are reset and the caller asks for it: btnreset does, btnoff does
// not.
void CScriptButtons::Reset(int index, bool rightValueToo) {
    const int from = index < 0 ? 0 : index, to = index < 0 ? Count() : index + 1;
    for (int i = from; i < to; ++i) {
        ScriptButton& b = m_Buttons[size_t(i)];
        FreeImageSlot(b.m_Image);
        b.m_cState = kButtonOff;
        b.m_szCaption[0] = 0;
    }
    if (index < 0 && rightValueToo) m_nRightValue = -1;
}

void CScriptButtons::CmdBtnReset(const CArgumentCells& args) {
    if (!IsInt(args, 0)) {
        Debug("btnresetコマンドに不正な値が渡されました。");
        return;
    }
    if (ValidIndex(args.Int(0), "btnreset")) Reset(args.Int(0), true);
}

// Skips buttons without a picture. It changes the state only; the picture appears when Draw or
// SetState next paints the button.
void CScriptButtons::CmdBtnOn(const CArgumentCells& args) {
    const int index = args.IntValue(0);
    if (!ValidIndex(index, "btnon")) return;
    const int from = index < 0 ? 0 : index, to = index < 0 ? Count() : index + 1;
    for (int i = from; i < to; ++i)
        if (m_Buttons[size_t(i)].HasPicture()) m_Buttons[size_t(i)].m_cState = kButtonNormal;
}

void CScriptButtons::CmdBtnOff(const CArgumentCells& args) {
    const int index = args.IntValue(0);
    if (!ValidIndex(index, "btnoff")) return;
    m_Host.RedrawSceneLayers();
    Reset(index, false);
}

// Only argument 0 starts the wait. FollowPointer, Press, Click, RightClick and Key do nothing
// until then. Either skip mode is dropped for typing, and other display modes stay as they are.
void CScriptButtons::CmdBtnEnable(const CArgumentCells& args) {
    if (args.IntValue(0) != 0) return;
    m_Words.wait = kWaitButton;
    if (m_Words.displayMode == kDisplaySkipHeld || m_Words.displayMode == kDisplaySkipToggled)
        m_Words.displayMode = kDisplayTyping;
}

void CScriptButtons::CmdBtnDisable() { m_Words.wait = kWaitRunning; }

// A value of -1 turns the right-click answer off, because RightClick takes it as "none set".
void CScriptButtons::CmdRbtn(const CArgumentCells& args) { m_nRightValue = args.IntValue(0); }

// The rectangle covers one cell, not the whole picture, which holds the states one below the
// other. Right and bottom are exclusive: 100 pixels at X = 50 cover 50 to 149. `out` is left alone
// on false.
bool CScriptButtons::ButtonRect(int index, ScreenRect& out) const {
    if (index < 0 || index >= Count() || !At(index).HasPicture()) return false;
    const ScriptButton& b = At(index);
    out = {b.m_nX, b.m_nY, b.m_nX + b.m_Image.m_wWidth, b.m_nY + b.CellHeight()};
    return true;
}

// Where buttons overlap, the lowest index wins. The whole rectangle counts, transparent pixels
// included.
int CScriptButtons::ButtonAt(int x, int y) const {
    for (int i = 0; i < Count(); ++i) {
        ScreenRect r;
        if (At(i).m_cState == kButtonOff || !ButtonRect(i, r)) continue;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
    }
    return -1;
}

void CScriptButtons::DrawCell(const PixelView& target, const ScriptButton& b, int cell, int originX,
                              int originY) const {
    PixelView src = SlotView(b.m_Image, m_Context.mmxAvailable);
    if (!src.pixels || src.bytesPerPixel != 4) return;
    const int h = b.CellHeight();
    const int x = b.m_nX - originX, y = b.m_nY - originY;
    if (b.m_Image.m_cKind == kPicture32)
        BlendAlpha(target, src, x, y, src.width, h, 0, h * cell);
    else
        CopyRect(target, src, x, y, src.width, h, 0, h * cell);
}

void CScriptButtons::SetState(int index, uint8_t state, CDrawRect* dirty) {
    ScriptButton& b = m_Buttons[size_t(index)];
    // An unchanged state costs nothing, so FollowPointer can call this for every button in every
    // frame.
    if (b.m_cState == state) return;
    b.m_cState = state;
    VirtualScreen* display = m_Context.screens.display;
    VirtualScreen* scene = m_Context.screens.scene;
    ScreenRect r;
    if (!display || !scene || !ButtonRect(index, r)) return;
    const PixelView dst = display->View();
    // The scene goes down first; otherwise a blended cell would mix with the previous state still
    // on the display. The state's value then serves as the cell number.
    CopyRect(dst, scene->View(), r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top);
    DrawCell(dst, b, state == kButtonOff ? 0 : state);
    DrawCaption(display, b);
    if (dirty) AddScreenArea(*dirty, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Sets the button under the pointer to hover and the others to normal; with no hit (-1) all usable
// ones become normal. A pressed button stays pressed until the pointer leaves it.
void CScriptButtons::FollowPointer(int x, int y) {
    if (m_Words.wait != kWaitButton) return;
    const int hit = ButtonAt(x, y);
    CUBitBlt dirty;
    for (int i = 0; i < Count(); ++i) {
        const ScriptButton& b = At(i);
        if (b.m_cState == kButtonOff || !b.HasPicture()) continue;
        if (i == hit && b.m_cState == kButtonPressed) continue;  // held down
        SetState(i, i == hit ? kButtonHover : kButtonNormal, &dirty);
    }
}

// Feedback only: the result and the wait are left for Click.
void CScriptButtons::Press(int x, int y) {
    if (m_Words.wait != kWaitButton) return;
    const int hit = ButtonAt(x, y);
    CUBitBlt dirty;
    if (hit >= 0) SetState(hit, kButtonPressed, &dirty);
}

// The result goes into the first variable of the script's list. Without a script or any variable
// it is dropped.
void CScriptButtons::SetResult(int value) {
    if (!m_Context.script) return;
    if (NamedItem* reg = m_Context.script->Variables().Head()) NamedList::SetInt(reg, value);
}

// A miss returns false and the wait goes on. A hit stores the button's index as the result and
// lets the script run again.
bool CScriptButtons::Click(int x, int y) {
    if (m_Words.wait != kWaitButton) return false;
    const int hit = ButtonAt(x, y);
    if (hit < 0) return false;
    {
        // The inner block ends the life of `dirty` before the result is stored and the wait
        // released.
        CUBitBlt dirty;
        SetState(hit, kButtonPressed, &dirty);
    }
    SetResult(hit);
    m_Words.wait = kWaitRunning;
    return true;
}

bool CScriptButtons::RightClick() {
    if (m_Words.wait != kWaitButton || m_nRightValue == -1) return false;
    SetResult(m_nRightValue);
    m_Words.wait = kWaitRunning;
    return true;
}

// Moves the pointer rather than the state; the highlight follows when FollowPointer next runs.
// Buttons that are off or have no picture are stepped over, and the ends wrap: with 0, 2 and 5
// usable, down from 5 goes to 0 and up from 0 goes to 5.
void CScriptButtons::Key(bool up, int x, int y) {
    if (m_Words.wait != kWaitButton) return;
    std::vector<int> usable;
    for (int i = 0; i < Count(); ++i)
        if (At(i).m_cState != kButtonOff && At(i).HasPicture()) usable.push_back(i);
    if (usable.empty()) return;
    const int hit = ButtonAt(x, y);
    const auto at = std::find(usable.begin(), usable.end(), hit);
    // With the pointer on no usable button, both directions start at the first one.
    size_t next = 0;
    if (at != usable.end()) {
        const size_t k = size_t(at - usable.begin());
        next = up ? (k == 0 ? usable.size() - 1 : k - 1) : (k + 1 == usable.size() ? 0 : k + 1);
    }
    ScreenRect r;
    if (ButtonRect(usable[next], r)) m_Host.MovePointer((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Uses the message display's current attributes, so a caption's look can change between draws. The
// position is relative to the button's corner.
void CScriptButtons::DrawCaption(VirtualScreen* screen, const ScriptButton& b) const {
    if (!screen || !b.m_szCaption[0]) return;
    const TextAttributes& a = m_Messages.Attributes();
    const bool smooth = m_Messages.Paint().smooth;
    int x = b.m_nX + b.m_nCaptionX;
    const int y = b.m_nY + b.m_nCaptionY;
    for (const char* p = b.m_szCaption; *p;) {
        const int n = CharBytesAt(p);
        // Without this stop, a length of zero would loop forever.
        if (n <= 0) break;
        DrawGlyph(screen, smooth, x, y, p, n, a.colour, a);
        // A two-byte character takes the full advance, others half: with 24, one of each moves x
        // by 36.
        x += n == 2 ? a.advance : a.advance / 2;
        p += n;
    }
}

bool CScriptButtons::CompositionKeys(CLayerKeys& keys) const {
    keys.Reset(0);
    for (const ScriptButton& b : m_Buttons) {
        uint64_t key = 0;
        ScreenRect area{};
        if (b.m_cState != kButtonOff && b.HasPicture()) {
            if (b.m_cState != kButtonNormal || b.m_szCaption[0]) return false;
            CCompositionKey k;
            k.AddSlot(b.m_Image);
            k.Add(uint64_t(uint16_t(b.m_nX)) | uint64_t(uint16_t(b.m_nY)) << 16);
            key = k.Value();
            area = {b.m_nX, b.m_nY, b.m_nX + b.m_Image.m_wWidth, b.m_nY + b.CellHeight()};
        }
        if (!keys.Add(key, area)) return false;
    }
    return true;
}

void CScriptButtons::Draw(const PixelView& scene) {
    for (ScriptButton& b : m_Buttons) {
        if (b.m_cState == kButtonOff || !b.HasPicture()) continue;
        b.m_cState = kButtonNormal;
        DrawCell(scene, b, 0, m_nOriginX, m_nOriginY);
        if (scene.pixels && m_Context.screens.scene && scene.pixels == m_Context.screens.scene->m_pBits)
            DrawCaption(m_Context.screens.scene, b);
    }
}
