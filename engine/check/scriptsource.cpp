/*
 * Splits script bytes into logical lines by running the engine's line reader over them, and keeps
 * what is known only while reading: the physical line, the message boxes and the macro blocks.
 * ReadScriptSource puts a collector in place of the current message boxes, empties it after each
 * line and restores the former one at the end. Reading stops at ::END outside a macro or when the
 * reader has no more lines.
 */
#include "engine/check/scriptsource.h"

#include <cstring>

#include "engine/script/linereader.h"
#include "platform/msgbox.h"

namespace {

// Takes the boxes ReadLine shows, so reading a faulty script is silent and
// each box lands on the line that caused it.
class CBoxCollector final : public plat::IMessageBoxes {
public:
    int Show(std::string_view title, std::string_view text, plat::MsgButtons buttons, plat::MsgIcon) override {
        m_Boxes.push_back(std::string(title) + "\t" + std::string(text));
        // Answers at once, Yes or OK, so the reader carries on without a user.
        return buttons == plat::MsgButtons::YesNo ? plat::kMsgYes : plat::kMsgOk;
    }
    // Moving the vector out leaves it empty, so the next line gets only its own boxes.
    std::vector<std::string> Take() { return std::move(m_Boxes); }

private:
    std::vector<std::string> m_Boxes;
};

// Physical line of `at`, counting on from where the last call stopped.
int LineOf(const uint8_t* at, int& counted, const uint8_t*& countedTo) {
    // Counting resumes where it stopped, so the whole script is scanned once. This needs positions
    // that never go backwards. With two newlines before `at` the result is 3.
    for (; countedTo < at; ++countedTo)
        if (*countedTo == '\n') ++counted;
    return counted + 1;
}

// Whether the physical text of a command line held a quoted string with a
// space or tab, which the reader drops.
bool HasSpacedString(const uint8_t* p, const uint8_t* end) {
    bool quoted = false;
    for (; p < end && *p != '\r' && *p != '\n'; ++p) {
        uint8_t c = *p;
        if (!quoted && c == '#') return false;
        // A double-byte character is skipped whole, since its second byte can equal a backslash.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF)) {
            ++p;
            continue;
        }
        // An escaped character is passed over, so \" does not close the string.
        if (quoted && c == '\\') {
            ++p;
            continue;
        }
        if (c == '"') quoted = !quoted;
        else if (quoted && (c == ' ' || c == '\t')) return true;
    }
    return false;
}

}  // namespace

void ReadScriptSource(const std::vector<uint8_t>& text, ScriptSource& out) {
    out = {};
    CBoxCollector boxes;
    plat::IMessageBoxes* previous = plat::CurrentMessageBoxes();
    plat::SetMessageBoxes(&boxes);
    std::vector<char> buffer(kLineBufferSize);
    ScriptCursor cursor{text.data(), text.data() + text.size()};
    int counted = 0;
    const uint8_t* countedTo = text.data();
    // Points into out.macros. It stays valid because a block is added only while none is open, so
    // the vector cannot grow under it.
    MacroBlock* open = nullptr;
    while (true) {
        SkipCommentLines(cursor);
        // Taken after the comment lines, so the number is that of the line itself.
        const uint8_t* start = cursor.p;
        int physical = LineOf(start, counted, countedTo);
        if (!ReadLine(buffer.data(), cursor, 0)) break;
        SourceLine line;
        line.physical = physical;
        line.text = buffer.data();
        line.boxes = boxes.Take();
        // Two logical lines with the same physical number mean the reader cut one line; it counts
        // as refused only if the previous part has the box with this title.
        if (!out.lines.empty() && out.lines.back().physical == physical)
            for (const std::string& b : out.lines.back().boxes)
                if (b.compare(0, b.find('\t'), "表示文字列が不正です。") == 0) line.afterRefused = true;
        // The original bytes are examined because the reader's output has already lost the spaces.
        const uint8_t* first = start;
        while (first < cursor.end && (*first == ' ' || *first == '\t')) ++first;
        if (first < cursor.end && *first != '/' && *first < 0x80 && *first != '[' && *first != '\\' && *first != '@')
            line.spacedString = HasSpacedString(first, cursor.end);
        if (open) {
            line.inMacro = true;
            if (line.text.compare(0, 5, "^endm") == 0) {
                open->closed = true;
                open = nullptr;
            }
        } else if (line.text.compare(0, 6, "^macro") == 0) {
            // The name starts after the 8 characters of ^macro(" and ends at the next quote or
            // parenthesis: ^macro("m1") gives m1. A shorter line gives an empty name.
            std::string name = line.text.size() > 8 ? line.text.substr(8) : std::string();
            name = name.substr(0, name.find_first_of("\")"));
            out.macros.push_back({name, physical, false});
            open = &out.macros.back();
            line.inMacro = true;
        }
        // Worked out before the line is moved away. Inside a macro ::END is plain body text.
        bool end = !line.inMacro && line.text == "::END";
        out.lines.push_back(std::move(line));
        if (end) break;
    }
    plat::SetMessageBoxes(previous);
}
