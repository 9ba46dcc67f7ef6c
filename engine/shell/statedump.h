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

bool DumpState(const std::string& path, CProcess& process, const plat::HeadlessMessageBoxes& boxes, uint32_t timeMs);
bool DumpFrame(const std::string& path);
// No further script line can run, or the scene waits for input that no
// script or automatic answer will give.
bool EngineIdle(CTavBase& core, bool autoClick, bool choicesLeft);
