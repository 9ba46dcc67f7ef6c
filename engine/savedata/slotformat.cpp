/*
 * Turns a SlotData into the bytes of a slot file and back. EncodeSlot runs the Put functions in
 * file order over one CWordWriter, and CSlotDecoder walks the same order with one CWordReader, so
 * a change of layout has to be made on both sides. Apart from the choices, the lists carry no
 * count and end at a tag, a name or the end of the file. A failed read shows in the reader's Ok,
 * which the loops and the tag checks turn into Damaged.
 */
#include "engine/savedata/slotformat.h"

#include "engine/savedata/words.h"

namespace {

constexpr size_t kName = 32;
constexpr int kMaxStoredChoices = 15;

// Writes the name, the type and then a value whose form depends on the type. A type outside the
// four cases leaves just name and type, and the decoder's Variable reads it back the same way.
void PutVariable(CWordWriter& w, const VarRecord& v) {
    w.Padded(v.name);
    // The cast through uint8_t keeps a negative char from spreading its sign over the whole word;
    // the reader masks with 0xFF to match.
    w.Word(static_cast<uint8_t>(v.type));
    switch (v.type) {
    case kTypeInt:
    case kTypeReal: w.Word(v.word); break;
    case kTypeString: w.Padded(v.text); break;
    case kTypeList:
        // Every element is named after its container's kind: that name is
        // what tells the reader where the elements end.
        for (const VarRecord& e : v.elements) PutVariable(w, e);
        break;
    default: break;
    }
}

void PutHeader(CWordWriter& w, const SlotHeader& h) {
    // Four words, then memo and comment at fixed sizes: both lie in the first 112 bytes (16 + 64 +
    // 32), so DecodeSlotSummary reaches them without touching the texts of variable length.
    w.Word(kSlotInUse);
    w.Word(0);
    w.Word(0);
    w.Word(0);
    w.Fixed(h.memo, 64);
    w.Fixed(h.comment, 32);
    w.Fixed(h.voice, kName);
    w.Fixed(h.file, kName);
    w.Fixed(h.section, kName);
    w.Fixed(h.subLabel, kName);
    w.Word(h.line);
    w.Word(h.readOffset);
    w.Padded(h.message);
    w.Padded(h.statement);
}

// This block has no tag, so its length must not vary: ten single words and three names of eight
// words each make 34.
void PutSceneBlock(CWordWriter& w, const SlotData& s) {
    w.Word(s.sound.musicState);
    w.Word(s.sound.musicHold);
    w.Fixed(s.sound.music, kName);
    w.Word(s.sound.effectState);
    w.Fixed(s.sound.effect, kName);
    w.Word(s.sound.ambientState);
    w.Fixed(s.sound.ambient, kName);
    w.Word(s.colourFilter);
    w.Word(s.window);
    w.Word(s.textMode);
    w.Word(s.displayState);
    w.Word(s.messageWait);
    w.Word(s.pendingPrompt);
}

void PutStack(CWordWriter& w, const std::vector<SlotStackFrame>& stack) {
    w.Tag("STK");
    for (const SlotStackFrame& f : stack) {
        // The frame's name decides which fields follow it, and Stack in the decoder branches on
        // the same names. "top" and other names are stored as a name alone.
        w.Padded(f.name);
        if (f.name == "jsb") {
            w.Padded(f.section);
            w.Word(f.line);
        } else if (f.name == "gsb") {
            w.Padded(f.file);
            w.Padded(f.section);
            w.Word(f.line);
            w.Padded(f.subLabel);
        } else if (f.name == "wh") {
            w.Word(f.line);
        }
    }
}

void PutPicture(CWordWriter& w, const char* tag, const SlotPicture& p, bool cells, bool follow) {
    // An absent picture leaves no trace, not even its tag; the decoder's Picture takes the missing
    // tag as "not present". The cells and follow flags must be the same in both calls, since they
    // set the length of the sub-block.
    if (!p.present) return;
    w.Tag(tag);
    w.Fixed(p.name, kName);
    w.Word(p.x);
    w.Word(p.y);
    if (cells) w.Word(p.cells);
    if (follow) w.Word(p.follow);
}

void PutWindows(CWordWriter& w, const std::vector<SlotWindow>& windows) {
    w.Tag("WND");
    for (const SlotWindow& win : windows) {
        for (int32_t v : win.words) w.Word(v);
        PutPicture(w, "FRM", win.frame, false, false);
        PutPicture(w, "FP", win.pagePrompt, true, true);
        PutPicture(w, "PP", win.linePrompt, true, false);
        // A window that has a button list with nothing in it still writes "BTN" and "EBT", so
        // hasButtons comes back true with an empty list.
        if (!win.hasButtons) continue;
        w.Tag("BTN");
        for (const SlotWindowButton& b : win.buttons) {
            w.Fixed(b.picture, kName);
            w.Fixed(b.action, kName);
            w.Word(b.x);
            w.Word(b.y);
            if (b.caption.empty()) {
                // Ten zero words take the place of the 32-byte caption name (eight words) and its
                // two positions. A button record is thus 112 bytes with or without a caption, and
                // the decoder needs no branch.
                for (int i = 0; i < 10; ++i) w.Word(0);
            } else {
                w.Fixed(b.caption, kName);
                w.Word(b.captionX);
                w.Word(b.captionY);
            }
        }
        w.Tag("EBT");
    }
}

}  // namespace

std::vector<uint8_t> EncodeSlot(const SlotData& s) {
    CWordWriter w;
    PutHeader(w, s.header);
    PutSceneBlock(w, s);
    PutStack(w, s.stack);
    w.Tag("VAR");
    for (const VarRecord& v : s.variables) PutVariable(w, v);
    w.Tag("DEF");
    for (const VarRecord& v : s.constants) PutVariable(w, v);
    w.Tag("SEL");
    // Choices are the one list stored with a count. A slot must hold at most kMaxStoredChoices of
    // them to be accepted by the decoder again.
    w.Word(static_cast<int32_t>(s.choices.size()));
    for (const SlotChoice& c : s.choices) {
        w.Word(c.x);
        w.Word(c.y);
        w.Word(c.width);
        w.Word(c.height);
        w.Padded(c.text);
    }
    PutWindows(w, s.windows);
    w.Tag("SPR");
    for (const SlotSprite& sp : s.sprites) {
        w.Fixed(sp.name, kName);
        for (int32_t v : sp.words) w.Word(v);
    }
    w.Tag("BUF");
    // The name of the overlay fills the place of words 9 to 16, which is why the array is written
    // as 1 to 8, then 17 and 18.
    for (int i = 1; i <= 8; ++i) w.Word(s.buf[i]);
    w.Fixed(s.overlay, kName);
    w.Word(s.buf[17]);
    w.Word(s.buf[18]);
    w.Tag("BTN");
    for (const SlotScriptButton& b : s.buttons) {
        w.Fixed(b.name, kName);
        w.Word(b.x);
        w.Word(b.y);
        w.Padded(b.caption);
        w.Word(b.captionX);
        w.Word(b.captionY);
    }
    // "ANM" gets no content here; the decoder takes it as the end of the button list and then
    // looks for "GG".
    w.Tag("ANM");
    w.Tag("GG");
    for (const auto& g : s.gauges)
        for (int32_t v : g) w.Word(v);
    return std::move(w.Bytes());
}

namespace {

class CSlotDecoder {
public:
    CSlotDecoder(const uint8_t* bytes, size_t size) : r(bytes, size) {}

    // Reads one record at the current position. Depth is 0 for a variable or constant and 1 for an
    // element of a list, so a list inside a list makes the whole slot Damaged.
    bool Variable(VarRecord& v, int depth) {
        v.name = r.Padded();
        v.type = static_cast<char>(r.Word() & 0xFF);
        switch (v.type) {
        case kTypeInt:
        case kTypeReal: v.word = r.Word(); break;
        case kTypeString: v.text = r.Padded(); break;
        case kTypeList:
            // Elements carry their container's kind as name; an element
            // never is a container itself.
            if (depth > 0) return false;
            // With no count in the file, the elements end at the first name that is not a
            // container kind. Three "que" elements followed by "DEF" give three entries, and "DEF"
            // stays unread for Variables.
            while (r.Ok() && IsElementNext()) {
                VarRecord e;
                if (!Variable(e, depth + 1)) return false;
                v.elements.push_back(std::move(e));
            }
            break;
        default: break;
        }
        return r.Ok();
    }

    // Takes the end tag along with the records. The call for the variables eats "DEF" and so
    // leaves the reader on the first constant; the call for the constants eats "SEL" and leaves it
    // on the choice count.
    bool Variables(std::vector<VarRecord>& out, const char* endTag) {
        while (r.Ok() && !r.TakeTag(endTag)) {
            VarRecord v;
            if (!Variable(v, 0)) return false;
            out.push_back(std::move(v));
        }
        return r.Ok();
    }

    bool Picture(const char* tag, SlotPicture& p, bool cells, bool follow) {
        // A missing sub-block is no error: the reader stays where it is and p.present stays false.
        if (!r.TakeTag(tag)) return true;
        p.present = true;
        p.name = r.Fixed(kName);
        p.x = r.Word();
        p.y = r.Word();
        if (cells) p.cells = r.Word();
        if (follow) p.follow = r.Word();
        return r.Ok();
    }

    bool Windows(std::vector<SlotWindow>& out) {
        if (!r.TakeTag("WND")) return false;
        while (r.Ok() && !r.PeekTag("SPR")) {
            SlotWindow win;
            for (int32_t& v : win.words) v = r.Word();
            if (!Picture("FRM", win.frame, false, false) || !Picture("FP", win.pagePrompt, true, true) ||
                !Picture("PP", win.linePrompt, true, false))
                return false;
            if (r.TakeTag("BTN")) {
                win.hasButtons = true;
                // "SPR" ends the list too, so a last window without its "EBT" still reads. It is
                // just peeked at, because the window loop ends on it and the return statement
                // takes it.
                while (r.Ok() && !r.TakeTag("EBT") && !r.PeekTag("SPR")) {
                    SlotWindowButton b;
                    b.picture = r.Fixed(kName);
                    b.action = r.Fixed(kName);
                    b.x = r.Word();
                    b.y = r.Word();
                    b.caption = r.Fixed(kName);
                    b.captionX = r.Word();
                    b.captionY = r.Word();
                    win.buttons.push_back(std::move(b));
                }
            }
            out.push_back(std::move(win));
        }
        return r.TakeTag("SPR");
    }

    SlotDecode Decode(SlotData& s) {
        // A first word that was read but is not 1 means Empty; a file too short to hold even that
        // word is Damaged.
        if (r.Word() != kSlotInUse) return r.Ok() ? SlotDecode::Empty : SlotDecode::Damaged;
        r.Skip(3);
        SlotHeader& h = s.header;
        h.memo = r.Fixed(64);
        h.comment = r.Fixed(32);
        h.voice = r.Fixed(kName);
        h.file = r.Fixed(kName);
        h.section = r.Fixed(kName);
        h.subLabel = r.Fixed(kName);
        h.line = r.Word();
        h.readOffset = r.Word();
        h.message = r.Padded();
        h.statement = r.Padded();
        // Has no result of its own: a read that fails in here is caught by the tag check and the
        // Ok test that follow.
        SceneBlock(s);
        if (!r.TakeTag("STK") || !Stack(s.stack)) return SlotDecode::Damaged;
        if (!Variables(s.variables, "DEF") || !Variables(s.constants, "SEL")) return SlotDecode::Damaged;
        int32_t count = r.Word();
        // CheckSlot does not test the number of choices again, so the table in RestoreSlot relies
        // on this limit.
        if (count < 0 || count > kMaxStoredChoices) return SlotDecode::Damaged;
        for (int i = 0; i < count && r.Ok(); ++i) {
            SlotChoice c;
            c.x = r.Word();
            c.y = r.Word();
            c.width = r.Word();
            c.height = r.Word();
            c.text = r.Padded();
            s.choices.push_back(std::move(c));
        }
        if (!Windows(s.windows)) return SlotDecode::Damaged;
        while (r.Ok() && !r.TakeTag("BUF")) {
            SlotSprite sp;
            sp.name = r.Fixed(kName);
            for (int32_t& v : sp.words) v = r.Word();
            s.sprites.push_back(std::move(sp));
        }
        for (int i = 1; i <= 8; ++i) s.buf[i] = r.Word();
        s.overlay = r.Fixed(kName);
        s.buf[17] = r.Word();
        s.buf[18] = r.Word();
        if (!r.TakeTag("BTN")) return SlotDecode::Damaged;
        while (r.Ok() && !r.TakeTag("ANM")) {
            SlotScriptButton b;
            b.name = r.Fixed(kName);
            b.x = r.Word();
            b.y = r.Word();
            b.caption = r.Padded();
            b.captionX = r.Word();
            b.captionY = r.Word();
            s.buttons.push_back(std::move(b));
        }
        // Words between "ANM" and "GG" belong to no record and are skipped.
        while (r.Ok() && !r.TakeTag("GG")) r.Word();
        // The gauges run to the end of the file at ten 4-byte words each: 80 bytes left are two
        // gauges, 84 bytes are refused. Testing this first means the loop below reads whole
        // records.
        if (!r.Ok() || r.Remaining() % 40 != 0) return SlotDecode::Damaged;
        while (!r.AtEnd()) {
            std::array<int32_t, 10> g;
            for (int32_t& v : g) v = r.Word();
            s.gauges.push_back(g);
        }
        return r.Ok() ? SlotDecode::Ok : SlotDecode::Damaged;
    }

private:
    bool IsElementNext() const {
        for (const char* kind : {"que", "stack", "pool", "array"})
            if (r.PeekTag(kind) || PeekName(kind)) return true;
        return false;
    }
    // Reads the name through a copy of the reader, so r does not move and Variable can read the
    // same name again as the element's own.
    bool PeekName(const char* kind) const {
        // Kinds of five letters and more fill two words.
        CWordReader probe = r;
        return probe.Padded() == kind && probe.Ok();
    }

    void SceneBlock(SlotData& s) {
        s.sound.musicState = r.Word();
        s.sound.musicHold = r.Word();
        s.sound.music = r.Fixed(kName);
        s.sound.effectState = r.Word();
        s.sound.effect = r.Fixed(kName);
        s.sound.ambientState = r.Word();
        s.sound.ambient = r.Fixed(kName);
        s.colourFilter = r.Word();
        s.window = r.Word();
        s.textMode = r.Word();
        s.displayState = r.Word();
        s.messageWait = r.Word();
        s.pendingPrompt = r.Word();
    }

    bool Stack(std::vector<SlotStackFrame>& out) {
        while (r.Ok() && !r.TakeTag("VAR")) {
            SlotStackFrame f;
            f.name = r.Padded();
            if (f.name == "jsb") {
                f.section = r.Padded();
                f.line = r.Word();
            } else if (f.name == "gsb") {
                f.file = r.Padded();
                f.section = r.Padded();
                f.line = r.Word();
                f.subLabel = r.Padded();
            } else if (f.name == "wh") {
                f.line = r.Word();
            }
            out.push_back(std::move(f));
        }
        return r.Ok();
    }

    CWordReader r;
};

}  // namespace

SlotDecode DecodeSlot(const uint8_t* bytes, size_t size, SlotData& slot) {
    // Decoding goes into a local slot that is moved out on Ok, so after Empty or Damaged the
    // caller's slot is as it was.
    SlotData s;
    SlotDecode result = CSlotDecoder(bytes, size).Decode(s);
    if (result == SlotDecode::Ok) slot = std::move(s);
    return result;
}

// Reads just the start of the header, so true says nothing about the rest of the file. The summary
// is changed only on success, and writeTime is left to the caller.
bool DecodeSlotSummary(const uint8_t* bytes, size_t size, SlotSummary& summary) {
    CWordReader r(bytes, size);
    if (r.Word() != kSlotInUse) return false;
    r.Skip(3);
    std::string memo = r.Fixed(64);
    std::string comment = r.Fixed(32);
    if (!r.Ok()) return false;
    summary.memo = std::move(memo);
    // The stored field has 32 bytes, but a comment is held to 31.
    summary.comment = comment.substr(0, 31);
    return true;
}
