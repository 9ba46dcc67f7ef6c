/*
 * Loads the name plate's pictures and draws the plate with a speaker's name at the corner of a
 * message window. Draw paints on the display in a fixed order: the base screen is copied back over
 * the area, the plate is blended on it, the name is written, and the result is presented on
 * request. A picture that failed to load counts as absent, which changes the size of the area but
 * does not stop the name from being written.
 */
#include "engine/scene/message/nameplate.h"

#include <algorithm>

#include "engine/graphics/blit/blit.h"
#include "engine/core/display.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/screen/present.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/message/glyphout.h"
#include "engine/scene/message/messagewindow.h"
#include "engine/scene/scenecontext.h"
#include "engine/scene/message/textline.h"
#include "platform/msgbox.h"

namespace {

constexpr const char* kTitleMessage = "メッセージ";

void Message(const char* text) { plat::ShowMessageBox(kTitleMessage, text, plat::MsgButtons::Ok, plat::MsgIcon::None); }

// Reads and decodes one picture; the two failures have their own messages.
void LoadPicture(CPictureLoader& pictures, ScreenImage& image, const char* name, const char* readFailure,
                 const char* surfaceFailure) {
    size_t size = 0;
    uint8_t* block = pictures.ReadGraphicFile(name, size);
    if (!block) {
        Message(readFailure);
        return;
    }
    // Releasing the buffer after a failed decode is meant for HasPlate and Area, which take a
    // buffer with pixels as a loaded picture.
    if (!DecodeScreenImage(image, block, size, name) || !image.m_Buffer.m_pPixels) {
        image.m_Buffer.ReleaseBuffer();
        Message(surfaceFailure);
    }
}

}  // namespace

// Old pictures are released first, so a picture that fails now does not leave its predecessor in
// use. One failure does not stop the loads after it.
void CNamePlate::Load(CPictureLoader& pictures) {
    Release();
    LoadPicture(pictures, m_Plate, kPictures[0], "名前ウインドウデータの読み込みに失敗しました。",
                "NameWnd Surface の作成に失敗しました。");
    LoadPicture(pictures, m_MessageCell, kPictures[1], "セルＢＭＰデータの読み込みに失敗しました。",
                "セル Surface の作成に失敗しました。");
    LoadPicture(pictures, m_NameCell, kPictures[2], "セルＢＭＰデータの読み込みに失敗しました。",
                "セル Surface の作成に失敗しました。");
}

void CNamePlate::Release() {
    m_Plate.m_Buffer.ReleaseBuffer();
    m_MessageCell.m_Buffer.ReleaseBuffer();
    m_NameCell.m_Buffer.ReleaseBuffer();
}

ScreenRect CNamePlate::Area(const MessageWindow& w) const {
    int width = 0, height = 0;
    // The name cell decides the size if loaded, then the plate; with neither the area is empty.
    if (m_NameCell.m_Buffer.m_pPixels) {
        width = m_NameCell.m_Buffer.Width();
        height = m_NameCell.m_Buffer.Height();
    } else if (HasPlate()) {
        width = m_Plate.m_Buffer.Width();
        height = m_Plate.m_Buffer.Height();
    }
    ScreenRect r;
    r.left = std::clamp<int>(w.m_nX, 0, kScreenWidth);
    r.top = std::clamp<int>(w.m_nY, 0, kScreenHeight);
    // Both edges are clamped separately, so a window at x -20 with a width of 100 gives 0 to 80,
    // not a shifted area of full width.
    r.right = std::clamp(w.m_nX + width, 0, kScreenWidth);
    r.bottom = std::clamp(w.m_nY + height, 0, kScreenHeight);
    return r;
}

ScreenRect CNamePlate::Draw(const SceneScreens& screens, const MessageWindow& w, const char* name,
                      const TextAttributes& a, bool smooth, int opacity, bool present) const {
    if (!screens.display || !screens.base) return ScreenRect{};
    const PixelView display = screens.display->View();
    const ScreenRect area = Area(w);
    // This wipes the previous name and plate, so a call with an empty name simply removes them.
    if (area.right > area.left && area.bottom > area.top)
        CopyRect(display, screens.base->View(), area.left, area.top, area.right - area.left, area.bottom - area.top,
                 area.left, area.top);
    const bool written = name && name[0] && w.HasFrame();
    if (written && HasPlate()) {
        const CBuffer& plate = m_Plate.m_Buffer;
        BlendAlphaConst(display, plate.View(), w.m_nX, w.m_nY, plate.Width(), plate.Height(), 0, 0, opacity);
    }
    const int plateHeight = area.bottom - area.top;
    ScreenRect shown = area;
    if (!HasPlate()) shown.right = std::clamp(w.m_nX + kPlateDefaultWidth, 0, kScreenWidth);
    if (written) {
        int x = w.m_nX + w.m_cCharSpacing + a.advance + 30;
        // Centres the glyph height in the area and lowers it by 4: a height of 40 and glyphs of 26
        // give 20 - 13 + 4 = 11 below the window's top.
        const int y = w.m_nY + plateHeight / 2 - (a.OutlineWidth() + a.fontSize) / 2 + 4;
        for (const char* p = name; *p;) {
            const int n = CharBytesAt(p);
            // A length of 0 would never advance `p`.
            if (n == 0) break;
            const ScreenRect g = DrawGlyph(screens.display, smooth, x, y, p, n, a.colour, a);
            // A long name may run past the area, so the shown rectangle grows with the glyphs to
            // have them presented too.
            shown.right = std::max(shown.right, g.right);
            shown.bottom = std::max(shown.bottom, g.bottom);
            x += a.advance + w.m_cCharSpacing;
            p += n;
        }
    }
    if (present && shown.right > shown.left && shown.bottom > shown.top)
        PresentRegion(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, shown.left,
                      shown.top);
    return shown;
}
