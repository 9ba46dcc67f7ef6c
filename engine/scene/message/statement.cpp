#include "engine/scene/message/statement.h"

#include "platform/encoding.h"

namespace {

bool IsLead(char c) { return plat::IsCp932Lead(static_cast<uint8_t>(c)); }
bool IsIntroducer(char c) { return c == '\\' || c == '@'; }
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A variable name after "\s": up to a double-byte character, an escape, a
// name tag bracket or the end. The closing ']' also ends it, so a name tag
// may hold a variable.
size_t VariableNameLength(const char* p) {
    size_t n = 0;
    while (p[n] && !IsLead(p[n]) && !IsIntroducer(p[n]) && p[n] != '[' && p[n] != ']') ++n;
    return n;
}

class Builder {
public:
    Builder(std::string& out, size_t limit) : m_Out(out), m_Limit(limit) {}
    void Append(std::string_view s) {
        const size_t room = m_Limit > m_Out.size() ? m_Limit - m_Out.size() : 0;
        if (s.size() > room) {
            s = s.substr(0, room);
            // Never leave half a double-byte character at the cut.
            size_t keep = 0;
            while (keep < s.size()) {
                const size_t n = IsLead(s[keep]) ? 2 : 1;
                if (keep + n > s.size()) break;
                keep += n;
            }
            s = s.substr(0, keep);
        }
        m_Out.append(s);
    }

private:
    std::string& m_Out;
    size_t m_Limit;
};

bool IsVariableEscape(const char* p) { return IsIntroducer(p[0]) && (p[1] == 's' || p[1] == 'S'); }

// Replaces the "\s" escape at `p` by the variable's value, counting its
// double-byte characters into `count` when given; returns the text after
// the variable name.
const char* Substitute(const char* p, Builder& b, const VariableText& variable, int* count) {
    const size_t n = VariableNameLength(p + 2);
    std::string value;
    if (variable && variable(std::string_view(p + 2, n), value)) {
        b.Append(value);
        for (size_t i = 0; count && i < value.size(); i += IsLead(value[i]) && i + 1 < value.size() ? 2 : 1)
            if (IsLead(value[i]) && i + 1 < value.size()) ++*count;
    }
    return p + 2 + n;
}

// Copies text up to `stop` (exclusive) into `b`, replacing "\s" escapes.
const char* CopySubstituted(const char* p, char stop, Builder& b, const VariableText& variable) {
    while (*p && *p != stop) {
        if (IsVariableEscape(p)) {
            p = Substitute(p, b, variable, nullptr);
            continue;
        }
        const size_t n = IsLead(p[0]) && p[1] ? 2 : 1;
        b.Append(std::string_view(p, n));
        p += n;
    }
    return p;
}

}  // namespace

bool IsEscapeAt(const char* p) { return IsIntroducer(p[0]) && IsAsciiLetterOrDigit(p[1]); }

char EscapeLetter(const char* p) {
    const char c = p[1];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

size_t VoiceCueLength(const char* p) {
    size_t n = 0;
    while (n < kVoiceCueMax && p[n] && !IsLead(p[n]) && p[n] != '[' && !IsIntroducer(p[n])) ++n;
    return n;
}

void PrepareStatement(const char* line, const VariableText& variable, PreparedStatement& out) {
    out = PreparedStatement{};
    Builder b(out.text, kStatementMax);
    const char* p = line ? line : "";
    while (*p) {
        if (IsLead(p[0])) {
            if (!p[1]) break;  // a lead byte cut off at the end
            b.Append(std::string_view(p, 2));
            ++out.charCount;
            p += 2;
            continue;
        }
        if (IsIntroducer(p[0])) {
            if (!IsEscapeAt(p)) {  // a lone introducer means nothing
                ++p;
                continue;
            }
            const char e = EscapeLetter(p);
            if (e == 's') {
                p = Substitute(p, b, variable, &out.charCount);
                continue;
            }
            b.Append(std::string_view(p, 2));
            if (e == 'c') {
                const size_t n = VoiceCueLength(p + 2);
                b.Append(std::string_view(p + 2, n));
                p += 2 + n;
                continue;
            }
            if (e == 'f' || e == 'i') {
                out.ended = true;
                return;
            }
            p += 2;
            continue;
        }
        if (p[0] == '[') {
            std::string name;
            Builder nb(name, kNameMax);
            const char* end = CopySubstituted(p + 1, ']', nb, variable);
            b.Append("[");
            b.Append(name);
            b.Append("]");
            out.name = name;
            out.hasName = true;
            p = *end ? end + 1 : end;
            continue;
        }
        b.Append(std::string_view(p, 1));
        ++p;
    }
}
