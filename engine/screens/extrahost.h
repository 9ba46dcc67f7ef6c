// What the gallery, ending, logo and status screens need beyond the
// shared screen host: the script (its variables and persistent globals)
// and the sound manager.
#pragma once

class CScriptEngine;
class CSoundManager;

class IExtraHost {
public:
    virtual ~IExtraHost() = default;
    // Null before a script has been loaded.
    virtual CScriptEngine* Script() = 0;
    virtual CSoundManager& Sound() = 0;
};
