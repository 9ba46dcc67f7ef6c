/*
 * Reads a command's bracketed argument list into fixed cells, each with a type code.
 * ParseArguments chooses how to read a value by its first character and moves the caller's pointer
 * along, while CopyValue fills the cell from a variable or constant. Most mistakes are reported
 * and reading goes on, but a bad constant ends the list.
 */
#include "engine/script/arguments.h"

#include <string>

#include "engine/script/namedlist.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"

namespace {

// Copies an item's value into a cell by the item's own type.
void CopyValue(const NamedItem* item, uint8_t* cell) {
    // Integers and reals are both four bytes and are copied as raw bits. Other types, or a missing
    // value, leave the cell as it was.
    if (item->type == kTypeInt || item->type == kTypeReal) {
        if (item->value) std::memcpy(cell, item->value, 4);
    } else if (item->type == kTypeString) {
        const char* s = item->Str();
        size_t n = std::strlen(s);
        // Leaves one byte of the cell for the closing zero.
        if (n > kArgumentCellSize - 1) n = kArgumentCellSize - 1;
        std::memcpy(cell, s, n);
        cell[n] = 0;
    }
}

// Moves to the end of the line, so nothing after the failing argument is read.
void SkipRest(const char*& p) { p += std::strlen(p); }

}  // namespace

void ParseArguments(const char*& p, const NamedList& vars, const NamedList& constants, CArgumentCells& cells) {
    // Cleared before the bracket test, so a command without a list does not see the arguments of
    // the one before.
    std::memset(cells.cell, 0, sizeof cells.cell);
    std::memset(cells.type, 0, sizeof cells.type);
    if (*p != '(') return;
    ++p;
    int n = 0;
    bool tooMany = false;
    while (*p && *p != ')') {
        char c = *p;
        // Commas are merely skipped and make no empty argument: "(1,,2)" gives two values.
        if (c == ',') {
            ++p;
            continue;
        }
        if (n == kArgumentCount) {
            tooMany = true;
            SkipRest(p);
            break;
        }
        uint8_t* cell = cells.cell[n];
        if (c == '%' || c == '!' || c == '$') {
            ++p;
            char name[kTokenSize];
            ReadName(p, name);
            // The type is the sign as written, even when the variable is missing; the cell then
            // stays 0 and the argument still counts.
            cells.type[n] = c;
            const NamedItem* item = vars.FindItem(name);
            if (!item) {
                ScriptMessage(kTitleDebug,
                              std::string("引数リスト中の変数") + c + FromScript(name) + "は宣言されていません。");
            } else {
                CopyValue(item, cell);
                if (item->type != c)
                    ScriptMessage(kTitleDebug,
                                  std::string("引数リスト中の変数") + c + FromScript(name) + "の型が不正です。");
            }
        } else if (c == '"' || c == '\'') {
            ++p;
            ReadQuoted(p, reinterpret_cast<char*>(cell));
            cells.type[n] = kTypeString;
        } else if (c == '-') {
            ++p;
            // Negated as unsigned, so the lowest 32-bit value does not overflow.
            int32_t v = 0u - static_cast<uint32_t>(ReadNumberValue(p));
            std::memcpy(cell, &v, 4);
            cells.type[n] = kTypeInt;
        } else if (IsDigit(static_cast<uint8_t>(c)) || c == '~') {
            int32_t v = ReadNumberValue(p);
            std::memcpy(cell, &v, 4);
            cells.type[n] = kTypeInt;
        } else {
            char name[kTokenSize];
            ReadName(p, name);
            const NamedItem* item = constants.FindItem(name);
            if (!item) {
                ScriptMessage(kTitleDebug, "名前付き定数 " + FromScript(name) + " は定義されていません。");
                SkipRest(p);
                // This cell's type code is still 0, so Count() stops just before the bad constant.
                return;
            }
            if (item->type != kTypeInt && item->type != kTypeReal && item->type != kTypeString) {
                ScriptMessage(kTitleDebug, "名前付き定数 " + FromScript(name) + " の値が不正です。");
                SkipRest(p);
                return;
            }
            CopyValue(item, cell);
            cells.type[n] = item->type;
        }
        ++n;
    }
    // A list that ends with the line instead of ')' is accepted.
    if (*p == ')') ++p;
    if (tooMany) ScriptMessage(kTitleDebug, "パラメータが多すぎます。以降のパラメータは捨てられます。");
}
