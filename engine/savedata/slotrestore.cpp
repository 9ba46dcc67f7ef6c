// Checking a decoded slot against the scene and putting it back.
#include <algorithm>
#include <cstring>

#include "engine/savedata/slotscene.h"
#include "engine/core/settings.h"
#include "engine/scene/sceneruntime.h"
#include "engine/script/scriptengine.h"

namespace {

// Cuts a long name so that a NUL always remains: with a size of 32, at most 31 bytes are copied.
// The rest of the buffer is zeroed, so nothing of an earlier name is left. The size must be at
// least 1.
void CopyName(char* dst, size_t size, const std::string& name) {
    std::memset(dst, 0, size);
    std::memcpy(dst, name.data(), std::min(name.size(), size - 1));
}

// Both ends count as inside.
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Rebuilds the call stack from the frames in file order. Calls become lists with named entries,
// while other frames become a plain integer, which is the line for "wh" and 0 otherwise.
void RestoreStack(NamedList& stack, const std::vector<SlotStackFrame>& frames) {
    stack.ClearList();
    for (const SlotStackFrame& f : frames) {
        if (f.name == "jsb" || f.name == "gsb") {
            NamedItem* item = stack.AddList(f.name);
            // A frame whose list could not be added is skipped, and the frames after it are still
            // restored.
            if (!item) continue;
            NamedList& l = *item->List();
            if (f.name == "gsb") l.AddString("file", f.file);
            l.AddString("section", f.section);
            l.AddInt("line", f.line);
            if (f.name == "gsb") l.AddString("sublabel", f.subLabel);
        } else {
            stack.AddInt(f.name, f.name == "wh" ? f.line : 0);
        }
    }
    // The bottom frame is what every jump cuts back to.
    if (!stack.FindItem("top")) stack.AddInt("top", 0);
}

void RestorePrompt(CPictureLoader& loader, PromptIcon& icon, const SlotPicture& p) {
    // Freeing the icon matters as much as loading one: otherwise a prompt of the scene before the
    // load would stay in the window.
    if (!p.present || p.name.empty()) {
        FreePromptIcon(icon);
        return;
    }
    LoadPromptIcon(loader, icon, p.name);
    icon.m_nX = static_cast<int16_t>(p.x);
    icon.m_nY = static_cast<int16_t>(p.y);
    icon.m_cCells = static_cast<int8_t>(p.cells);
    icon.m_nFollow = p.follow;
    // The cell is not in the file; the prompt starts again from its first one.
    icon.m_cCell = 0;
}

// Puts one window record back: its 18 words, then the pictures, then the buttons. Coordinates and
// sizes are narrowed by casts, so a value outside the 16-bit range would wrap. CheckSlot does not
// look at these words.
void RestoreWindow(CPictureLoader& loader, MessageWindow& w, const SlotWindow& s, int opacity) {
    const auto& v = s.words;
    // Word 0 packs four bytes, highest first: 0x01020304 gives 1, 2, 3, 4 in m_StateBytes, and
    // m_cShow repeats the first of them.
    const uint32_t state = static_cast<uint32_t>(v[0]);
    w.m_cShow = static_cast<uint8_t>(state >> 24);
    w.m_StateBytes[0] = w.m_cShow;
    w.m_StateBytes[1] = static_cast<uint8_t>(state >> 16);
    w.m_StateBytes[2] = static_cast<uint8_t>(state >> 8);
    w.m_StateBytes[3] = static_cast<uint8_t>(state);
    w.m_nX = static_cast<int16_t>(v[1]);
    w.m_nY = static_cast<int16_t>(v[2]);
    w.m_nWidth = static_cast<uint16_t>(v[3]);
    w.m_nHeight = static_cast<uint16_t>(v[4]);
    w.m_cSpare = static_cast<int8_t>(v[5]);
    w.m_nAreaX = static_cast<int16_t>(v[6]);
    w.m_nAreaY = static_cast<int16_t>(v[7]);
    w.m_nAreaWidth = static_cast<int16_t>(v[8]);
    w.m_nAreaHeight = static_cast<int16_t>(v[9]);
    // Red is in the top byte, so 0xFF804000 gives 255, 128 and 64. The lowest byte is not used,
    // nor is word 11.
    const uint32_t colour = static_cast<uint32_t>(v[10]);
    w.m_cAreaRed = static_cast<uint8_t>(colour >> 24);
    w.m_cAreaGreen = static_cast<uint8_t>(colour >> 16);
    w.m_cAreaBlue = static_cast<uint8_t>(colour >> 8);
    // The opacity is the player's current setting, whatever the file says.
    w.m_cAreaOpacity = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
    w.m_nOriginX = static_cast<int16_t>(v[12]);
    w.m_nOriginY = static_cast<int16_t>(v[13]);
    w.m_cLineSpacing = static_cast<int8_t>(v[14]);
    w.m_cCharSpacing = static_cast<int8_t>(v[15]);
    w.m_nMaxLines = static_cast<uint8_t>(v[16]);
    w.m_nMaxChars = static_cast<uint8_t>(v[17]);
    w.HomeCursor();

    if (s.frame.present && !s.frame.name.empty()) {
        LoadImageSlot(loader, w.m_Frame, s.frame.name, 0, nullptr, false);
        w.m_nFrameX = static_cast<int16_t>(s.frame.x);
        w.m_nFrameY = static_cast<int16_t>(s.frame.y);
    } else {
        // Without a stored frame, the one loaded before has to go.
        FreeImageSlot(w.m_Frame);
    }
    RestorePrompt(loader, w.m_PagePrompt, s.pagePrompt);
    RestorePrompt(loader, w.m_LinePrompt, s.linePrompt);
    w.m_Buttons.clear();
    for (const SlotWindowButton& b : s.buttons) {
        // A button without a picture still goes into the list, with nothing filled in, so the
        // buttons after it keep their index.
        auto button = std::make_unique<WindowButton>();
        if (!b.picture.empty()) {
            LoadImageSlot(loader, button->m_Image, b.picture, 0, nullptr, false);
            CopyName(button->m_szAction, kActionNameSize, b.action);
            button->m_nX = static_cast<int16_t>(b.x);
            button->m_nY = static_cast<int16_t>(b.y);
            if (!b.caption.empty()) {
                LoadImageSlot(loader, button->m_Caption, b.caption, 0, nullptr, false);
                button->m_nCaptionX = static_cast<int16_t>(b.captionX);
                button->m_nCaptionY = static_cast<int16_t>(b.captionY);
            }
        }
        w.m_Buttons.push_back(std::move(button));
    }
}

// Brings the distortion, the weather and the overlay into their saved state. For weather and
// overlay, 0 resets, 1 starts, and any other value stops the effect if it is running.
void RestoreEffects(CSceneRuntime& scene, const SlotData& s) {
    if (CSceneComposer* c = scene.Composer()) c->Filter().Restore(s.buf[1], s.buf[2]);
    CWeather& weather = scene.Weather();
    switch (s.buf[6]) {
    case 0: weather.Reset(); break;
    // The kind from the file is clamped here because CheckSlot leaves buf[7] unchecked.
    case 1: weather.Start(ClampWeatherKind(s.buf[7])); break;
    default:
        if (weather.State() == kWeatherOn) weather.Stop();
        break;
    }
    COverlay& overlay = scene.Overlay();
    switch (s.buf[8]) {
    case 0: overlay.Reset(); break;
    case 1:
        // Starting an overlay needs the picture loader; without one the overlay is left as it is.
        if (scene.Context().pictures) overlay.Start(*scene.Context().pictures, s.overlay);
        break;
    default:
        if (overlay.State() == kOverlayOn) overlay.Stop();
        break;
    }
    // The drift is set last, so the saved values stand whatever Reset, Start or Stop did before.
    overlay.SetDrift(s.buf[17], s.buf[18]);
}

}  // namespace

// Returns the first reason why the slot does not fit, or an empty string. It has to run before
// RestoreSlot, which uses the slot's counts as indexes into the scene's tables without testing
// them again.
std::string CheckSlot(const CScriptEngine& script, CSceneRuntime& scene, const SlotData& s) {
    CMessageDisplay& m = scene.Messages();
    CSceneSprites* sprites = scene.Sprites();
    CSceneChoices& choices = scene.Choices();
    // Loading fills the tables the game's start-up made; it never grows them.
    if (static_cast<int>(s.windows.size()) > m.Windows().Count()) return "more windows than the game has";
    // A scene without sprites counts as a table of size 0, so a slot with any sprite is refused.
    if (static_cast<int>(s.sprites.size()) > (sprites ? sprites->Count() : 0)) return "more sprites than the game has";
    if (static_cast<int>(s.buttons.size()) > choices.Buttons().Count()) return "more buttons than the game has";
    if (static_cast<int>(s.gauges.size()) > choices.Gauges().Count()) return "more gauges than the game has";
    // With three windows, -1 to 2 pass; -1 is allowed although it is no index into the table.
    if (!InRange(s.window, -1, m.Windows().Count() - 1)) return "current window out of range";
    if (!InRange(s.colourFilter, 0, 8)) return "colour filter out of range";
    if (!InRange(s.buf[1], 0, 3) || !InRange(s.buf[2], 0, 1)) return "screen distortion out of range";
    // The text needs room for its NUL, so a length equal to the buffer size is already too long.
    // CopyName would otherwise cut it without notice. The same holds for the button captions
    // below.
    for (const SlotChoice& c : s.choices)
        if (c.text.size() >= kChoiceTextSize) return "choice text too long";
    for (const SlotSprite& sp : s.sprites)
        if (!InRange(sp.words[4], 0, 3) || !InRange(sp.words[5], 0, 3) || !InRange(sp.words[6], 0, 2))
            return "sprite layer, blend or anchor out of range";
    for (const SlotScriptButton& b : s.buttons)
        if (b.caption.size() >= kCaptionSize) return "button caption too long";
    // RestorePosition is given this file name later, when the old scene has already been reset, so
    // a missing script must be found here.
    if (s.header.file.empty() || !script.ScriptExists(s.header.file)) return "script file missing";
    return {};
}

// Applies the slot in a fixed order: reset, script state, choices, windows, sprites, effects,
// buttons and gauges, then the text and the fade. It reports no errors, so whatever can be refused
// must have been refused by CheckSlot.
void RestoreSlot(CScriptEngine& script, CSceneRuntime& scene, const CSettings& settings, const SlotData& s,
                 bool quick) {
    CMessageDisplay& m = scene.Messages();
    CSceneSprites* sprites = scene.Sprites();
    CSceneChoices& choices = scene.Choices();
    // May be null: then the windows are skipped and the script buttons end up without pictures.
    CPictureLoader* loader = scene.Context().pictures;
    const SlotHeader& h = s.header;

    // Nothing of the running scene goes on: no effect in the queue, no
    // marker, the screens black until the loaded scene is composed.
    m.Reset();
    if (CSceneComposer* c = scene.Composer()) c->Reset();
    script.SetSubTitle(h.memo);
    // The filter first: the pictures loaded below take it.
    if (sprites) sprites->SetFilterMode(s.colourFilter);
    m.Windows().SetCurrent(s.window);
    scene.SetTextMode(s.textMode);

    script.RestorePosition(h.file, h.section, h.subLabel, h.line);
    RestoreStack(script.CallStack(), s.stack);
    // The lists are cleared first, so variables of the running game that the slot does not hold
    // are gone after the load.
    script.Variables().ClearList();
    AddRecords(script.Variables(), s.variables);
    script.Constants().ClearList();
    AddRecords(script.Constants(), s.constants);

    Choice table[kMaxChoices];
    for (size_t i = 0; i < s.choices.size(); ++i) {
        const SlotChoice& c = s.choices[i];
        table[i].m_nX = static_cast<int16_t>(c.x);
        table[i].m_nY = static_cast<int16_t>(c.y);
        table[i].m_nWidth = static_cast<uint16_t>(c.width);
        table[i].m_nHeight = static_cast<uint16_t>(c.height);
        CopyName(table[i].m_szText, kChoiceTextSize, c.text);
    }
    // Runs with a count of 0 as well when the slot has no choices.
    choices.Selection().Restore(table, static_cast<int>(s.choices.size()));

    const int opacity = settings.Current().windowOpacity;
    for (size_t i = 0; loader && i < s.windows.size(); ++i)
        RestoreWindow(*loader, *m.Windows().Window(static_cast<int>(i)), s.windows[i], opacity);

    for (size_t i = 0; sprites && i < s.sprites.size(); ++i) {
        const SlotSprite& r = s.sprites[i];
        const int index = static_cast<int>(i);
        if (!r.name.empty()) sprites->LoadPicture(index, r.name, kRequestBackground);
        else sprites->Sprite(index).m_Slot.m_szName[0] = '\0';
        // The fields are written after LoadPicture, so the values from the file, the sequence
        // number included, stand whatever the load has set.
        SceneSprite& sp = sprites->Sprite(index);
        sp.m_sX = static_cast<int16_t>(r.words[0]);
        sp.m_sY = static_cast<int16_t>(r.words[1]);
        sp.m_cCellsMinusOne = static_cast<int8_t>(r.words[2]);
        sp.m_cCell = static_cast<int8_t>(r.words[3]);
        sp.m_cLayer = static_cast<uint8_t>(r.words[4]);
        sp.m_cBlend = static_cast<uint8_t>(r.words[5]);
        sp.m_cAnchor = static_cast<uint8_t>(r.words[6]);
        sp.m_Slot.m_wSeqNo = static_cast<uint16_t>(r.words[7]);
    }

    if (sprites) sprites->SetBackgroundColour(static_cast<uint32_t>(s.buf[3]));
    m.Attributes().readMarking = s.buf[4] != 0;
    choices.Buttons().SetRightValue(s.buf[5]);
    RestoreEffects(scene, s);

    CScriptButtons& buttons = choices.Buttons();
    for (size_t i = 0; i < s.buttons.size(); ++i) {
        const SlotScriptButton& r = s.buttons[i];
        ScriptButton& b = buttons.At(static_cast<int>(i));
        if (!r.name.empty() && loader) LoadImageSlot(*loader, b.m_Image, r.name, kRequestButton, nullptr, false);
        else FreeImageSlot(b.m_Image);
        b.m_nX = static_cast<int16_t>(r.x);
        b.m_nY = static_cast<int16_t>(r.y);
        CopyName(b.m_szCaption, kCaptionSize, r.caption);
        b.m_nCaptionX = static_cast<int16_t>(r.captionX);
        b.m_nCaptionY = static_cast<int16_t>(r.captionY);
        // Without a picture a button is left out of hit tests and drawing.
        b.m_cState = b.HasPicture() ? kButtonNormal : kButtonOff;
    }
    CGauges& gauges = choices.Gauges();
    for (size_t i = 0; i < s.gauges.size(); ++i) {
        const auto& r = s.gauges[i];
        Gauge& g = gauges.At(static_cast<int>(i));
        // Packed like the window's area colour: 0x10203000 gives red 16, green 32 and blue 48, and
        // the lowest byte is unused.
        const uint32_t colour = static_cast<uint32_t>(r[0]);
        g.m_cRed = static_cast<uint8_t>(colour >> 24);
        g.m_cGreen = static_cast<uint8_t>(colour >> 16);
        g.m_cBlue = static_cast<uint8_t>(colour >> 8);
        g.m_nX = static_cast<int16_t>(r[1]);
        g.m_nY = static_cast<int16_t>(r[2]);
        g.m_nWidth = static_cast<uint16_t>(r[3]);
        g.m_nHeight = static_cast<uint16_t>(r[4]);
        g.m_cOpacity = static_cast<int8_t>(r[5]);
        g.m_cShown = static_cast<uint8_t>(r[6]);
        g.m_nDirection = static_cast<int16_t>(r[7]);
        g.m_nMax = static_cast<uint16_t>(r[8]);
        g.m_nValue = static_cast<uint16_t>(r[9]);
    }

    // The message is on the page again, typed as far as it was.
    const uint32_t prompt = static_cast<uint32_t>(s.pendingPrompt);
    // Only these waits can be resumed; any other value becomes kWaitRunning. A wait for a
    // selection also needs stored choices, since without them there would be nothing to pick and
    // the wait could not end.
    const bool known = prompt == kWaitClickPause || prompt == kWaitLinePrompt || prompt == kWaitPagePrompt ||
                       (prompt == kWaitSelection && !s.choices.empty()) || prompt == kWaitButton;
    const uint32_t wait = known ? prompt : kWaitRunning;
    // A negative offset becomes 0 before the cast, which would otherwise turn -1 into a huge size.
    // IsLineRead is asked now because RestorePosition has set the loaded position.
    m.RestoreText(h.message, h.statement, static_cast<size_t>(std::max(h.readOffset, 0)), wait == kWaitLinePrompt,
                  script.IsLineRead());

    CTextLog& log = scene.TextLog();
    log.Clear();
    // The log restarts with one entry for the text on the page. In text mode 2 that is the whole
    // statement, otherwise the message; an empty text leaves the log empty.
    const std::string& entry = s.textMode == 2 ? h.statement : h.message;
    if (!entry.empty()) log.Record(entry, s.textMode, h.voice);
    // The next automatic advance counts from the load, as for a text of
    // the message's length.
    scene.ArmAutoModeAfterLoad(static_cast<int>(h.message.size() / 2));

    // The loaded scene fades in and then waits where the game was saved.
    scene.SetSceneWait(kWaitRunning);
    scene.SetDisplayMode(kDisplayTyping);
    // The composer gets the wait along with the fade. Without a composer there is no fade, so the
    // wait is set directly.
    if (CSceneComposer* c = scene.Composer()) c->StartLoadFade(s.displayState, wait, quick);
    else scene.SetSceneWait(wait);
    gauges.RedrawShown(true);
}
