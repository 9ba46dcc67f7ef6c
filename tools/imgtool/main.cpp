// imgtool: makes the engine's picture files from PNG files and back.
#include <cstdio>
#include <string>

#include "tools/imgtool/commands.h"

namespace {

// Goes to standard output when help is asked for and to standard error after a mistake. The
// options and limits named here are enforced elsewhere, so a change to ParseOptions or to a
// command has to be repeated in this text.
const char* kUsage =
    "usage:\n"
    "  imgtool encode IN.png OUT --kind 24|8|32|-8\n"
    "      32 and -8 keep the alpha channel (AlphaRun streams); 8 and -8 use at\n"
    "      most 256 colours (more are reduced by median cut)\n"
    "  imgtool anim OUT --kind 1|3 FRAME.png ... --seq SEQ ...\n"
    "      a frame strip; every frame the size of the first\n"
    "  imgtool anim OUT --kind 2 BASE.png [--part GROUP:X,Y:FILE.png ...] --seq SEQ ...\n"
    "      a part animation: BASE.png is frame 0 (group 0); parts follow group\n"
    "      by group (ids 0, 1, 2, ...); one --seq per group, in group order\n"
    "  imgtool pack IN OUT\n"
    "      Huffman packing of any file (.cmp pictures, packed scripts)\n"
    "  imgtool decode IN OUT.png\n"
    "      any picture kind (IN ending in .cmp is unpacked first); frame\n"
    "      strips as strips, part animations as one picture-sized cell per frame\n"
    "SEQ is [MODE:]F,F,... with frame indexes counting all frames from 0 and\n"
    "MODE a number or loop (0), blink (1), voice (2).\n"
    "\n"
    "File names the engine looks for (in the folder GRP, then in GRP.AOS):\n"
    "  NAME.bmp  plain pictures, kinds 24 and 8: backgrounds, event pictures,\n"
    "            screen backgrounds (the screens ask for .bmp first)\n"
    "  NAME.abm  pictures with alpha and animations, kinds 32, -8, 1, 2, 3:\n"
    "            sprites, window frames, buttons, prompt panels, weather\n"
    "  NAME.cmp  either of them Huffman-packed (imgtool pack)\n"
    "  NAME.msk  transition masks, kind 8, named with the extension by ud\n"
    "A script names a picture without extension; the engine tries .abm, then\n"
    "NAME.bmp, then NAME.cmp, each loose in GRP before GRP.AOS.\n";

}  // namespace

// Picks the command by its first word and hands that command's result back as the exit status of
// the process.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    std::string command = argv[1];
    // Drops the program name and the command word, so args[0] is the command's own first argument.
    // With argc == 2 the range is empty, and each command reports the missing arguments itself.
    Arguments args(argv + 2, argv + argc);
    if (command == "encode") return CommandEncode(args);
    if (command == "anim") return CommandAnim(args);
    if (command == "pack") return CommandPack(args);
    if (command == "decode") return CommandDecode(args);
    // Help that was asked for counts as success and exits with 0, unlike the same text after a
    // missing command.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The returned status is not used here, because the usage text still has to follow the error
    // line.
    Fail("unknown command '" + command + "'");
    std::fputs(kUsage, stderr);
    return 1;
}
