/*
 * Builds the scene's parts, wires them together and passes frame, tick, reset and text calls on to
 * them. The constructor registers the commands that need no screens; Attach creates the sprites,
 * layers, composer and effects once a context is there, and Release takes them down again. Those
 * four may be absent, so calls to them are guarded, while messages, choices and the log live as
 * long as the runtime. Two flags, m_bAutoRearm and m_bAutoFromLoad, tell the auto-mode step when
 * its deadline must be counted anew.
 */
#include "engine/scene/sceneruntime.h"

#include "engine/core/clock.h"
#include "engine/core/settings.h"
#include "engine/script/scriptengine.h"

namespace {

// Command numbers of the message-window commands.
enum : int {
    kCmdFnt = 143,
    kCmdWnd = 160,
    kCmdCls = 192,
    kCmdReadal = 209,
    kCmdWndOn = 224,
    kCmdWndOff = 225,
};

}  // namespace

CSceneRuntime::CSceneRuntime() {
    RegisterTextCommands();
    m_Choices.RegisterCommands(m_Commands);
    m_Log.RegisterCommands(m_Commands);
}

CSceneRuntime::~CSceneRuntime() { Release(); }

void CSceneRuntime::Attach(const SceneContext& context) {
    m_Context = context;
    m_Messages.RebuildFont();
    if (m_Context.settings) m_Auto.SetOn(m_Context.settings->Current().autoMode != 0);
    // Without pictures or a display screen the runtime stays without a composer and sprites; text
    // still works, and Tick then drives the messages directly.
    if (!m_Context.pictures || !m_Context.screens.display) return;

    // The order follows the references: the layers take the sprites, the composer takes the
    // screens and pictures, and the effects further down take all three parts.
    m_pSprites = std::make_unique<CSceneSprites>(*m_Context.pictures, m_Context.gameFolder, m_Hosts);
    m_pLayers = std::make_unique<CSpriteLayers>(*m_pSprites);
    m_pComposer = std::make_unique<CSceneComposer>(m_Context.screens, *m_Context.pictures, m_Hosts);
    CSceneComposer& c = *m_pComposer;
    // The composer gets the address of the flag in the scene words, so both sides see one value
    // rather than copies that could drift apart.
    c.ShareFullRedrawFlag(&m_Words.fullRedrawPending);
    c.SetLayers(m_pLayers.get());
    c.SetButtons(&m_Choices);
    c.SetWindows(&m_WindowLayer);
    c.SetService(kEffectGauge, kEffectGauge, &m_Choices);
    m_WindowLayer.SetComposer(&c);
    // The weather and the overlay are given the composer's skip flag, so the composer must exist
    // before they are initialised.
    m_Weather.Init(c.SkipFlag());
    m_Overlay.Init(c.SkipFlag());
    c.SetWeather(&m_Weather, &m_Overlay);
    m_pSprites->RegisterCommands(m_Commands);
    c.RegisterCommands(m_Commands);
    m_pEffects = std::make_unique<CSpriteEffects>(*m_pSprites, *m_pLayers, c, m_Context.screens);
    m_pEffects->Install(m_Commands);
}

void CSceneRuntime::Release() {
    // The composer and the sprites name the weather, the overlay and the
    // pictures: they go first.
    m_WindowLayer.SetComposer(nullptr);
    // Users go before what they use: the effects refer to the composer, layers and sprites, and
    // the layers refer to the sprites.
    m_pEffects.reset();
    m_pComposer.reset();
    m_pLayers.reset();
    m_pSprites.reset();
    m_Overlay.Release();
    m_Weather.Release();
    m_Log.Release();
    m_Messages.Release();
    // The context is emptied last, after the parts built on its screens and pictures are gone.
    m_Context = SceneContext{};
}

void CSceneRuntime::RegisterTextCommands() {
    // The handlers hold a reference to this runtime's own message display, so they must not be run
    // after the runtime is destroyed.
    CMessageDisplay& m = m_Messages;
    m_Commands.Set(kCmdWnd, [&m](CScriptEngine& s) { m.CommandWnd(s.Arguments()); });
    m_Commands.Set(kCmdWndOn, [&m](CScriptEngine& s) { m.CommandWndOn(s.Arguments()); });
    m_Commands.Set(kCmdWndOff, [&m](CScriptEngine& s) { m.CommandWndOff(s.Arguments()); });
    m_Commands.Set(kCmdCls, [&m](CScriptEngine& s) { m.CommandCls(s.Arguments()); });
    m_Commands.Set(kCmdFnt, [&m](CScriptEngine& s) { m.CommandFnt(s.Arguments()); });
    m_Commands.Set(kCmdReadal, [&m](CScriptEngine& s) { m.CommandReadal(s.Arguments()); });
}

void CSceneRuntime::FrameUpdate(CKeyManager&) {
    m_Messages.FrameUpdate();
    if (m_pComposer) m_pComposer->FrameUpdate();
}

void CSceneRuntime::Tick() {
    // The composer's tick animates the prompt icon after its own work.
    if (m_pComposer) m_pComposer->Tick();
    else m_Messages.Tick();
}

void CSceneRuntime::Reset() {
    m_Messages.Reset();
    m_Choices.Reset();
    if (m_pSprites) m_pSprites->Reset();
    // Last: it blacks the four screens.
    if (m_pComposer) m_pComposer->Reset();
}

void CSceneRuntime::PrepareTitleReturn(TitleReturnKind kind) {
    const bool fromMenu = kind == kTitleReturnMenu;
    m_Messages.PrepareTitleReturn(fromMenu);
    m_Log.Clear();
    // Other kinds of return stop here with the messages prepared and the log cleared; only the one
    // from the menu also resets sprites, weather and overlay.
    if (!fromMenu) return;
    if (m_pSprites) m_pSprites->Reset();
    m_Weather.Reset();
    m_Overlay.Reset();
}

void CSceneRuntime::ShowText(const char* line, CScriptEngine&) {
    m_Messages.ShowText(line);
    // Without a current window nothing is shown, so nothing is recorded.
    if (!m_Messages.Typing()) return;
    m_Log.Record(m_Messages.Statement().text, m_Words.textMode, m_Messages.VoiceName());
    // The next auto-mode step at a prompt sets a new deadline from this statement's length, and a
    // deadline left from a load no longer counts.
    m_bAutoRearm = true;
    m_bAutoFromLoad = false;
}

void CSceneRuntime::RecordLog(const std::string& text) { m_Log.Record(text, m_Words.textMode, {}); }

void CSceneRuntime::RedrawScene() {
    CSceneComposer* c = m_pComposer.get();
    if (!c) return;
    // A screen left black or white stays so, as in the idle redraw.
    if (c->Marker() == kMarkerNone) c->ComposeScene(false);
    c->ShowScene();
}

void CSceneRuntime::SetAutoMode(bool on) {
    m_Auto.SetOn(on);
    // An older deadline may already have passed; rearming gives the reader a full delay after the
    // switch is turned on.
    m_bAutoRearm = true;
    m_bAutoFromLoad = false;
    // The settings record is changed along with the switch, because Attach reads the switch back
    // from it.
    if (m_Context.settings) m_Context.settings->Current().autoMode = on ? 1 : 0;
}

void CSceneRuntime::ArmAutoModeAfterLoad(int characters) {
    if (!m_Context.settings) return;
    m_Auto.Arm(CurrentTime(), characters, m_Context.settings->Current());
    // With rearming off and the load flag on, AutoModeStep keeps this deadline even while a voice
    // plays or no prompt is reached, so the delay runs from the load.
    m_bAutoRearm = false;
    m_bAutoFromLoad = true;
}
