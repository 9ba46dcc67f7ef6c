/*
 * Parses the two structured command-line arguments, a play sequence and a placed part, into plain
 * structs. Both parsers cut the text at its separators and pass each numeric piece to one
 * range-checked helper, so empty pieces, trailing characters and out-of-range values are refused
 * alike. The narrowing casts rely on those ranges.
 */
#include "tools/imgtool/sequences.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool ParseNumber(const std::string& text, long low, long high, long& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an old value would look like a
    // failure.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace

bool ParseSequence(const std::string& text, PictureSequence& out, std::string& error) {
    out = PictureSequence{};
    std::string list = text;
    size_t colon = text.find(':');
    if (colon != std::string::npos) {
        std::string mode = text.substr(0, colon);
        long v = 0;
        if (mode == "loop") v = 0;
        else if (mode == "blink") v = 1;
        else if (mode == "voice") v = 2;
        else if (!ParseNumber(mode, 0, 255, v)) {
            error = "bad play mode '" + mode + "' in --seq " + text + " (a number 0-255, loop, blink or voice)";
            return false;
        }
        out.mode = uint8_t(v);
        list = text.substr(colon + 1);
    }
    size_t at = 0;
    // The `<=` lets an empty last item be seen: "3," leaves `at` equal to the size, and the empty
    // item is refused. An empty list fails the same way.
    while (at <= list.size()) {
        size_t comma = list.find(',', at);
        std::string item = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        long f = 0;
        if (!ParseNumber(item, 0, 65535, f)) {
            error = "bad frame index '" + item + "' in --seq " + text;
            return false;
        }
        out.frames.push_back(uint16_t(f));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return true;
}

bool ParsePart(const std::string& text, PartArgument& out, std::string& error) {
    size_t c1 = text.find(':');
    // A missing colon is carried along as npos, since searching from npos + 1 would wrap to the
    // start. For "2:10,-4:a.png", c1 is 1, comma 4 and c2 7; the file is all that follows c2,
    // further colons included.
    size_t c2 = c1 == std::string::npos ? c1 : text.find(':', c1 + 1);
    size_t comma = c2 == std::string::npos ? c2 : text.find(',', c1 + 1);
    long group = 0, x = 0, y = 0;
    if (c2 == std::string::npos || comma == std::string::npos || comma > c2 ||
        !ParseNumber(text.substr(0, c1), 0, 255, group) ||
        !ParseNumber(text.substr(c1 + 1, comma - c1 - 1), -1000000, 1000000, x) ||
        !ParseNumber(text.substr(comma + 1, c2 - comma - 1), -1000000, 1000000, y) || c2 + 1 >= text.size()) {
        error = "bad --part " + text + " (expected GROUP:X,Y:FILE.png)";
        return false;
    }
    out.group = int(group);
    out.x = int(x);
    out.y = int(y);
    out.file = text.substr(c2 + 1);
    return true;
}
