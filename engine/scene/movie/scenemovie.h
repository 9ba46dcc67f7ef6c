// CSceneMovie: the script's movie commands. "avi" plays a clip over the
// whole window through its own player while the scene waits (SceneWait
// 4096); a click or the clip's end (the window message kMsgClipNotify)
// stops it. "movie" hands the movie file and the frame position to the
// movie screen through the scene shell.
//
// The core makes it after the sound manager, registers its commands, pumps
// it once per frame and hands it the clip message.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/clipplayer.h"
#include "engine/sound/directshow.h"

class CSceneRuntime;
class CSceneCommandTable;
class CScriptEngine;

// The notification a finished clip posts to the main window.
constexpr unsigned kMsgClipNotify = 0x3B9;

class CSceneMovie final : public IClipPlayer {
public:
    // `post` posts kMsgClipNotify to the main window (any thread).
    CSceneMovie(CSceneRuntime& scene, const MovieSetup& setup, std::string gameFolder, std::function<void()> post);
    ~CSceneMovie() override;
    void RegisterCommands(CSceneCommandTable& table);

    // The clip path: plays `path` over the window; false (after the
    // player's message) when it cannot open.
    bool PlayAvi(const std::string& path);
    void StopAvi();
    bool ClipPlaying() const { return m_bClip; }

    // Once per frame: drives the clip on the virtual clock and announces
    // its end.
    void Update();
    // The clip's end message arrived.
    void OnClipNotify();
    void StopClip() override;

    // The "movie" command's file: "<game>\movie\<name>", with ".mpg" when
    // the name has no extension.
    static std::string MoviePath(const std::string& gameFolder, const std::string& name);
    CDirectShow& Player() { return m_Player; }

private:
    void CmdAvi(CScriptEngine& script);
    void CmdMovie(CScriptEngine& script);

    CSceneRuntime& m_Scene;
    std::string m_GameFolder;
    std::function<void()> m_Post;
    CDirectShow m_Player;
    bool m_bClip = false;
};
