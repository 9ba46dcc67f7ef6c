// aostool: the game maker's archive tool.
#include <cstdio>
#include <string>
#include <vector>

#include "aostool.h"

namespace {

// Printed both as help on standard output and as the answer to a wrong command line on standard
// error, so the text has to suit both.
const char kUsage[] =
    "usage: aostool create OUT.AOS FILE|DIR ...\n"
    "       aostool list A.AOS\n"
    "       aostool extract A.AOS [NAME ...] -o DIR\n"
    "\n"
    "create  packs the files (a folder: every file below it) under their file\n"
    "        names in CP932, at most 31 bytes, no two alike in ASCII case\n"
    "list    prints name, file offset and size of every entry\n"
    "extract writes the named entries (default: all) into DIR\n"
    "\n"
    "The engine reads five archives from the game folder; a loose file in the\n"
    "folder named beside each takes precedence over its entry:\n"
    "  GRP.AOS  pictures: NAME.bmp, NAME.abm, NAME.cmp, NAME.msk     (GRP)\n"
    "  SCR.AOS  scripts packed by scrtool pack: NAME.SCR, and the\n"
    "           gallery and music-room lists                       (SCR, txt)\n"
    "  BGM.AOS  music: NAME.ogg or NAME.wav                          (bgm)\n"
    "  SE.AOS   sound effects and ambient sounds: NAME.ogg, NAME.wav (se)\n"
    "  CV.AOS   voices: NAME.ogg, NAME.wav, lip-sync NAME.cog        (cv)\n";

// Returns the failure status, so main can end with this call on a wrong command line; -h prints
// the same text itself and returns 0.
int Usage() {
    std::fputs(kUsage, stderr);
    return 1;
}

}  // namespace

int Fail(const std::string& message) {
    std::fprintf(stderr, "aostool: %s\n", message.c_str());
    return 1;
}

// Lets a step report and give up in one return statement; the caller only turns false into exit
// status 1, since the message is already out.
bool Refuse(const std::string& message) {
    Fail(message);
    return false;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string cmd = args[0];
    if (cmd == "-h" || cmd == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (cmd == "create") {
        // The count includes the command word: create, the archive and at least one input make 3.
        if (args.size() < 3) return Usage();
        return CreateArchive(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    }
    if (cmd == "list") {
        if (args.size() != 2) return Usage();
        return ListArchive(args[1]);
    }
    if (cmd == "extract") {
        std::string archive, outDir;
        std::vector<std::string> names;
        // The option -o may stand anywhere after the command; the first other argument is the
        // archive and the rest are entry names.
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "-o") {
                // The increment steps onto the folder name, so a trailing -o reaches the end and
                // gets the usage text, as does a second -o once outDir is set.
                if (++i == args.size() || !outDir.empty()) return Usage();
                outDir = args[i];
            } else if (archive.empty()) {
                archive = args[i];
            } else {
                names.push_back(args[i]);
            }
        }
        // An empty names list is allowed here: ExtractArchive then takes every entry.
        if (archive.empty() || outDir.empty()) return Usage();
        return ExtractArchive(archive, names, outDir);
    }
    Fail("unknown command '" + cmd + "'");
    return Usage();
}
