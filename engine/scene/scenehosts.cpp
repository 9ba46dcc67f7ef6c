/*
 * Answers the requests of the composer, sprites, selections and text log by forwarding them to the
 * runtime or to an object in its context. It keeps no state beyond the runtime reference and looks
 * up the shell, settings, sound and composer on each call, so attaching or releasing the scene
 * takes effect at once. Where one of these is absent, a command is dropped and a query gets a
 * neutral answer.
 */
#include "engine/scene/scenehosts.h"

#include "engine/graphics/screen/present.h"
#include "engine/core/settings.h"
#include "engine/scene/sceneruntime.h"
#include "engine/scene/sceneshell.h"
#include "engine/scene/soundcue.h"
#include "engine/script/scriptengine.h"

namespace {

bool Skipping(int32_t displayMode) { return displayMode == kDisplaySkipHeld || displayMode == kDisplaySkipToggled; }

}  // namespace

// --- IComposerHost

uint32_t CSceneHosts::SceneWait() const { return m_Scene.SceneWait(); }
void CSceneHosts::SetSceneWait(uint32_t wait) { m_Scene.SetSceneWait(wait); }
int32_t CSceneHosts::DisplayMode() const { return m_Scene.DisplayMode(); }
int32_t CSceneHosts::TextMode() const { return m_Scene.TextMode(); }

void CSceneHosts::SetSaveLoadEnabled(int enabled) {
    if (ISceneShell* shell = m_Scene.Context().shell) shell->SetSaveLoadEnabled(enabled);
}

// Without settings the answer is false, so transitions run.
bool CSceneHosts::TransitionsOff() const {
    const CSettings* settings = m_Scene.Context().settings;
    return settings && settings->Current().transitionsOff != 0;
}

bool CSceneHosts::PointerPosition(int& x, int& y) {
    ISceneShell* shell = m_Scene.Context().shell;
    // Without a shell the result is false and x and y are left untouched, so a caller must test it
    // before using them.
    return shell && shell->PointerPosition(x, y);
}

int CSceneHosts::ScreenMode() const {
    const ISceneShell* shell = m_Scene.Context().shell;
    return shell ? shell->ScreenMode() : 0;
}

int CSceneHosts::MenuBarHeight() const {
    const ISceneShell* shell = m_Scene.Context().shell;
    return shell ? shell->MenuBarHeight() : 0;
}

bool CSceneHosts::MenuShown() const {
    const ISceneShell* shell = m_Scene.Context().shell;
    return shell && shell->MenuShown();
}

void CSceneHosts::SetMenuShown(bool shown) {
    if (ISceneShell* shell = m_Scene.Context().shell) shell->SetMenuShown(shown);
}

// --- ISpriteHost

int CSceneHosts::WindowOpacity() const {
    const CSettings* settings = m_Scene.Context().settings;
    // With no settings record the windows count as fully opaque, at 100 percent.
    return settings ? settings->Current().windowOpacity : 100;
}

bool CSceneHosts::SkipsAnimationWait() const {
    // A pending full redraw cuts animation waits short just as the two skip modes do. The composer
    // is tested first because it exists only while the scene is attached with pictures and a
    // display screen.
    return Skipping(m_Scene.DisplayMode()) || (m_Scene.Composer() && m_Scene.Composer()->FullRedrawPending());
}

void CSceneHosts::KeepScenePicture() {
    if (CSceneComposer* c = m_Scene.Composer()) c->KeepScenePicture();
}

void CSceneHosts::ShowScene() {
    if (CSceneComposer* c = m_Scene.Composer()) {
        // The scene is composed first, so that what is then shown includes the latest sprite
        // changes.
        c->ComposeScene(true);
        c->ShowScene();
    }
}

bool CSceneHosts::ReaderAdvanced() {
    ISceneShell* shell = m_Scene.Context().shell;
    // This reports whether decide is down at this moment, not a finished click, so it can stay
    // true over several calls.
    return shell && shell->DecideHeld();
}

void CSceneHosts::SaveGlobals(const NamedList& globals) {
    if (ISceneShell* shell = m_Scene.Context().shell) shell->SaveGlobals(globals);
}

// --- IChoiceHost

// Carried out at once rather than at the next scene tick: the script goes
// on as soon as the choice is taken, and a statement or selection it shows
// before that tick would otherwise lose its text and its wait to the clear.
void CSceneHosts::QueueWindowClear() { m_Scene.WindowLayer().ClearWindowText(false); }

void CSceneHosts::StartEffect(int32_t kind, std::initializer_list<int32_t> params) {
    CSceneComposer* c = m_Scene.Composer();
    // Without a composer the request ends here: nothing is queued and no effect begins.
    if (!c) return;
    // The effect has to be in the queue before BeginEffect is called, since the kind and
    // parameters are passed only to the queue.
    c->Queue().Set(kind, params);
    c->BeginEffect(true, false);
}

void CSceneHosts::EndEffect() {
    if (CSceneComposer* c = m_Scene.Composer()) c->EndEffect(CSceneComposer::kFinalInPlace);
}

void CSceneHosts::RedrawSceneLayers() {
    // Only composes; unlike ShowScene above, it does not go on to put the result on the display.
    if (CSceneComposer* c = m_Scene.Composer()) c->ComposeScene(false);
}

void CSceneHosts::RecordLog(const std::string& text) { m_Scene.RecordLog(text); }

void CSceneHosts::MarkSelectionRead() {
    // The read record belongs to the script engine, so a choice is marked there; without a script
    // nothing is recorded.
    if (CScriptEngine* script = m_Scene.Context().script) script->TouchReadRecord();
}

void CSceneHosts::MovePointer(int x, int y) {
    if (ISceneShell* shell = m_Scene.Context().shell) shell->MovePointer(x, y);
}

// --- ITextLogHost

void CSceneHosts::SetTitleReturnEnabled(bool enabled) {
    if (ISceneShell* shell = m_Scene.Context().shell) shell->SetTitleReturnEnabled(enabled);
}

void CSceneHosts::ReplayVoice(std::string_view voiceName) {
    if (ISoundCue* sound = m_Scene.Context().sound) sound->ReplayVoice(voiceName);
}

void CSceneHosts::RedrawScene() { m_Scene.RedrawScene(); }

void CSceneHosts::Present(const ScreenRect& r) {
    // The rectangle's right and bottom edges are exclusive: left 100 and right 300 give a width of
    // 200. Source and destination corner are the same, so the region appears where it lies in the
    // logical picture.
    PresentRegion(r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top);
}
