// The engine core's state, as records with one owner each. Fields are
// 32-bit words the script host, the scene shell and the game screens set
// and test; each record says who writes it.
#pragma once
#include <cstdint>
#include <string>

// The main loop and the frame step: written by them and by the line
// executor (ContinueLines, StopLines); the headless runner may end the
// loop through m_QuitFlag.
struct CoreLoopState {
    uint64_t m_FrameCount = 0;
    // 1 once the main window is gone (or the runner is done): the loop ends.
    int32_t m_QuitFlag = 0;
    uint32_t m_LastPumpTime = 0;
    // Set while the frame step or a step procedure runs.
    int32_t m_InFrame = 0;
    // The line executor asks for another line in the same frame.
    int32_t m_ContinueLines = 0;
    // Stop running lines this frame.
    int32_t m_StopLines = 0;
    // The gate between frames: a frame without it runs no script and
    // presents nothing.
    int32_t m_RunScript = 0;
    // Time of the last 32 ms scene tick, and the end of the script's timed wait.
    uint32_t m_LastTick = 0;
    uint32_t m_WaitUntil = 0;
    // The pointer in logical 1280 x 720 coordinates, refreshed every frame.
    int32_t m_CursorX = 0;
    int32_t m_CursorY = 0;
};

// What the reader may do now: set by the script's commands, the scene reset,
// the menu and the game screens.
struct ShellFlags {
    // A game screen or the logo runs: the title-return item is greyed and
    // window repaints are not served.
    int32_t m_ScreenActive = 0;
    // Whether the save and load screens may open.
    int32_t m_SaveEnabled = 0;
    int32_t m_LoadEnabled = 0;
    // The content switch of the menu (mirrored in the global Mode01).
    int32_t m_ContentSwitch = 0;
    // A yes/no prompt screen runs (its re-entry guard).
    int32_t m_PromptOpen = 0;
    int32_t m_ButtonResult = -1;
};

// Where the game lives: fixed by start-up, read by everything that opens
// files. m_Relaunch asks the shutdown to start the registered program.
struct InstallState {
    std::string m_ProgramFolder;
    std::string m_VoiceArchivePath;  // empty: no voice archive
    int32_t m_Relaunch = 0;
    // 1: every archive was installed; 0: the voices stay on the disc.
    int32_t m_FullInstall = 1;
};
