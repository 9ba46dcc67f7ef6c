// CGameFiles: what a game folder holds, looked up as the engine looks it up
// (loose files first, then the archive of their kind).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/archive/arc.h"

// One script file and the name under which the engine would read it.
struct ScriptFile {
    std::string name;   // "START" (what ^go names)
    std::string shown;  // "START.TXT", "START.scr" or "START.SCR"
};

class CGameFiles {
public:
    // Opens the five archives of `folder` that exist. 1, or 0 when the folder
    // holds neither scripts nor archives.
    int Open(const std::string& folder);

    // Every script the engine could load, each under the source it reads
    // first (txt, then SCR, then SCR.AOS), sorted by name.
    const std::vector<ScriptFile>& Scripts() const { return m_Scripts; }
    // The script text (CP932), unpacked when it is packed; false when unreadable.
    bool ReadScript(const ScriptFile& file, std::vector<uint8_t>& text);

    // A picture named as the script names it: with an extension as is,
    // without one as .abm, .bmp or .cmp, in GRP or GRP.AOS.
    bool HasPicture(std::string_view name);
    // A picture a screen reads by its full name ("save_bk.bmp"): loose in
    // GRP, in GRP.AOS, or packed there as NAME.cmp.
    bool HasScreenPicture(const std::string& name);
    // A sound of folder word "bgm", "env", "se" or "cv": .ogg or .wav, or
    // the name as is when it has an extension.
    bool HasSound(std::string_view folder, std::string_view name);
    // A data file the engine looks for in the game folder, then in SCR.AOS
    // (the gallery lists); false when neither holds it.
    bool ReadGameFile(const std::string& name, std::vector<uint8_t>& bytes);
    // A file in the game folder itself or a subfolder ("movie\\x.mpg").
    bool HasLoose(std::string_view relative);

private:
    bool InGroup(std::string_view folder, CArc* arc, const std::vector<std::string>& candidates);
    void AddScripts();

    std::string m_Folder;
    CArc m_Grp, m_Scr, m_Bgm, m_Se, m_Cv;
    std::vector<ScriptFile> m_Scripts;
    std::map<std::string, bool, std::less<>> m_Loose;  // what HasLoose found, by name
};
