/*
 * Evaluates integer expressions and single comparisons straight from the line's text, without
 * building a tree. One cursor p is passed by reference through every level and each reader leaves
 * it behind what it consumed. Expression calls Term, Term calls Factor, and Factor returns to
 * Expression for a parenthesis, with depth counting the nesting. EvalCondition stands apart from
 * that chain: each of its sides is one variable or literal, so arithmetic is not possible inside a
 * condition.
 */
#include "engine/script/expression.h"

#include <cstring>
#include <string_view>

#include "engine/script/namedlist.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"

namespace {

// Parentheses nest at most this deep; a deeper '(' reads as a malformed
// factor, so a line of 65,535 '(' cannot exhaust the stack.
constexpr int kMaxDepth = 200;

// Keeps the low 32 bits, so overflow wraps around: 2147483647 + 1 becomes -2147483648. Callers
// compute in 64 bits, where no sum, difference or product of two 32-bit values overflows.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

void ZeroDivide() { ScriptMessage(kTitleZeroDivide, "式の記述に誤りがあります。正しい値は返りません。"); }

int32_t Expression(const char*& p, const NamedList& vars, int depth);

int32_t Factor(const char*& p, const NamedList& vars, int depth) {
    char c = *p;
    if (c == '(') {
        // p stays on this '('. The enclosing level then finds no ')', shows the syntax message and
        // steps over the character.
        if (depth >= kMaxDepth) return 0;
        ++p;
        int32_t v = Expression(p, vars, depth + 1);
        if (*p == ')') {
            ++p;
        } else {
            ScriptMessage(kTitleSyntax, "閉じカッコが見つかりません。");
            // At the end of the line p has to stay on the terminating zero, or the callers would
            // read past it.
            if (*p) ++p;
        }
        return v;
    }
    if (c == '%' || c == '!') {
        ++p;
        const NamedItem* item = vars.FindItem(ScanName(p));
        return item ? item->AsInt() : 0;
    }
    if (c == '-' || c == '~' || IsDigit(static_cast<uint8_t>(c))) return ReadNumberValue(p);
    // An unreadable factor is 0 and consumes nothing, so "5*" gives 0 and "3+" gives 3.
    return 0;
}

int32_t Term(const char*& p, const NamedList& vars, int depth) {
    int32_t v = Factor(p, vars, depth);
    for (;;) {
        char op = *p;
        // '%' here is the remainder, while at the start of a factor it marks a variable. In
        // "%a%%b" the second one is the operator; a = 7 and b = 3 give 1.
        if (op != '*' && op != '/' && op != '%' && op != '`') return v;
        ++p;
        int32_t w = Factor(p, vars, depth);
        switch (op) {
        case '*': v = Wrap(static_cast<int64_t>(v) * w); break;
        case '/':
            if (w == 0) {
                ZeroDivide();
                v = 1;
            } else {
                v = Wrap(static_cast<int64_t>(v) / w);  // INT32_MIN / -1 wraps
            }
            break;
        case '%':
            if (w == 0) {
                ZeroDivide();
                v = 0;
            } else {
                // The 64-bit operands matter for INT32_MIN % -1, which would overflow in 32 bits
                // and gives 0 here. A remainder always fits, so no Wrap is needed.
                v = static_cast<int32_t>(static_cast<int64_t>(v) % w);
            }
            break;
        default: v = IntegerPower(v, w); break;
        }
    }
}

// All five operators have the same rank, unlike in C: 6&3+1 is (6&3)+1 = 3, not 6&4 = 4.
int32_t Expression(const char*& p, const NamedList& vars, int depth) {
    int32_t v = Term(p, vars, depth);
    for (;;) {
        char op = *p;
        if (op != '+' && op != '-' && op != '&' && op != '|' && op != '^') return v;
        ++p;
        int32_t w = Term(p, vars, depth);
        switch (op) {
        case '+': v = Wrap(static_cast<int64_t>(v) + w); break;
        case '-': v = Wrap(static_cast<int64_t>(v) - w); break;
        case '&': v &= w; break;
        case '|': v |= w; break;
        default: v ^= w; break;
        }
    }
}

// Unsigned byte order; a prefix is the smaller.
int CompareBytes(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    // An empty view may hold a null pointer, which memcmp must not be given even for length 0.
    int r = n ? std::memcmp(a.data(), b.data(), n) : 0;
    if (r != 0) return r;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// One side of a string comparison. `buf` receives a quoted string; a
// variable's text is returned in place.
std::string_view StringSide(const char*& p, const NamedList& vars, char* buf) {
    // buf must hold kTokenSize characters and outlive the returned view, which points into it.
    if (*p == '"') {
        ++p;
        size_t n = ReadQuoted(p, buf);
        return {buf, n};
    }
    if (*p == '$') {
        ++p;
        const NamedItem* item = vars.FindItem(ScanName(p));
        return item ? std::string_view(item->Str()) : std::string_view();
    }
    return {};
}

struct NumberSide {
    bool real = false;
    int32_t i = 0;
    float f = 0.0f;
    double AsDouble() const { return real ? static_cast<double>(f) : static_cast<double>(i); }
};

// The stored type decides, not the prefix: %x on a real variable compares as a real. A string
// variable counts as the integer 0.
NumberSide NumericSide(const char*& p, const NamedList& vars) {
    NumberSide s;
    if (*p == '%' || *p == '!') {
        bool wantReal = *p == '!';
        ++p;
        const NamedItem* item = vars.FindItem(ScanName(p));
        if (item && item->type == kTypeReal) {
            s.real = true;
            s.f = item->Real();
        } else if (item && item->type == kTypeInt) {
            s.i = item->Int();
        } else {
            s.real = wantReal && !item;  // a missing !var reads as 0.0
        }
        return s;
    }
    s.i = ReadNumberValue(p);
    return s;
}

// Any operator not listed is treated as '>', so the caller has to check the index first.
template <typename T>
int Compare(int op, T a, T b) {
    switch (op) {
    case kOpEqual: return a == b;
    case kOpNotEqual: return a != b;
    case kOpLessEqual: return a <= b;
    case kOpGreaterEqual: return a >= b;
    case kOpLess: return a < b;
    default: return a > b;
    }
}

}  // namespace

int32_t IntegerPower(int32_t a, int32_t b) {
    long double base = a;
    long double r = 1.0L;
    // Negated in 64 bits, because INT32_MIN has no positive counterpart in 32.
    uint64_t e = b < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(b)) : static_cast<uint64_t>(b);
    // For 3 to the power 5 the bits are 101: r becomes 3, base goes through 9 to 81, and r ends as
    // 243. With b = 0 the loop is skipped and the result is 1, for a = 0 too.
    while (e) {
        if (e & 1) r *= base;
        base *= base;
        e >>= 1;
    }
    if (b < 0) r = 1.0L / r;
    return TruncateToInt(r);
}

int32_t EvalExpression(const char*& p, const NamedList& vars) { return Expression(p, vars, 0); }

int EvalCondition(const char*& p, const NamedList& vars) {
    char op[kOperatorSize];
    // The first character of the left side alone chooses between a string and a numeric
    // comparison.
    if (*p == '$' || *p == '"') {
        char left[kTokenSize], right[kTokenSize];
        std::string_view a = StringSide(p, vars, left);
        ReadOperator(p, op);
        std::string_view b = StringSide(p, vars, right);
        int r = CompareBytes(a, b);
        switch (OperatorIndex(op)) {
        case kOpEqual: return r == 0;
        case kOpNotEqual: return r != 0;
        case kOpLess: return r < 0;
        case kOpGreater: return r > 0;
        default:
            ScriptMessage(kTitleDebug, "文字列の関係演算に使えない演算子が使用されています。");
            return 0;
        }
    }
    NumberSide a = NumericSide(p, vars);
    ReadOperator(p, op);
    NumberSide b = NumericSide(p, vars);
    int index = OperatorIndex(op);
    // Relies on the six relational indices being contiguous, with kOpEqual first and kOpGreater
    // last.
    if (index < kOpEqual || index > kOpGreater) {
        ScriptMessage(kTitleDebug, "数値の関係演算に使えない演算子が使用されています。");
        return 0;
    }
    if (!a.real && !b.real) return Compare(index, a.i, b.i);
    // A double holds every 32-bit integer and every float exactly, so a mixed comparison loses
    // nothing: 16777217 stays greater than a real 16777216.
    return Compare(index, a.AsDouble(), b.AsDouble());
}
