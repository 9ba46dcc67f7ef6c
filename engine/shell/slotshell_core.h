// The engine core as the save data's surroundings (ISlotShell): the load
// question, the sound manager's side of a slot and the shell's part after
// a load.
#pragma once
#include "engine/savedata/savedata.h"

class CTavBase;

class CCoreSlotShell final : public ISlotShell {
public:
    explicit CCoreSlotShell(CTavBase& core) : m_Core(core) {}

    int AskLoad() override;
    void CaptureSound(SoundSnapshot& sound) override;
    void StopAllSound() override;
    void ResumeSound(const SoundSnapshot& sound) override;
    void SceneLoaded() override;

private:
    CTavBase& m_Core;
};
