// EvalExpression, EvalCondition and ParseArguments on arbitrary lines: each
// stops within the line and writes only its own cells.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/script/arguments.h"
#include "engine/script/constants.h"
#include "engine/script/expression.h"
#include "engine/script/namedlist.h"
#include "platform/msgbox.h"

namespace {

// Runs three script parsers over one NUL-terminated line from several offsets, putting the pointer
// back before each, and traps when one leaves it outside the line. The variable and constant lists
// are built once and shared by every input. Message boxes are answered OK at once, so none waits
// for a user.
class Quiet : public plat::IMessageBoxes {
public:
    int Show(std::string_view, std::string_view, plat::MsgButtons, plat::MsgIcon) override { return plat::kMsgOk; }
};

struct Lists {
    Lists() : vars(true), constants(true) {
        vars.AddInt("a", 7);
        vars.AddInt("m", INT32_MIN);
        vars.AddReal("r", -2.5f);
        vars.AddReal("big", 3.0e38f);
        vars.AddString("s", "text");
        vars.AddString("long", std::string(300, 'x'));
        vars.AddList("l");
        DeclareNamedConstants(constants);
        constants.AddString("STR", "constant");
        constants.AddList("BAD");
    }
    NamedList vars, constants;
};

// The last position allowed is the terminator itself: a parser may stop on it but not past it.
void Within(const char* p, const std::vector<char>& line) {
    if (p < line.data() || p > line.data() + line.size() - 1) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quiet quiet;
    static Lists lists;
    plat::SetMessageBoxes(&quiet);
    // A line as ReadLine leaves it: NUL-terminated, exactly sized.
    std::vector<char> line(data, data + size);
    line.push_back(0);
    // The step exceeds a quarter of the size, so at most four starts are tried: size 8 gives 0, 3
    // and 6.
    for (size_t start = 0; start < line.size(); start += 1 + line.size() / 4) {
        const char* p = line.data() + start;
        EvalExpression(p, lists.vars);
        Within(p, line);
        p = line.data() + start;
        EvalCondition(p, lists.vars);
        Within(p, line);
        p = line.data() + start;
        CArgumentCells cells;
        ParseArguments(p, lists.vars, lists.constants, cells);
        Within(p, line);
        // A '$' cell must hold its terminator within kArgumentCellSize bytes.
        for (int i = 0; i < kArgumentCount; ++i)
            if (cells.type[i] == '$' && !std::memchr(cells.cell[i], 0, kArgumentCellSize)) __builtin_trap();
    }
    return 0;
}
