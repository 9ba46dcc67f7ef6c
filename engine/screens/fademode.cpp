/*
 * Shared machinery for screens that appear over a scene: it fades in brightness steps, waits,
 * keeps and restores the scene, and looks up script values. RunOverScene saves the scene before
 * the base run and shows it again afterwards. Fades and waits keep calling the host's Pump and
 * AfterPass until their time is up, so input and the end of the game are noticed meanwhile. The
 * name lookups give null until SetExtra has been called and a script is loaded.
 */
#include "engine/screens/fademode.h"

#include <cstring>

#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/screens/mixtable.h"
#include "engine/script/scriptengine.h"
#include "engine/sound/channelformat.h"
#include "engine/sound/soundmanager.h"
#include "platform/fonts.h"

namespace {
// Folds A-Z only; other bytes are compared as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
}  // namespace

bool CFadeMode::Fade(const CBuffer& picture, int first, int step, int count, uint32_t stepMs, bool cancellable) {
    const bool toBlack = step < 0;
    if (!m_pHost->Settings().transitionsOff && m_Surfaces.mixProduct) {
        // FadeIn passes rows 32, 64 ... 224 and FadeOut the same backwards, seven steps of at
        // least 15 ms. The exact end state, black or the full picture, comes from the fill or copy
        // after the loop.
        for (int i = 0, row = first; i < count; ++i, row += step) {
            const uint32_t start = m_pHost->Now();
            BrightnessStep(m_Back.View(), picture.View(), row, m_Surfaces.mixProduct);
            PaintAll();
            bool ended = false;
            while (m_pHost->Now() - start < stepMs) {
                // A cancel returns at once, without the end picture; Ctrl jumps to it.
                if (cancellable && Held(kScreenInputCancel)) return false;
                if (Held(kScreenInputCtrl)) {
                    ended = true;
                    break;
                }
                // When Pump gives false the fade stops where it is, and only a cancellable one
                // reports false.
                if (!m_pHost->Pump()) return !cancellable;
                m_pHost->AfterPass();
            }
            if (ended) break;
        }
    }
    if (toBlack) FillRect(m_Back.View(), 0, 0, 1280, 720, 0);
    else CopyRect(m_Back.View(), picture.View(), 0, 0, 1280, 720, 0, 0);
    PaintAll();
    return true;
}

bool CFadeMode::Wait(uint32_t ms, bool cancellable) {
    const uint32_t start = m_pHost->Now();
    while (m_pHost->Now() - start < ms) {
        if (cancellable && Held(kScreenInputCancel)) return false;
        if (Held(kScreenInputCtrl)) return true;
        // Unlike in Fade, this reports false even when the wait is not cancellable.
        if (!m_pHost->Pump()) return false;
        m_pHost->AfterPass();
    }
    return true;
}

void CFadeMode::CopyScene(CBuffer& into) {
    const CBuffer* scene = m_Surfaces.secondary;
    if (scene && scene->m_pPixels) CopyRect(into.View(), scene->View(), 0, 0, 1280, 720, 0, 0);
    else if (m_Surfaces.display) CopyRect(into.View(), m_Surfaces.display->View(), 0, 0, 1280, 720, 0, 0);
    else FillRect(into.View(), 0, 0, 1280, 720, 0);
}

int CFadeMode::RunOverScene(CBuffer& backup, bool stopVoice) {
    CopyScene(backup);
    CopyRect(m_Back.View(), backup.View(), 0, 0, 1280, 720, 0, 0);
    IProgMode::RunMode();
    if (CSoundManager* sound = stopVoice ? Sound() : nullptr) sound->StopChannel(kVoiceChannel);
    ShowPicture(backup);
    return m_nResult;
}

void CFadeMode::Fail() {
    m_nResult = -1;
    m_nRunning = 0;
}

std::unique_ptr<plat::FontFace> CFadeMode::OpenGothic(int height, bool bold) {
    LogFontRecord lf{};
    lf.lfWeight = bold ? 700 : 400;
    lf.lfCharSet = 128;
    std::strcpy(lf.lfFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // ＭＳ ゴシック
    return OpenLogFont(lf, height);
}

NamedItem* CFadeMode::Variable(std::string_view name) {
    CScriptEngine* script = m_pExtra ? m_pExtra->Script() : nullptr;
    return script ? script->FindVariable(name) : nullptr;
}

NamedItem* CFadeMode::Global(std::string_view name) {
    CScriptEngine* script = m_pExtra ? m_pExtra->Script() : nullptr;
    if (!script) return nullptr;
    for (NamedItem* item = script->Globals().Head(); item; item = item->next) {
        const std::string_view n = item->Name();
        // Equal lengths let the loop below index both names with one i. The first match in list
        // order is returned.
        if (n.size() != name.size()) continue;
        size_t i = 0;
        while (i < n.size() && Lower(n[i]) == Lower(name[i])) ++i;
        if (i == n.size()) return item;
    }
    return nullptr;
}
