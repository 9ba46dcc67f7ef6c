/*
 * Turns script commands into calls on the scene composer. Registration stores one handler per
 * command number in the table; when run, a handler reads the engine's current arguments, limits or
 * remaps them where needed, and starts or stops a transition, fade, screen filter, weather or
 * overlay. Two separate functions translate "ef" kinds and keep no state.
 */
#include "engine/scene/compose/commands.h"

#include <cstring>
#include <string_view>

#include "engine/scene/compose/composer.h"
#include "engine/scene/scenecommands.h"
#include "engine/script/scriptengine.h"

namespace {

// A text argument, or empty when the cell holds no text.
std::string_view Text(const CArgumentCells& a, int i) {
    if (a.type[i] != '$') return {};
    // The length is capped at the cell size, so a text that fills its cell needs no terminating
    // zero.
    return std::string_view(a.Str(i), strnlen(a.Str(i), kArgumentCellSize));
}

void CmdUd(CSceneComposer& c, const CArgumentCells& a) {
    // Kind 2 reads a mask name and then a number; other kinds take their number from the second
    // argument.
    const int32_t kind = a.IntValue(0);
    if (kind == 2) c.StartMaskTransition(Text(a, 1), a.IntValue(2));
    else c.StartTransition(kind, a.IntValue(1));
}

void CmdRaster(CSceneComposer& c, const CArgumentCells& a) {
    switch (a.IntValue(0)) {
    case 0:
        c.WindDownScreenFilter();
        break;
    case 1:
        c.StartScreenFilter(0);
        break;
    case 2:
        c.StartScreenFilter(1);
        break;
    default:
        break;
    }
}

// Drift steps beyond a picture's largest extent all wrap the same way.
constexpr int32_t kMaxDriftStep = 65535;

void CmdFall(CSceneComposer& c, const CArgumentCells& a) {
    // -1 and 4 already choose the outermost kinds (petals, snow).
    const int32_t kind = a.IntIn(0, -1, 4);
    if (kind == 0) c.StopWeather();
    else c.StartWeather(kind - 1);
}

void CmdFilter(CSceneComposer& c, const CArgumentCells& a) {
    if (a.IntValue(0) == 0) {
        c.StopOverlay();
        return;
    }
    const std::string_view name = Text(a, 1);
    // Without a name, an overlay already running is left as it is.
    if (!name.empty())
        c.StartOverlay(name, a.IntIn(2, -kMaxDriftStep, kMaxDriftStep), a.IntIn(3, -kMaxDriftStep, kMaxDriftStep));
}

}  // namespace

int32_t SpriteEffectKind(int32_t efKind) {
    // Together the ranges fill 39 to 64 without gaps: 1-9 give 39-47, the four cases 48-51, and
    // 18-30 give 52-64.
    if (efKind >= 1 && efKind <= 9) return efKind + 38;
    switch (efKind) {
    case 11:
        return 48;
    case 12:
        return 49;
    case 16:
        return 50;
    case 17:
        return 51;
    default:
        break;
    }
    if (efKind >= 18 && efKind <= 30) return efKind + 34;
    return 0;
}

bool SpriteEffectKeepsWindows(int32_t efKind) { return (efKind >= 11 && efKind <= 19) || efKind == 29; }

void RegisterTransitionCommands(CSceneCommandTable& table, CSceneComposer& composer) {
    using namespace composecmd;
    // The handlers keep this pointer, so the composer must outlive their use in the table.
    CSceneComposer* c = &composer;
    table.Set(kUd, [c](CScriptEngine& s) { CmdUd(*c, s.Arguments()); });
    table.Set(kBout, [c](CScriptEngine& s) { c->StartFade(kEffectBlackOut, s.Arguments().IntValue(0)); });
    table.Set(kBin, [c](CScriptEngine& s) { c->StartFade(kEffectBlackIn, s.Arguments().IntValue(0)); });
    table.Set(kWout, [c](CScriptEngine& s) { c->StartFade(kEffectWhiteOut, s.Arguments().IntValue(0)); });
    table.Set(kWin, [c](CScriptEngine& s) { c->StartFade(kEffectWhiteIn, s.Arguments().IntValue(0)); });
    table.Set(kRaster, [c](CScriptEngine& s) { CmdRaster(*c, s.Arguments()); });
    table.Set(kFall, [c](CScriptEngine& s) { CmdFall(*c, s.Arguments()); });
    table.Set(kFilter, [c](CScriptEngine& s) { CmdFilter(*c, s.Arguments()); });
}

void CSceneComposer::RegisterCommands(CSceneCommandTable& table) { RegisterTransitionCommands(table, *this); }
