/*
 * Turns the text of an input script into a list of events ordered by time. ParseInputScript takes
 * it line by line, cuts off comments, splits the line with Words and checks each argument before
 * it appends an event. Rest goes back to the uncut line where a string must keep its inner blanks.
 * The first bad line ends the parse with a message, and events already appended then stay in the
 * vector unsorted.
 */
#include "platform/headless/inputscript.h"

#include <algorithm>
#include <charconv>

#include "platform/input.h"

namespace plat {
namespace {

struct Name {
    const char* name;
    int key;
};
constexpr Name kNames[] = {
    {"enter", kKeyEnter}, {"space", kKeySpace},     {"up", kKeyUp},         {"down", kKeyDown},
    {"left", kKeyLeft},   {"right", kKeyRight},     {"shift", kKeyShiftL},  {"ctrl", kKeyCtrl},
    {"pageup", kKeyPageUp}, {"pagedown", kKeyPageDown}, {"home", kKeyHome}, {"end", kKeyEnd},
    {"z", kKeyZ},         {"x", kKeyX},             {"c", kKeyC},           {"v", kKeyV},
    {"escape", kKeyEscape}, {"backspace", kKeyBackspace}, {"delete", kKeyDelete}, {"tab", kKeyTab},
    {"lbutton", kButtonLeft}, {"rbutton", kButtonRight},
};

// The words are views into the line, so they are valid only as long as the script text is.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The rest of the line after its first `words` words, without the blanks
// around it.
std::string_view Rest(std::string_view line, size_t words) {
    // With words = 2, "100 text  a  b " gives "a  b": the two blanks inside stay, those at the
    // ends go.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t i = 0;
    for (size_t w = 0; w < words; ++w) {
        while (i < line.size() && blank(line[i])) ++i;
        while (i < line.size() && !blank(line[i])) ++i;
    }
    while (i < line.size() && blank(line[i])) ++i;
    size_t j = line.size();
    while (j > i && blank(line[j - 1])) --j;
    return line.substr(i, j - i);
}

bool Number(std::string_view s, long long& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be a number: "12x" stops early and fails, and so does a value too large
    // for long long. A leading minus is accepted, so callers check the range.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// The match is exact, so names must be in lower case.
int KeyFromName(std::string_view name) {
    for (const Name& n : kNames)
        if (name == n.name) return n.key;
    return -1;
}

bool ParseInputScript(std::string_view text, std::vector<InputEvent>& events, std::string& error) {
    size_t lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack a newline; end then equals the text size, which is also what ends
        // the loop below.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // The comment is cut before the line is split, so a '#' also ends the string of text or
        // compose.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        long long ms;
        // The upper bound is the largest uint32_t, so the cast below loses nothing.
        if (!Number(w[0], ms) || ms < 0 || ms > 0xFFFFFFFFLL) return fail("expected a time in milliseconds");
        if (w.size() < 2) return fail("expected an action");
        InputEvent e;
        e.timeMs = static_cast<uint32_t>(ms);
        std::string_view act = w[1];
        if (act == "down" || act == "up" || act == "press") {
            if (w.size() != 3) return fail("expected one key");
            int key = KeyFromName(w[2]);
            if (key < 0) return fail("unknown key");
            e.key = key;
            e.kind = act == "up" ? InputEvent::Up : InputEvent::Down;
            events.push_back(e);
            // The same event is reused for the release: "100 press z" gives a down at 100 and an
            // up at 140.
            if (act == "press") {
                e.kind = InputEvent::Up;
                e.timeMs += 40;
                events.push_back(e);
            }
        } else if (act == "move") {
            long long x, y;
            // The limits also make sure that both values fit an int.
            if (w.size() != 4 || !Number(w[2], x) || !Number(w[3], y) || x < -100000 || x > 100000 ||
                y < -100000 || y > 100000)
                return fail("expected move X Y");
            e.kind = InputEvent::Move;
            e.x = static_cast<int>(x);
            e.y = static_cast<int>(y);
            events.push_back(e);
        } else if (act == "wheel") {
            long long n;
            if (w.size() != 3 || !Number(w[2], n) || n < -1000 || n > 1000) return fail("expected wheel N");
            e.kind = InputEvent::Wheel;
            e.wheel = static_cast<int>(n);
            events.push_back(e);
        } else if (act == "text" || act == "compose") {
            e.kind = act == "text" ? InputEvent::Text : InputEvent::Compose;
            e.text = std::string(Rest(line, 2));
            // An empty string is refused for text only; for compose it has a meaning.
            if (e.kind == InputEvent::Text && e.text.empty()) return fail("expected text STRING");
            events.push_back(e);
        } else if (act == "close") {
            if (w.size() != 2) return fail("close takes no argument");
            e.kind = InputEvent::Close;
            events.push_back(e);
        } else {
            return fail("unknown action");
        }
        if (end == text.size()) break;
    }
    // A press adds its release ahead of later lines, so "100 press z" followed by "120 down x" is
    // out of order until sorted. The stable sort keeps script order for equal times, so a down and
    // an up at the same millisecond do not swap.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.timeMs < b.timeMs; });
    return true;
}

}  // namespace plat
