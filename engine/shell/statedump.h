// What the headless runner writes at exit: the engine state as JSON and the
// display screen as a PNG.
#pragma once
#include <cstdint>
#include <string>

class CProcess;
class CTavBase;
namespace plat {
class HeadlessMessageBoxes;
}

// Both replace only a regular file (or make a new one), through the atomic
// write; on failure `why` says why.
bool DumpState(const std::string& path, CProcess& process, const plat::HeadlessMessageBoxes& boxes, uint32_t timeMs,
               std::string* why = nullptr);
bool DumpFrame(const std::string& path, std::string* why = nullptr);
// No further script line can run, or the scene waits for input that no
// script or automatic answer will give.
bool EngineIdle(CTavBase& core, bool autoClick, bool choicesLeft);
