// Capturing the running scene into a slot's contents.
#include <cstring>

#include "engine/savedata/slotscene.h"
#include "engine/scene/sceneruntime.h"
#include "engine/script/scriptengine.h"

namespace {

// A null list and a missing item both give an empty text, so callers need not check whether a
// frame carries a list. ItemInt does the same with 0.
std::string ItemText(const NamedList* list, std::string_view name) {
    const NamedItem* i = list ? list->FindItem(name) : nullptr;
    return i ? i->Str() : "";
}
int32_t ItemInt(const NamedList* list, std::string_view name) {
    const NamedItem* i = list ? list->FindItem(name) : nullptr;
    return i ? i->Int() : 0;
}

// Colour bytes packed red first, as the window's and the gauges' words.
int32_t PackColour(uint8_t r, uint8_t g, uint8_t b) {
    // The shifts are done unsigned so that a red of 128 or more may reach the top bit. Red 0x12,
    // green 0x34 and blue 0x56 give 0x12345600; the low byte stays zero.
    return static_cast<int32_t>(uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8);
}

// Describes an image by name and place; no pixels are copied. `present` follows the pixel pointer,
// while the name is taken either way. strnlen bounds the copy for a name that fills its field
// without a final NUL.
SlotPicture Picture(const ImageSlot& image, int x, int y, int cells, int follow) {
    SlotPicture p;
    p.present = image.m_pcPix != nullptr;
    p.name = std::string(image.m_szName, strnlen(image.m_szName, kSlotNameSize));
    p.x = x;
    p.y = y;
    p.cells = cells;
    p.follow = follow;
    return p;
}

// Flattens one message window into numbered words, its frame, two prompt icons and buttons. The
// word numbers are the layout, so moving a value to another index changes what a stored slot
// means.
void CaptureWindow(const MessageWindow& w, SlotWindow& out) {
    auto& v = out.words;
    // Four state bytes share one word, the show byte highest: show 1 with the rest zero gives
    // 0x01000000.
    v[0] = static_cast<int32_t>(uint32_t(w.m_cShow) << 24 | uint32_t(w.m_StateBytes[1]) << 16 |
                                uint32_t(w.m_StateBytes[2]) << 8 | w.m_StateBytes[3]);
    v[1] = w.m_nX;
    v[2] = w.m_nY;
    // Width and height are kept as signed 16-bit values, so a field holding 0xFFFF is stored as
    // -1.
    v[3] = static_cast<int16_t>(w.m_nWidth);
    v[4] = static_cast<int16_t>(w.m_nHeight);
    v[5] = w.m_cSpare;
    v[6] = w.m_nAreaX;
    v[7] = w.m_nAreaY;
    v[8] = w.m_nAreaWidth;
    v[9] = w.m_nAreaHeight;
    v[10] = PackColour(w.m_cAreaRed, w.m_cAreaGreen, w.m_cAreaBlue);
    v[11] = w.m_cAreaOpacity;
    v[12] = w.m_nOriginX;
    v[13] = w.m_nOriginY;
    v[14] = w.m_cLineSpacing;
    v[15] = w.m_cCharSpacing;
    v[16] = w.m_nMaxLines;
    v[17] = w.m_nMaxChars;
    // The frame has no cells and no follow setting, so both are stored as 0; the line prompt below
    // likewise passes 0 for follow.
    out.frame = Picture(w.m_Frame, w.m_nFrameX, w.m_nFrameY, 0, 0);
    const PromptIcon& fp = w.m_PagePrompt;
    out.pagePrompt = Picture(fp.m_Image, fp.m_nX, fp.m_nY, fp.m_cCells, fp.m_nFollow);
    const PromptIcon& pp = w.m_LinePrompt;
    out.linePrompt = Picture(pp.m_Image, pp.m_nX, pp.m_nY, pp.m_cCells, 0);
    out.hasButtons = !w.m_Buttons.empty();
    for (const auto& b : w.m_Buttons) {
        SlotWindowButton sb;
        sb.picture = std::string(b->m_Image.m_szName, strnlen(b->m_Image.m_szName, kSlotNameSize));
        sb.action = std::string(b->m_szAction, strnlen(b->m_szAction, kActionNameSize));
        sb.x = b->m_nX;
        sb.y = b->m_nY;
        // Caption name and position are stored only when a caption image is loaded; otherwise they
        // keep the defaults of SlotWindowButton.
        if (b->m_Caption.m_pcPix) {
            sb.caption = std::string(b->m_Caption.m_szName, strnlen(b->m_Caption.m_szName, kSlotNameSize));
            sb.captionX = b->m_nCaptionX;
            sb.captionY = b->m_nCaptionY;
        }
        out.buttons.push_back(std::move(sb));
    }
}

}  // namespace

// Copies the scene piece by piece into `s`. The lists are appended to, so `s` must be freshly
// constructed, as in SaveSlot. The sound and the player's comment are not set here; SaveSlot adds
// them afterwards.
void CaptureSlot(CScriptEngine& script, CSceneRuntime& scene, SlotData& s) {
    CMessageDisplay& m = scene.Messages();
    SlotHeader& h = s.header;
    h.memo = script.SubTitle();
    h.voice = scene.TextLog().NewestVoice();
    h.file = script.CurrentFile();
    h.section = script.CurrentSection();
    h.subLabel = script.CurrentSubLabel();
    h.line = script.LineNumber();
    h.readOffset = static_cast<int32_t>(m.ReadOffset());
    h.message = m.PageText();
    h.statement = m.Statement().text;

    // May be null; the filter, sprite list and background colour below each check it and fall back
    // to 0 or an empty list.
    CSceneSprites* sprites = scene.Sprites();
    s.colourFilter = sprites ? sprites->FilterMode() : 0;
    s.window = m.Windows().CurrentIndex();
    s.textMode = scene.TextMode();
    s.displayState = scene.DisplayMode();
    s.messageWait = static_cast<int32_t>(scene.SceneWait());
    // Keeps only the five wait flags that stand for a prompt or a choice. messageWait above holds
    // the full set, so any other flag appears there alone.
    s.pendingPrompt = static_cast<int32_t>(scene.SceneWait() & (kWaitClickPause | kWaitLinePrompt | kWaitPagePrompt |
                                                                 kWaitSelection | kWaitButton));

    for (const NamedItem* f = script.CallStack().Head(); f; f = f->next) {
        SlotStackFrame frame;
        frame.name = f->Name();
        const NamedList* l = f->type == kTypeList ? f->List() : nullptr;
        // Frames named jsb and gsb carry file, section, line and sub-label in a list. Any other
        // frame has a single integer, stored as its line. The order from the head of the stack is
        // kept.
        if (frame.name == "jsb" || frame.name == "gsb") {
            frame.file = ItemText(l, "file");
            frame.section = ItemText(l, "section");
            frame.line = ItemInt(l, "line");
            frame.subLabel = ItemText(l, "sublabel");
        } else {
            frame.line = f->Int();
        }
        s.stack.push_back(std::move(frame));
    }
    s.variables = RecordsOf(script.Variables());
    s.constants = RecordsOf(script.Constants());

    const CSelection& sel = scene.Choices().Selection();
    for (int i = 0; i < sel.Count(); ++i) {
        const Choice& c = sel.At(i);
        s.choices.push_back({c.m_nX, c.m_nY, c.m_nWidth, c.m_nHeight, c.m_szText});
    }
    for (int i = 0; i < m.Windows().Count(); ++i) {
        SlotWindow w;
        CaptureWindow(*m.Windows().Window(i), w);
        s.windows.push_back(std::move(w));
    }
    // Hidden sprites get an entry too, so a sprite's position in the saved list stays its index in
    // the scene.
    for (int i = 0; sprites && i < sprites->Count(); ++i) {
        const SceneSprite& sp = sprites->Sprite(i);
        SlotSprite out;
        // Name, position and cell values are stored only for a shown sprite; layer, blend, anchor
        // and sequence number are stored in either case.
        if (sp.Shown()) {
            out.name = std::string(sp.m_Slot.m_szName, strnlen(sp.m_Slot.m_szName, kSlotNameSize));
            out.words[0] = sp.m_sX;
            out.words[1] = sp.m_sY;
            out.words[2] = sp.m_cCellsMinusOne;
            out.words[3] = sp.m_cCell;
        }
        out.words[4] = sp.m_cLayer;
        out.words[5] = sp.m_cBlend;
        out.words[6] = sp.m_cAnchor;
        out.words[7] = sp.m_Slot.m_wSeqNo;
        s.sprites.push_back(std::move(out));
    }

    // Without a composer, entries 1 and 2 keep the values SlotData gave them.
    if (CSceneComposer* c = scene.Composer()) {
        s.buf[1] = c->Filter().State();
        s.buf[2] = c->Filter().Variant();
    }
    s.buf[3] = sprites ? static_cast<int32_t>(sprites->BackgroundColour()) : 0;
    s.buf[4] = m.Attributes().readMarking;
    CSceneChoices& choices = scene.Choices();
    s.buf[5] = choices.Buttons().RightValue();
    s.buf[6] = scene.Weather().State();
    s.buf[7] = scene.Weather().Kind();
    s.buf[8] = scene.Overlay().State();
    // The name is kept only while the overlay state is nonzero; the drift values below are stored
    // regardless.
    s.overlay = scene.Overlay().State() != 0 ? scene.Overlay().Name() : "";
    s.buf[17] = scene.Overlay().DriftX();
    s.buf[18] = scene.Overlay().DriftY();

    const CScriptButtons& buttons = choices.Buttons();
    for (int i = 0; i < buttons.Count(); ++i) {
        const ScriptButton& b = buttons.At(i);
        SlotScriptButton out;
        // Without loaded pixels the button keeps an empty name and default position, but its entry
        // is still added, so the indexes match the scene's.
        if (b.m_Image.m_pcPix) {
            out.name = std::string(b.m_Image.m_szName, strnlen(b.m_Image.m_szName, kSlotNameSize));
            out.x = b.m_nX;
            out.y = b.m_nY;
        }
        out.caption = b.m_szCaption;
        // The caption position depends on the image name, not on the caption: a button with
        // caption text alone stores the text but leaves the position at its default.
        if (out.name.size()) {
            out.captionX = b.m_nCaptionX;
            out.captionY = b.m_nCaptionY;
        }
        s.buttons.push_back(std::move(out));
    }
    const CGauges& gauges = choices.Gauges();
    for (int i = 0; i < gauges.Count(); ++i) {
        const Gauge& g = gauges.At(i);
        // The values are matched to the record by order alone: colour, place, size, opacity,
        // shown, direction, maximum, value. Swapping two integers would still compile and store
        // them in the wrong fields.
        s.gauges.push_back({PackColour(g.m_cRed, g.m_cGreen, g.m_cBlue), g.m_nX, g.m_nY,
                            static_cast<int16_t>(g.m_nWidth), static_cast<int16_t>(g.m_nHeight), g.m_cOpacity,
                            g.m_cShown, g.m_nDirection, g.m_nMax, g.m_nValue});
    }
}
