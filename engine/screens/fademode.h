// CFadeMode: the base of the screens that fade whole pictures to and from
// black and read the script's variables.
#pragma once
#include <memory>
#include <string_view>

#include "engine/screens/extrahost.h"
#include "engine/screens/progmode.h"

namespace plat {
class FontFace;
}
struct NamedItem;

class CFadeMode : public IProgMode {
public:
    void SetExtra(IExtraHost* extra) { m_pExtra = extra; }

protected:
    // Brightness steps of `picture` into the back surface, rows `first`,
    // first + step, ... for `count` steps, each shown for at least `stepMs`.
    // Ctrl ends the fade early; with transitions off there is none. A fade
    // towards black (step < 0) ends black, otherwise on the full picture.
    // False when `cancellable` and the player cancelled during the fade.
    bool Fade(const CBuffer& picture, int first, int step, int count, uint32_t stepMs = 15, bool cancellable = false);
    void FadeIn(const CBuffer& picture) { Fade(picture, 32, 32, 7); }
    void FadeOut(const CBuffer& picture) { Fade(picture, 224, -32, 7); }
    // Sleeps through loop turns; false when `cancellable` and cancelled, or
    // the game is ending. Ctrl ends the wait.
    bool Wait(uint32_t ms, bool cancellable);

    // The scene as the screen found it (the last scene frame, or the window).
    void CopyScene(CBuffer& into);
    // The run over the frozen scene: the scene is kept in `backup` and is
    // what the back surface holds when the screen starts; once the screen
    // has ended it shows again. `stopVoice`: a system voice still speaking
    // is stopped then. Returns the screen's result.
    int RunOverScene(CBuffer& backup, bool stopVoice);
    // Ends the opening with -1 (a picture or list missing).
    void Fail();
    // "ＭＳ ゴシック" at `height`.
    static std::unique_ptr<plat::FontFace> OpenGothic(int height, bool bold);
    // A script variable or a persistent global of this name (case ignored
    // for the globals), or null.
    NamedItem* Variable(std::string_view name);
    NamedItem* Global(std::string_view name);
    IExtraHost* m_pExtra = nullptr;
};
