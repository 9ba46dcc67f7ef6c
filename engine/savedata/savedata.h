// CSaveData: the save folder and its files. Slot files with their
// thumbnails (SaveSlot, LoadSlot, ReadSlotSummary), and the three files
// that outlive a slot: system.dat (the settings), global.dat (the
// persistent globals) and readal.dat (the read history).
//
// Every file is written whole through a temporary file that is synced and
// renamed over the old one: a crash, a kill or a full disk during a save
// leaves the previous file as it was. Every read is bounded by the file's
// size and checked whole before anything of the running game changes.
//
// Main thread only; the script, the scene and the shell outlive it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/savedata/slotdata.h"

class CScriptEngine;
class CSceneRuntime;
class CSettings;

// What loading and saving a slot need from the core around the scene.
class ISlotShell {
public:
    virtual ~ISlotShell() = default;
    // The load question on the prompt screen: 1 yes, 0 no, -1 when the
    // prompt screen cannot run (a message box asks instead).
    virtual int AskLoad() = 0;
    // The sound side of a slot: what plays now, stopping every channel,
    // and starting the music and ambient sound of a loaded slot.
    virtual void CaptureSound(SoundSnapshot& sound) = 0;
    virtual void StopAllSound() = 0;
    virtual void ResumeSound(const SoundSnapshot& sound) = 0;
    // After a load: caption, step procedure and the save/load switches.
    virtual void SceneLoaded() = 0;
};

class CSaveData {
public:
    CSaveData() = default;
    // `folder` is the save folder (ChooseSaveFolder); empty: none could be
    // made, and every write fails with its message.
    void Attach(std::string folder, CScriptEngine* script, CSceneRuntime* scene, CSettings* settings,
                ISlotShell* shell);
    const std::string& Folder() const { return m_Folder; }
    std::string SlotPath(int slot) const;
    std::string ThumbnailPath(int slot) const;

    // Writes slot `slot` (0-100) from the running scene and, when pixels
    // are given, its thumbnail (width x |height| x 4 bytes); then global.dat
    // and readal.dat. `comment` is the player's, at most 31 bytes kept.
    // 1 on success, 0 after the failure message.
    int SaveSlot(int slot, const uint32_t* thumbnail, int width, int height, std::string_view comment = {});
    // Rebuilds the scene from slot `slot`; with `ask` the player is asked
    // first. 1 when the scene was rebuilt; 0 when the file is missing, the
    // player declined, or the file was refused (after its message, with
    // the running scene untouched).
    int LoadSlot(int slot, int ask);
    // The memo, comment and write time of a slot; false for a missing or
    // empty slot.
    bool ReadSlotSummary(int slot, SlotSummary& summary) const;

    void LoadSystemFile();
    bool SaveSystemFile();
    void LoadGlobalFile();
    bool SaveGlobalFile();
    void LoadReadHistory();
    bool SaveReadHistory();

private:
    std::string FilePath(std::string_view name) const;
    bool WriteFile(std::string_view name, const void* data, size_t size) const;

    std::string m_Folder;
    CScriptEngine* m_pScript = nullptr;
    CSceneRuntime* m_pScene = nullptr;
    CSettings* m_pSettings = nullptr;
    ISlotShell* m_pShell = nullptr;
};
