// Between the running scene and a slot's contents: capturing everything a
// slot holds, checking a decoded slot against the scene's tables, and
// putting it back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/savedata/slotdata.h"

class CScriptEngine;
class CSceneRuntime;
class CSettings;

void CaptureSlot(CScriptEngine& script, CSceneRuntime& scene, SlotData& slot);
// Empty when the slot fits the scene (record counts within the tables,
// values in their ranges, its script present); else why not.
std::string CheckSlot(const CScriptEngine& script, CSceneRuntime& scene, const SlotData& slot);
// Applies a checked slot and starts its fade-in; `quick` (the quick slot)
// shows the loaded picture at once.
void RestoreSlot(CScriptEngine& script, CSceneRuntime& scene, const CSettings& settings, const SlotData& slot,
                 bool quick);
