// What the demo's scripts ask for: the pictures, masks, overlays and
// sounds their commands name, and the voice cues of their text lines.
// The builder makes a voice for every cue and checks that every other
// name was made.
#pragma once
#include <string>
#include <vector>

#include "tools/demobuilder/gamefolder.h"

struct ScriptReference {
    std::string folder;  // "grp", "bgm", "se", "cv"
    std::string name;    // as the engine will look it up (pictures without extension)
    std::string where;   // file:line, for the message
};

struct VoiceCue {
    std::string file;    // the voice file's name without extension
    int characters = 0;  // length of the spoken text, which sets the cue's length
};

struct ScriptReferences {
    std::vector<ScriptReference> files;
    std::vector<VoiceCue> voices;
};

// Reads every .txt file of the folder (UTF-8 script sources).
bool ReadScriptReferences(const std::string& dir, ScriptReferences& out);
// Reports each reference that names nothing the builder made.
bool CheckScriptReferences(const ScriptReferences& refs, const GameFolder& folder);
