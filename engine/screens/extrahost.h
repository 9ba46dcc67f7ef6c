// What the gallery, ending, logo and status screens need beyond the
// shared screen host: the script (its variables and persistent globals)
// and the game's data files.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

class CScriptEngine;

class IExtraHost {
public:
    virtual ~IExtraHost() = default;
    // Null before a script has been loaded.
    virtual CScriptEngine* Script() = 0;
    // A data file of the game: the game folder first, then the script
    // archive. False when it is in neither.
    virtual bool ReadGameFile(std::string_view name, std::vector<uint8_t>& out) = 0;
};
