// The core as the script and game-file source of the gallery, ending, logo and
// status screens.
#pragma once
#include "engine/screens/extrahost.h"

class CTavBase;

class CCoreExtraHost final : public IExtraHost {
public:
    explicit CCoreExtraHost(CTavBase& core) : m_Core(core) {}
    CScriptEngine* Script() override;
    bool ReadGameFile(std::string_view name, std::vector<uint8_t>& out) override;

private:
    CTavBase& m_Core;
};
