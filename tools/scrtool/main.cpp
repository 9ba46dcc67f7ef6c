// scrtool: the game maker's script tool.
#include <cstdio>
#include <string>
#include <vector>

#include "convert.h"
#include "newgame.h"
#include "engine/check/gamecheck.h"
#include "tools/common/huffpack.h"
#include "tools/common/toolfile.h"

namespace {

// The engine reads at most this much script text.
constexpr size_t kMaxScriptText = 4194304;

// Goes to stdout when asked for and to stderr after a wrong call, so help text does not mix with
// error output.
const char kUsage[] =
    "usage: scrtool text IN OUT.TXT\n"
    "       scrtool pack IN OUT.scr\n"
    "       scrtool check GAMEDIR\n"
    "       scrtool new DIR\n"
    "\n"
    "text   converts a UTF-8 script source with LF line ends into the engine's\n"
    "       script text: CP932 with CR LF (for the folder txt)\n"
    "pack   the same text, Huffman-packed (for the folder SCR or SCR.AOS)\n"
    "check  reads every script of a game folder (txt, SCR, SCR.AOS) and prints\n"
    "       FILE:LINE: error|warning: message for unknown commands, wrong\n"
    "       arguments, missing labels, files and pictures, undeclared variables,\n"
    "       text the engine refuses and unbalanced blocks; exit 1 on any error\n"
    "new    writes a minimal game that runs into DIR: setup.ini, txt/START.TXT\n"
    "       (a window, a background, a sprite, two lines and a choice) and the\n"
    "       pictures the engine and its screens load, painted plainly\n";

// Returns the exit status 1, so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "scrtool: %s\n", message.c_str());
    return 1;
}

}  // namespace

// Picks the command by its word and the argument count together. The commands check and new return
// early; what follows serves text and pack, which share reading, conversion and the size limit and
// differ only in how the result is stored.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The result of the check becomes the exit status of the tool.
    if (args.size() == 2 && args[0] == "check") return RunGameCheck(args[1], "scrtool");
    if (args.size() == 2 && args[0] == "new") {
        std::string error;
        if (!WriteNewGame(args[1], error)) return Fail(error);
        std::printf("a new game is in %s: run it with tav28 --game %s\n", args[1].c_str(), args[1].c_str());
        return 0;
    }
    // A known command with the wrong number of arguments also ends here, such as check without a
    // folder. Past this point args[0] is either text or pack.
    if (args.size() != 3 || (args[0] != "text" && args[0] != "pack")) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    const std::string& in = args[1];
    const std::string& outPath = args[2];
    std::vector<uint8_t> bytes;
    std::string ioError;
    if (!ReadInputFile(in, bytes, ioError)) return Fail(ioError);
    const std::string source(bytes.begin(), bytes.end());

    std::string text;
    ConvertError error;
    // A conversion error is reported as FILE:LINE:COLUMN, with the position in the source as the
    // writer sees it.
    if (!ConvertScript(source, text, error))
        return Fail(in + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " + error.what);
    // The limit applies to the converted text, where each line end takes two bytes, and for pack
    // it is measured before packing. Exactly kMaxScriptText bytes are accepted.
    if (text.size() > kMaxScriptText)
        return Fail(in + ": " + std::to_string(text.size()) + " bytes of script text; the engine reads at most " +
                    std::to_string(kMaxScriptText));

    // Output is written only after conversion and the size check succeed, so a refused source
    // leaves an existing output file as it was.
    bool ok;
    if (args[0] == "text") {
        ok = WriteOutputFile(outPath, text.data(), text.size(), ioError);
    } else {
        // PackHuffman takes unsigned bytes, hence the cast; the size passed is that of the
        // unpacked text.
        std::vector<uint8_t> packed = PackHuffman(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        ok = WriteOutputFile(outPath, packed.data(), packed.size(), ioError);
    }
    return ok ? 0 : Fail(ioError);
}
