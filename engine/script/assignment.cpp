// Assignment lines: "%name op expression" and "$name op value { + value }".
#include <string>

#include "engine/script/expression.h"
#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"
#include "engine/core/warning.h"

namespace {

// A string built by assignment stays within this many bytes.
constexpr size_t kStringMax = 65535;

// Works out the new value and tells through `changed` whether it should be stored. Division or
// remainder by zero and operators not listed here return `a` with `changed` false.
int32_t Apply(int op, int32_t a, int32_t v, bool& changed) {
    changed = true;
    auto u = [](int32_t x) { return static_cast<uint32_t>(x); };
    switch (op) {
    // Sums, differences and products wrap as unsigned numbers: 2147483647 + 1 becomes -2147483648.
    case kOpAddAssign: return static_cast<int32_t>(u(a) + u(v));
    case kOpSubAssign: return static_cast<int32_t>(u(a) - u(v));
    case kOpMulAssign: return static_cast<int32_t>(u(a) * u(v));
    case kOpDivAssign:
        if (v == 0) break;
        // Done in 64 bits because the lowest 32-bit value divided by -1 does not fit in 32; the
        // remainder below needs the same.
        return static_cast<int32_t>(static_cast<int64_t>(a) / v);
    case kOpModAssign:
        if (v == 0) break;
        return static_cast<int32_t>(static_cast<int64_t>(a) % v);
    case kOpPowAssign: return IntegerPower(a, v);
    case kOpAndAssign: return a & v;
    case kOpOrAssign: return a | v;
    case kOpXorAssign: return a ^ v;
    // The old value plays no part: an operand of 5 gives -6.
    case kOpNotAssign: return ~v;
    case kOpAssign: return v;
    default: break;
    }
    changed = false;
    return a;
}

// Appends `piece` without passing `cap` bytes, never cutting a character.
void AppendCapped(std::string& s, std::string_view piece, size_t cap) {
    // A string already at or past the cap has no room, and the subtraction must not go below zero.
    size_t room = s.size() < cap ? cap - s.size() : 0;
    size_t n = 0;
    while (n < piece.size()) {
        // A lead byte takes its second byte along. With 3 bytes of room and two double-byte
        // characters, only the first is appended.
        size_t w = IsScriptLead(static_cast<uint8_t>(piece[n])) && n + 1 < piece.size() ? 2 : 1;
        if (n + w > room) break;
        n += w;
    }
    s.append(piece.substr(0, n));
}

}  // namespace

// Leaves `p` at the right-hand side. The result may be null, which callers test only after reading
// that side.
NamedItem* CScriptEngine::AssignmentTarget(CScriptContext& c, const char*& p, char* op, int& index) const {
    NamedItem* v = FindVariable(c, ScanName(p));
    ReadOperator(p, op);
    index = OperatorIndex(op);
    return v;
}

void CScriptEngine::IntegerAssignment(CScriptContext& c, const char* p) {
    char op[kOperatorSize];
    int index = 0;
    NamedItem* v = AssignmentTarget(c, p, op, index);
    const int32_t value = EvalExpression(p, m_Variables);
    // Comparison operators are refused with a warning; the test relies on their codes being
    // consecutive.
    if (index >= kOpEqual && index <= kOpGreater) {
        ShowWarning("不正なオペレータ【" + std::string(op) + "】が指定されています。");
        return;
    }
    // A missing variable, or one of another type, stays as it is.
    if (!v || v->type != kTypeInt) return;
    bool changed = false;
    int32_t result = Apply(index, v->Int(), value, changed);
    // Skipped after a division by zero, so the variable keeps its value.
    if (changed) NamedList::SetInt(v, result);
}

// Builds the whole right side before touching the target, so a variable can appear in its own
// assignment: with "ab" in $s, $s = $s + "c" stores "abc".
void CScriptEngine::StringAssignment(CScriptContext& c, const char* p) {
    char op[kOperatorSize];
    int index = 0;
    NamedItem* v = AssignmentTarget(c, p, op, index);

    std::string right;
    for (;;) {
        char token[kTokenSize];
        if (*p == '$') {
            ++p;
            // A variable that does not exist adds nothing, and the chain goes on.
            if (const NamedItem* item = FindVariable(c, ScanName(p))) AppendCapped(right, item->Str(), kStringMax);
        } else if (*p == '"') {
            ++p;
            size_t n = ReadQuoted(p, token);
            AppendCapped(right, std::string_view(token, n), kStringMax);
        } else {
            // Anything else is taken as the name of a constant; one that is unknown or not a
            // string adds nothing.
            const NamedItem* item = m_Constants.FindItem(ScanName(p));
            if (item && item->type == kTypeString) AppendCapped(right, item->Str(), kStringMax);
        }
        if (*p != '+') break;
        ++p;
    }
    if (!v || v->type != kTypeString) return;
    // Only plain assignment and appending act on strings; other operators leave the target alone.
    if (index == kOpAssign) {
        NamedList::SetString(v, right);
    } else if (index == kOpAddAssign) {
        std::string joined = v->Str();
        // The cap holds for the joined string: a target of 65530 bytes takes at most 5 more.
        AppendCapped(joined, right, kStringMax);
        NamedList::SetString(v, joined);
    }
}
