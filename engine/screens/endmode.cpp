/*
 * Shows a sheet listing five endings, with the name of each seen one and a placeholder for the
 * others. RunMode keeps the scene in m_Backup; Enter fades it out, draws the list into m_List and
 * fades that in, and Leave fades back to the scene. What was seen is read from the script's
 * globals on each opening and kept as bits in m_nSeen.
 */
#include "engine/screens/endmode.h"

#include <cstdio>

#include "engine/graphics/font/plaintext.h"
#include "engine/script/namedlist.h"
#include "platform/encoding.h"
#include "platform/fonts.h"

namespace {

struct Entry {
    int x, y, width, height;
    const char* text;  // UTF-8; drawn in CP932
};

// The first kEndingCount rows must stay in the order of end01 to end05, since DrawList builds the
// flag's name from the index; the last row is the heading and has no flag.
constexpr Entry kEntries[] = {
    {64, 98, 370, 24, " トゥーラエンド"},  {64, 126, 370, 24, " ニーヴァエンド"},
    {64, 154, 370, 24, " セルナエンド"},   {64, 196, 370, 24, " ラスカエンド"},
    {64, 224, 370, 24, " ノーマルエンド"}, {40, 52, 320, 24, "エンディング情報画面"},
};
constexpr const char* kUnknown = "　Unknown";
constexpr int kTextHeight = 18;

}  // namespace

CEndMode::CEndMode() = default;
CEndMode::~CEndMode() = default;

bool CEndMode::Seen(const NamedItem* flag) { return flag && flag->type == kTypeInt && flag->Int() == 1; }

bool CEndMode::CreateSurfaces() {
    if (m_List.CreateBuffer(kBufferSection, 1280, 720, m_Surfaces.mmxAvailable) != kBufferOk)
        return SurfaceFailed("Back DIB の作成に失敗しました。");
    return CreateSurface(m_Backup, "Backup") && CreateSurface(m_Back, "Back");
}

void CEndMode::ReleaseSurfaces() {
    m_pFont.reset();
    m_Background.m_Buffer.ReleaseBuffer();
    m_List.ReleaseBuffer();
    m_Backup.ReleaseBuffer();
    IProgMode::ReleaseSurfaces();
}

int CEndMode::RunMode() { return RunOverScene(m_Backup, true); }

void CEndMode::Enter() {
    m_nRunning = 1;
    m_nResult = 0;
    m_nSeen = 0;
    // Loading comes before the fade, so a failed opening ends without having darkened the scene.
    if (!LoadPicture(m_Background, kPictures[0])) return Fail();
    FadeOut(m_Backup);
    DrawList();
    FadeIn(m_List);
}

void CEndMode::DrawList() {
    CopyRect(m_List.View(), m_Background.m_Buffer.View(), 0, 0, 1280, 720, 0, 0);
    if (!m_pFont) m_pFont = OpenGothic(kTextHeight, false);
    char name[16];
    for (int i = 0; i < int(std::size(kEntries)); ++i) {
        const Entry& e = kEntries[i];
        const char* text = e.text;
        if (i < kEndingCount) {
            std::snprintf(name, sizeof name, "end%02d", i + 1);
            // Row 0 asks for "end01" and sets bit 0; with the first and third endings seen,
            // m_nSeen is 1 + 4 = 5.
            if (Seen(Global(name))) m_nSeen |= 1 << i;
            else text = kUnknown;
        }
        FillRect(m_List.View(), e.x, e.y, 1, e.height, 0);
        FillRect(m_List.View(), e.x, e.y + e.height - 1, e.width, 1, 0);
        const std::string cp = plat::Cp932(text);
        if (m_pFont) DrawPlainText(m_List.View(), m_pFont.get(), e.x + 4, e.y + 4, cp.data(), int(cp.size()), 0x000000);
    }
}

void CEndMode::Leave(int input) {
    WaitRelease(input);
    // If the run ended while waiting for the release, the fades are skipped.
    if (!m_nRunning) return;
    FadeOut(m_List);
    FadeIn(m_Backup);
    m_nRunning = 0;
}

void CEndMode::OnDecide() { Leave(kScreenInputDecide); }
void CEndMode::OnCancel() { Leave(kScreenInputCancel); }
