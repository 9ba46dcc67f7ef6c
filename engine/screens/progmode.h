// The base of every game screen: a window hook that takes over the window
// with a modal loop of its own while the scene stays frozen behind it.
// The core owns one object of each screen for the whole run; each opening
// creates the screen's surfaces afresh and releases them when it ends.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/graphics/screen/buffer.h"
#include "engine/screens/buttonitem.h"
#include "engine/screens/screenhost.h"
#include "engine/screens/screenpictures.h"
#include "framework/hooks.h"
#include "framework/lock.h"

struct VirtualScreen;
struct ScreenImage;
class CSoundManager;

// What the core hands a screen when it opens.
struct ScreenSurfaces {
    VirtualScreen* display = nullptr;      // the window's display screen
    CBuffer* secondary = nullptr;          // the last scene frame
    VirtualScreen* work = nullptr;         // a work screen, where needed
    const uint8_t* mixProduct = nullptr;   // the core's product table (256 x 256)
    const int* mmxAvailable = nullptr;
    int kind = 0;                          // the OpenScreen kind it was opened as
    int argument = 0;                      // screen-specific (status page)
};

class IProgMode : public IWinHook {
public:
    IProgMode() = default;
    ~IProgMode() override = default;

    void SetHost(IScreenHost* host) { m_pHost = host; }
    void Describe(const ScreenSurfaces& surfaces) { m_Surfaces = surfaces; }

    // The run function: creates the screen's surfaces, runs the loop and
    // releases them. -1 when a surface or picture failed, or the window was
    // closed; otherwise the screen's own result.
    int Run();
    // Clears the input position, Enter, ModeLoop; returns the result.
    virtual int RunMode();
    bool CloseRequested() const { return m_bCloseRequested; }
    // A new game run (the close request of an earlier one is forgotten).
    void ClearCloseRequest() { m_bCloseRequested = false; }

    // Paint repaints the screen; close ends it with -1.
    intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

    // Shows the rectangle of the back surface in the window.
    virtual void Paint(int x, int y, int width, int height, int sx, int sy);
    void PaintAll() { Paint(0, 0, 1280, 720, 0, 0); }
    // Shows a whole picture in the window whatever the result (the scene
    // again when a screen ends, even after a failure).
    void ShowPicture(const CBuffer& picture);

    int Result() const { return m_nResult; }
    bool Running() const { return m_nRunning != 0; }
    // What the state dump shows while the screen runs.
    virtual const char* DumpKind() const = 0;
    virtual int DumpPage() const { return 0; }
    virtual int DumpHover() const { return kNoItem; }
    // Whether the screen now only waits for the player: nothing on it runs
    // out by itself (the headless runner's rest).
    virtual bool AtRest() const { return true; }

    // The system voice: one of seven speakers drawn at random when a screen
    // opens (`seed` the clock); its clip n is speaker + "_sys0" + n.
    static int DrawSpeaker(uint32_t seed);
    static std::string ClipName(int speaker, int clip);

protected:
    // The surfaces of one opening; false after the surface's message.
    virtual bool CreateSurfaces() { return CreateSurface(m_Back, "Back"); }
    virtual void ReleaseSurfaces() { m_Back.ReleaseBuffer(); }

    virtual void ModeLoop();
    virtual void Enter() {}
    virtual void Update() {}
    virtual void OnDecide() {}
    virtual void OnCancel() {}
    virtual void OnUp() {}
    virtual void OnDown() {}
    virtual void OnLeft() {}
    virtual void OnRight() {}
    virtual void OnCtrl() {}
    // A wheel turn (its signed delta); screens without a use for it let it go.
    virtual void OnWheel(int /*delta*/) {}

    // One loop turn with the clock's sleep; false once the loop must end.
    bool PumpPass();
    // Pumps while the input stays held.
    void WaitRelease(int input);
    bool Held(int input);
    // The fullscreen-scaled present of the collected area.
    void PresentCollected();

    // A 1280 x 720 (or given size) surface; on failure "<name> Surface の作成
    // に失敗しました。" titled "メッセージ".
    bool CreateSurface(CBuffer& buffer, const char* name, int width = 1280, int height = 720);
    static bool SurfaceFailed(std::string_view message);
    // Reads and decodes a picture of the screen's table; false when it
    // cannot, after a message unless the picture is optional.
    bool LoadPicture(ScreenImage& image, const ScreenPicture& picture, int first = 0, int second = 0);
    // The same for a name the game's own data gives (a gallery list entry).
    bool LoadNamedPicture(ScreenImage& image, std::string_view name, bool quiet);

    // Restores the item's area from `clean` and blends its look from
    // `sheet` at the item's place (the look's source, the item's size).
    void DrawItem(const ButtonItem& item, ItemLook look, const CBuffer& clean, const PixelView& sheet);
    void DrawItemAt(const ButtonItem& item, ItemLook look, const PixelView& sheet, int x, int y);
    // Moves the pointer to the item's centre.
    void PointAt(const ButtonItem& item);

    // The sound manager, or null while sound is unavailable.
    CSoundManager* Sound() { return m_pHost->Sound(); }
    // The system voice (see DrawSpeaker), spoken on effect slot 0; no clip
    // while Ctrl is held or sound is unavailable.
    void PickSpeaker() { m_nSpeaker = DrawSpeaker(m_pHost->Now()); }
    void PlayClip(int clip);
    // Stops the clip (a script waiting for slot 0 goes on).
    void StopClip();
    bool ClipPlaying();

    // The cross-fade of the prompt panels: three mixing steps from `from`
    // to `to` into the back surface, then `to` itself; Ctrl ends it.
    void CrossFade(const CBuffer& from, const CBuffer& to);

    IScreenHost* m_pHost = nullptr;
    ScreenSurfaces m_Surfaces;
    CBuffer m_Back;  // what Paint shows
    int m_nRunning = 0;
    int m_nResult = 0;
    int m_nInputX = 0;
    int m_nInputY = 0;
    bool m_bCloseRequested = false;
    int m_nPresentEachFrame = 0;
    uint32_t m_dwLastPass = 0;
    int m_nSpeaker = 0;
    CCriticalSection m_PaintLock;
};
