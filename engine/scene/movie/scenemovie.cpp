/*
 * Runs one clip at a time in the scene's own player and passes movie files to the shell. A clip
 * starts in PlayAvi and is driven by Update, which posts a message at its end; OnClipNotify then
 * closes it and lets the script go on. A reader's click takes the shorter way through StopClip.
 * m_bClip marks a clip that is open, and Update, StopAvi and OnClipNotify do nothing without it.
 */
#include "engine/scene/movie/scenemovie.h"

#include "engine/core/display.h"
#include "engine/scene/scenecommands.h"
#include "engine/scene/sceneruntime.h"
#include "engine/scene/sceneshell.h"
#include "engine/script/scriptengine.h"

namespace {

enum : int { kCmdAvi = 184, kCmdMovie = 185 };

}  // namespace

CSceneMovie::CSceneMovie(CSceneRuntime& scene, const MovieSetup& setup, std::string gameFolder,
                         std::function<void()> post)
    : m_Scene(scene), m_GameFolder(std::move(gameFolder)), m_Post(std::move(post)) {
    m_Player.StartMovieThread(setup);
}

CSceneMovie::~CSceneMovie() {
    m_Player.Stop();
    m_Player.CloseMovie();
}

void CSceneMovie::RegisterCommands(CSceneCommandTable& table) {
    table.Set(kCmdAvi, [this](CScriptEngine& e) { CmdAvi(e); });
    table.Set(kCmdMovie, [this](CScriptEngine& e) { CmdMovie(e); });
}

std::string CSceneMovie::MoviePath(const std::string& gameFolder, const std::string& name) {
    std::string path = gameFolder + "\\movie\\" + name;
    const size_t slash = name.find_last_of("\\/");
    const size_t dot = name.find_last_of('.');
    // A dot before the last separator belongs to a folder, so "v1.2\op" becomes "v1.2\op.mpg",
    // while "op.avi" keeps its own extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) path += ".mpg";
    return path;
}

void CSceneMovie::CmdAvi(CScriptEngine& script) {
    m_Scene.SetSceneWait(kWaitClip);
    // A clip that cannot play goes on as if it had ended.
    if (!PlayAvi(m_GameFolder + "\\" + script.Arguments().Str(0) + ".avi")) m_Scene.SetSceneWait(kWaitRunning);
}

void CSceneMovie::CmdMovie(CScriptEngine& script) {
    const CArgumentCells& a = script.Arguments();
    ISceneShell* shell = m_Scene.Context().shell;
    if (shell) shell->OpenMovie(MoviePath(m_GameFolder, a.Str(0)), a.IntValue(1), a.IntValue(2));
}

bool CSceneMovie::PlayAvi(const std::string& path) {
    // The player holds one file, so a clip still running is closed before the next is opened.
    StopAvi();
    m_Player.SetTarget(0, 0, kScreenWidth, kScreenHeight);
    if (m_Player.OpenMovie(path) != 0) {
        m_Player.SetTarget(0, 0, 0, 0);
        return false;
    }
    m_Player.PlayFromStart();
    m_Player.SetActive(true);
    m_bClip = true;
    return true;
}

void CSceneMovie::StopAvi() {
    if (!m_bClip) return;
    m_Player.SetActive(false);
    m_Player.CloseMovie();
    // The movie screen shares the player and shows frames at their own size.
    m_Player.SetTarget(0, 0, 0, 0);
    m_bClip = false;
}

void CSceneMovie::Update() {
    if (!m_bClip) return;
    m_Player.Pump();
    // The end is only announced here; the clip stays open until OnClipNotify handles the message.
    if (m_Player.TakeEnded() && m_Post) m_Post();
}

void CSceneMovie::OnClipNotify() {
    // A click may have stopped the clip while its end message was still queued; such a message is
    // dropped here.
    if (!m_bClip) return;
    StopAvi();
    // Only the clip's own wait is lifted; a wait set since then for something else stays.
    if (m_Scene.SceneWait() == kWaitClip) m_Scene.SetSceneWait(kWaitRunning);
}

void CSceneMovie::StopClip() {
    StopAvi();
    m_Scene.SetSceneWait(kWaitRunning);
}
