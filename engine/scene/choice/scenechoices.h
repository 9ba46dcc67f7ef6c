// CSceneChoices: the selection, the script buttons and the gauges of the
// scene together, their command handlers, and the entry points the scene
// runtime, composition and the reader's actions call.
//
// Life cycle: built by the scene runtime beside its message display;
// RegisterCommands once; the composer gets it as its ISceneButtons and as
// the service of request kind 76 (SetService(kEffectGauge, kEffectGauge,
// this)). Main thread only.
#pragma once
#include <cstdint>

#include "engine/scene/choice/host.h"
#include "engine/scene/compose/host.h"
#include "engine/scene/choice/gauge.h"
#include "engine/scene/choice/scriptbutton.h"
#include "engine/scene/choice/selection.h"

class CSceneCommandTable;

// Command-table numbers of the selection, button and gauge commands.
namespace choicecmd {
constexpr int kBtn = 161;
constexpr int kGg = 167;
constexpr int kBtnSet = 241;
constexpr int kBtnReset = 242;
constexpr int kBtnOn = 243;
constexpr int kBtnOff = 244;
constexpr int kBtnEnable = 245;
constexpr int kBtnDisable = 246;
constexpr int kRbtn = 247;
constexpr int kGgOn = 248;
constexpr int kGgOff = 249;
}  // namespace choicecmd

class CSceneChoices : public ISceneButtons, public IEffectService {
public:
    CSceneChoices(CMessageDisplay& messages, SceneWords& words, const SceneContext& context, IChoiceHost& host);

    // btn, btnset, btnreset, btnon, btnoff, btnenable, btndisable, rbtn,
    // gg, ggon, ggoff.
    void RegisterCommands(CSceneCommandTable& table);
    // Scene reset: no selection open (buttons and gauges live until the
    // next "btn n,0" / "gg n,0").
    void Reset() { m_Selection.Clear(); }

    // The selection statement handed over by the script engine.
    void ShowSelection(const char* line) { m_Selection.Show(line); }

    // --- Per frame (FrameUpdate, before the script runs): hover by the
    // logical pointer in SceneWait kWaitSelection and kWaitButton.
    void FrameUpdate(int pointerX, int pointerY);
    // --- Reader actions, at the logical pointer. Each returns true when it
    // acted (SceneWait kWaitSelection or kWaitButton).
    // Click: the choice or button under the pointer is taken.
    bool Click(int pointerX, int pointerY);
    // Press feedback of the decide input (SceneWait kWaitButton: the button drawn
    // pressed).
    bool Press(int pointerX, int pointerY);
    // Right click in SceneWait kWaitButton: the right-click value (not -1) in reg.
    bool RightClick();
    // Key actions kInputUp and kInputDown in SceneWait kWaitSelection and kWaitButton.
    bool Key(bool up, int pointerX, int pointerY);
    // After the save or load screen closed while SceneWait is kWaitSelection.
    void RestoreSelectionCursor() { m_Selection.RestoreCursor(); }

    // --- ISceneButtons (composition), using the context's pointer.
    void DrawButtons(const PixelView& scene) override { m_Buttons.Draw(scene); }
    void DrawGaugesOver() override { m_Gauges.RedrawShown(); }
    bool CompositionKeys(CLayerKeys& keys) const override { return m_Buttons.CompositionKeys(keys); }
    void SetDrawOrigin(int originX, int originY) override { m_Buttons.SetDrawOrigin(originX, originY); }
    void UpdateButtonHover() override;
    void FollowChoiceHighlight() override;
    // --- IEffectService: the gauge growth (kind 76).
    bool Service(EffectRequest& request, uint32_t nowMs, bool instant) override {
        return m_Gauges.ServiceGrowth(request, nowMs, instant);
    }

    CSelection& Selection() { return m_Selection; }
    CScriptButtons& Buttons() { return m_Buttons; }
    CGauges& Gauges() { return m_Gauges; }

private:
    bool Pointer(int& x, int& y) const { return m_Context.Pointer(x, y); }

    SceneWords& m_Words;
    const SceneContext& m_Context;
    CSelection m_Selection;
    CScriptButtons m_Buttons;
    CGauges m_Gauges;
};
