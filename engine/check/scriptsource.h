// A script file read into its logical lines as the engine's loader reads
// them, each with the physical line it starts on, the boxes the reader would
// show for it, and the text the reader dropped (spaces in strings).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SourceLine {
    int physical = 0;            // 1-based line of the source file
    std::string text;            // CP932, as the executor sees it
    std::vector<std::string> boxes;  // "TITLE\tTEXT" of each box shown while reading it
    bool spacedString = false;   // a quoted string held a space or tab
    bool inMacro = false;        // a body line of a ^macro block
    bool afterRefused = false;   // the rest of a text line cut at a refused character
};

struct MacroBlock {
    std::string name;  // CP932
    int physical = 0;
    bool closed = false;
};

struct ScriptSource {
    std::vector<SourceLine> lines;  // numbered lines and macro bodies, in order
    std::vector<MacroBlock> macros;
};

// Splits `text` (CP932, CR LF) into logical lines up to "::END".
void ReadScriptSource(const std::vector<uint8_t>& text, ScriptSource& out);
