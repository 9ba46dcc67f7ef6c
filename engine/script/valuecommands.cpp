// The value commands max, min, num, str and rand: each leaves its result in reg.
#include <string>

#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"
#include "platform/encoding.h"

namespace {

// Double-byte characters with a single-byte form (the full-width ASCII
// range and the ideographic space) become that form; others stay.
std::string ToSingleByte(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<uint8_t>(text[i]);
        if (IsScriptLead(c) && i + 1 < text.size()) {
            uint16_t code = static_cast<uint16_t>(c << 8 | static_cast<uint8_t>(text[i + 1]));
            uint32_t cp = plat::Cp932CodePoint(code);
            if (cp >= 0xFF01 && cp <= 0xFF5E) out += static_cast<char>(cp - 0xFEE0);
            else if (cp == 0x2212) out += '-';
            else if (cp == 0x3000) out += ' ';
            else out.append(text.substr(i, 2));
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

void CScriptEngine::ExtremeIndex(bool largest) {
    int count = m_Args.Count();
    int best = 0;
    for (int i = 1; i < count; ++i) {
        int32_t v = m_Args.IntValue(i), b = m_Args.IntValue(best);
        if (largest ? v > b : v < b) best = i;
    }
    NamedList::SetInt(Reg(), best);
}

void CScriptEngine::CmdMax() { ExtremeIndex(true); }
void CScriptEngine::CmdMin() { ExtremeIndex(false); }

void CScriptEngine::CmdNum() {
    std::string text = m_Args.type[0] == kTypeString ? m_Args.Str(0) : "\x82\x4F";  // "０"
    if (!text.empty() && IsScriptLead(static_cast<uint8_t>(text[0]))) text = ToSingleByte(text);
    NamedList::SetInt(Reg(), NumberValue(text.c_str()));
}

void CScriptEngine::CmdStr() {
    std::string digits = std::to_string(m_Args.type[0] == kTypeInt ? m_Args.Int(0) : 0);
    std::string text;
    for (char d : digits) {
        if (d == '-') text += "\x81\x7C";  // "－"
        else text += {'\x82', static_cast<char>(0x4F + (d - '0'))};
    }
    NamedList::SetString(Reg(), text);
}

void CScriptEngine::CmdRand() {
    // n must be a positive integer: r modulo n has no meaning otherwise.
    if (m_Args.type[0] != kTypeInt || m_Args.Int(0) <= 0) {
        ScriptMessage(kTitleDebug, "randコマンドの引数が不正です。");
        return;
    }
    NamedList::SetInt(Reg(), static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(m_Args.Int(0))));
}
