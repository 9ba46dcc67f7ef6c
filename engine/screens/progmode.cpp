/*
 * Gives the game's screens their life cycle, loop and drawing helpers. Run creates the surfaces,
 * lets RunMode call Enter and ModeLoop, and releases them again. The loop pumps the host, updates
 * the hover and hands one held input to its handler, until m_nRunning is cleared. Drawing goes
 * into m_Back, and Paint copies it to the display under m_PaintLock. An m_nResult of -1 marks an
 * ending from outside or a failure, and stops Paint.
 */
#include "engine/screens/progmode.h"

#include <string>

#include "engine/core/display.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/screen/present.h"
#include "engine/graphics/picture/screenimage.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/screens/mixtable.h"
#include "engine/sound/channelformat.h"
#include "engine/sound/soundmanager.h"
#include "platform/encoding.h"
#include "platform/msgbox.h"

namespace {
constexpr const char* kSurfaceTitle = "メッセージ";
}

int IProgMode::Run() {
    // A screen that saw the window close does not run again.
    if (m_bCloseRequested || !m_pHost) return -1;
    if (!CreateSurfaces()) {
        // CreateSurfaces may stop half way, so ReleaseSurfaces must cope with buffers that were
        // not created.
        ReleaseSurfaces();
        return -1;
    }
    int result = RunMode();
    ReleaseSurfaces();
    return result;
}

int IProgMode::RunMode() {
    m_nInputX = 0;
    m_nInputY = 0;
    // Enter has to set m_nRunning and m_nResult, as nothing here resets them for a second run.
    Enter();
    ModeLoop();
    return m_nResult;
}

intptr_t IProgMode::OnMessage(WindowHandle, uint32_t message, uintptr_t, intptr_t) {
    if (message == kMsgPaint) {
        if (m_Back.m_pPixels) PaintAll();
    } else if (message == kMsgClose) {
        m_nResult = -1;
        m_nRunning = 0;
        // Outlives this run, unlike the two above, and makes the next Run return -1 at once.
        m_bCloseRequested = true;
    }
    return 0;
}

void IProgMode::Paint(int x, int y, int width, int height, int sx, int sy) {
    if (m_nResult == -1 || !m_Back.m_pPixels) return;
    ScopedLock lock(m_PaintLock);
    if (VirtualScreen* display = m_Surfaces.display) CopyRect(display->View(), m_Back.View(), x, y, width, height, sx, sy);
    // The display holds the pixels at their final place, so the source here is x, y and not sx,
    // sy.
    PresentRegion(x, y, width, height, x, y);
    // The scaled mode shows collected areas only when presented; a screen
    // that presents every pass leaves that to its loop.
    if (Display().screenMode == kFullScreenScaled && m_nPresentEachFrame != 1) ScaledPresent(nullptr);
}

// Shows a picture without touching m_Back, so the next full Paint replaces it with m_Back.
void IProgMode::ShowPicture(const CBuffer& picture) {
    if (!picture.m_pPixels) return;
    ScopedLock lock(m_PaintLock);
    if (VirtualScreen* display = m_Surfaces.display) CopyRect(display->View(), picture.View(), 0, 0, 1280, 720, 0, 0);
    PresentRegion(0, 0, 1280, 720, 0, 0);
    PresentCollected();
}

bool IProgMode::PumpPass() {
    // The end of the previous pass: the runner sees the screen as it was
    // drawn after the last input.
    m_pHost->AfterPass();
    const bool alive = m_pHost->Pump();
    m_dwLastPass = m_pHost->Now();
    m_pHost->SoundUpkeep();
    if (!alive) {
        // The game is ending under the screen.
        m_nResult = -1;
        m_nRunning = 0;
    }
    // False for a screen that has ended itself too, so callers need just this one test.
    return alive && m_nRunning != 0;
}

bool IProgMode::Held(int input) { return m_pHost->Held(input, m_nInputX, m_nInputY); }

void IProgMode::WaitRelease(int input) {
    // Passes made here skip Update and the handlers, so the hover stays as it was. The wait also
    // ends when the screen does, hence the m_nRunning tests after it.
    while (Held(input) && PumpPass()) {
    }
}

void IProgMode::PresentCollected() {
    if (Display().screenMode == kFullScreenScaled) ScaledPresent(nullptr);
}

void IProgMode::ModeLoop() {
    using Handler = void (IProgMode::*)();
    // Indexed by input number, so the order must match the kScreenInput values. It is also the
    // priority: with decide and cancel both held, decide is handled.
    static constexpr Handler kHandlers[kScreenInputCount] = {
        &IProgMode::OnDecide, &IProgMode::OnCancel, &IProgMode::OnUp,  &IProgMode::OnDown,
        &IProgMode::OnLeft,   &IProgMode::OnRight,  &IProgMode::OnCtrl};
    // A screen whose Enter failed ends without a pass.
    while (m_nRunning && PumpPass()) {
        // The pointer as it is now, for the hover of this pass.
        m_pHost->Pointer(m_nInputX, m_nInputY);
        // Runs before the handlers, so that they act on the item under the pointer now.
        Update();
        // Only the first input of the pass is handled; every query still
        // records the pointer.
        for (int input = 0; input < kScreenInputCount; ++input) {
            if (Held(input)) {
                (this->*kHandlers[input])();
                break;
            }
        }
        // The wheel is taken even if the handler has ended the screen, but not passed on then.
        if (const int wheel = m_pHost->TakeWheel(); wheel && m_nRunning) OnWheel(wheel);
        if (m_nPresentEachFrame == 1) PresentCollected();
    }
}

bool IProgMode::SurfaceFailed(std::string_view message) {
    plat::ShowMessageBox(kSurfaceTitle, message);
    return false;
}

bool IProgMode::CreateSurface(CBuffer& buffer, const char* name, int width, int height) {
    if (buffer.CreateBuffer(kBufferSection, width, height, m_Surfaces.mmxAvailable) == kBufferOk) return true;
    return SurfaceFailed(std::string(name) + " Surface の作成に失敗しました。");
}

bool IProgMode::LoadPicture(ScreenImage& image, const ScreenPicture& picture, int first, int second) {
    return LoadNamedPicture(image, PictureName(picture, first, second), picture.optional);
}

bool IProgMode::LoadNamedPicture(ScreenImage& image, std::string_view name, bool quiet) {
    CPictureLoader* pictures = m_pHost->Pictures();
    size_t size = 0;
    uint8_t* block = pictures ? pictures->ReadGraphicFile(name, size) : nullptr;
    if (!block) {
        if (!quiet)
            plat::ShowMessageBox("ファイルオープンエラー", "画面の画像が見つかりません：" + plat::Cp932ToUtf8(name));
        return false;
    }
    return DecodeScreenImage(image, block, size, name) == 1 && image.m_Buffer.m_pPixels;
}

void IProgMode::DrawItemAt(const ButtonItem& item, ItemLook look, const PixelView& sheet, int x, int y) {
    int sx = 0, sy = 0;
    ItemSource(item, look, sx, sy);
    BlendAlpha(m_Back.View(), sheet, x, y, item.width, item.height, sx, sy);
}

void IProgMode::DrawItem(const ButtonItem& item, ItemLook look, const CBuffer& clean, const PixelView& sheet) {
    // Looks are blended, so the old one must be wiped first or both would show.
    CopyRect(m_Back.View(), clean.View(), item.x, item.y, item.width, item.height, item.x, item.y);
    DrawItemAt(item, look, sheet, item.x, item.y);
}

void IProgMode::PointAt(const ButtonItem& item) { m_pHost->MovePointer(item.x + item.width / 2, item.y + item.height / 2); }

void IProgMode::CrossFade(const CBuffer& from, const CBuffer& to) {
    if (!m_pHost->Settings().transitionsOff && m_Surfaces.mixProduct) {
        for (int k : {64, 128, 192}) {
            // Taken before the mixing, so drawing counts towards the 15 ms of the step.
            const uint32_t start = m_pHost->Now();
            MixStep(m_Back.View(), to.View(), from.View(), k, m_Surfaces.mixProduct);
            PaintAll();
            bool ctrl = false;
            while (m_pHost->Now() - start < 15 && !(ctrl = Held(kScreenInputCtrl)) && m_pHost->Pump()) m_pHost->AfterPass();
            if (ctrl) break;
        }
    }
    // The steps stop at 192 of 255, so this copy completes the fade. With transitions off it is
    // the whole change, and Ctrl jumps to it.
    CopyRect(m_Back.View(), to.View(), 0, 0, to.Width(), to.Height(), 0, 0);
    PaintAll();
}

int IProgMode::DrawSpeaker(uint32_t seed) {
    // One step of the script's generator from the clock.
    const uint32_t draw = ((seed * 214013u + 2531011u) >> 16) & 0x7FFF;
    // Seed 0 gives 2531011 >> 16 = 38, and 38 % 7 = 3.
    return int(draw % 7);
}

std::string IProgMode::ClipName(int speaker, int clip) {
    static const char* const kSpeakers[] = {"aa", "ab", "ac", "ad", "ba", "bb", "bc"};
    // Speaker 3 with clip 7 gives "ad_sys07"; a speaker outside 0-6 becomes "aa".
    return std::string(kSpeakers[speaker < 0 || speaker > 6 ? 0 : speaker]) + "_sys0" + char('0' + clip % 10);
}

void IProgMode::PlayClip(int clip) {
    CSoundManager* sound = Sound();
    if (!sound || Held(kScreenInputCtrl)) return;
    sound->PlaySound(0, ClipName(m_nSpeaker, clip), "se", 0);
}

void IProgMode::StopClip() {
    if (CSoundManager* sound = Sound()) sound->StopEffect(kFirstEffectChannel);
}

bool IProgMode::ClipPlaying() {
    CSoundManager* sound = Sound();
    // False without a sound manager, so a wait for the clip does not hang.
    return sound && sound->View(kFirstEffectChannel).playing;
}
