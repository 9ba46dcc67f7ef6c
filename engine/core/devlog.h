// The developer log: one line on standard error for every message box the
// engine shows and for the problems that show none (a missing sound), each
// with the script file and line that caused it:
//   tav28: START.TXT:12: 不正なグラフィック指定：bg_nothere
#pragma once
#include <string>
#include <string_view>

// Where the script stands ("START.TXT:12"), or empty before any script runs.
// The script engine installs it; `context` is handed back to `place`.
void SetLogPlace(std::string (*place)(const void* context), const void* context);
// Removes the place when `context` installed it (an engine going away).
void ClearLogPlace(const void* context);

// Writes `text` (UTF-8) to the log.
void DevLog(std::string_view text);
// Sends every message box to the log as well (the engine's programs call it
// once at start).
void LogMessageBoxes();
