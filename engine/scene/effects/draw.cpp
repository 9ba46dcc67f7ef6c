// The frames of the sprite effects: the scene composed with the affected
// sprites drawn in their effect's way, or the whole composed scene shifted,
// cropped, squashed or torn on its way to the display screen.
#include <algorithm>
#include <cmath>

#include "engine/core/display.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/graphics/transform/rotate.h"
#include "engine/scene/compose/composer.h"
#include "engine/scene/effects/spriteeffects.h"
#include "engine/scene/sprite/scenesprites.h"

namespace {

void Black(const PixelView& v) { FillRect(v, 0, 0, v.width, v.height, 0); }

}  // namespace

// --- Whole frames.

void CSpriteEffects::Compose(bool hooked) {
    if (m_Layers.AnyAnimated()) m_Layers.StepAnimations(m_nNow);
    m_nQuakeCounter = 0;
    if (hooked) m_Layers.SetDrawHook(this);
    m_Composer.ComposeScene(true);
    m_Layers.SetDrawHook(nullptr);
}

void CSpriteEffects::ShowAffected() {
    Compose(true);
    CopyScreen(m_Screens.scene, m_Screens.display, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    m_Composer.DrawWindowsOver();
}

void CSpriteEffects::ShowShifted(EffectOffset o) {
    Compose(false);
    const PixelView display = m_Screens.display->View();
    Black(display);
    CopyRect(display, m_Screens.work->View(), o.x, o.y, kScreenWidth, kScreenHeight, 0, 0);
    m_Composer.DrawLayersAbove(display);
    m_Composer.DrawWindowsOver();
}

void CSpriteEffects::ShowCropped(EffectOffset o) {
    Compose(false);
    const PixelView display = m_Screens.display->View();
    const int ax = std::abs(o.x), ay = std::abs(o.y);
    const PixelRect window{o.x >= 0 ? 2 * ax : 0, o.y >= 0 ? 2 * ay : 0, kScreenWidth - 2 * ax, kScreenHeight - 2 * ay};
    // A window with nothing left in it shows black.
    Black(display);
    StretchRect(display, {0, 0, kScreenWidth, kScreenHeight}, m_Screens.work->View(), window, false);
    m_Composer.DrawLayersAbove(display);
    m_Composer.DrawWindowsOver();
}

void CSpriteEffects::ShowSquashed(int32_t kind, int k) {
    Compose(false);
    const PixelView display = m_Screens.display->View();
    PixelRect to, from;
    SquashSceneRects(kind, k, to, from);
    Black(display);
    StretchRect(display, to, m_Screens.scene->View(), from, false);
    m_Composer.DrawWindowsOver();
}

void CSpriteEffects::ShowTorn(int step) {
    Compose(false);
    TearScene(m_Screens.display->View(), m_Screens.scene->View(), step);
    m_Composer.DrawWindowsOver();
}

// --- One sprite, while the scene is composed.

bool CSpriteEffects::DrawInstead(int index, const PixelView& target) {
    if (m_bQuakeEach) {
        // Each shown sprite takes the quake with its own signs.
        if (m_Sprites.Sprite(index).Shown())
            DrawShiftedSprite(index, QuakeOffsetFor(m_Quake, m_nQuakeCounter++), target);
        return true;
    }
    for (int i = 0; i < m_nAffected; ++i) {
        if (m_Affected[i].index != index) continue;
        DrawAffected(m_Affected[i], target);
        return true;
    }
    return false;
}

void CSpriteEffects::DrawShiftedSprite(int index, EffectOffset o, const PixelView& target) {
    const SceneSprite& s = m_Sprites.Sprite(index);
    // The background leaves black where it moved away from.
    if (index == 0) Black(target);
    m_Sprites.DrawSprite(index, target, s.m_sX + o.x, s.m_sY + o.y, s.m_cCell, s.Cells(), 255);
}

void CSpriteEffects::DrawAffected(const Affected& a, const PixelView& target) {
    const SceneSprite& s = m_Sprites.Sprite(a.index);
    switch (a.form) {
    case Form::Ghost:
        m_Sprites.DrawSprite(a.index, target, a.x + a.ghost, a.y, s.m_cCell, s.Cells(), a.opacity);
        m_Sprites.DrawSprite(a.index, target, a.x - a.ghost, a.y, s.m_cCell, s.Cells(), a.opacity);
        break;
    case Form::Rotate:
        DrawRotated(a, target);
        break;
    case Form::Squash:
        DrawSquashed(a, target);
        break;
    default:
        if (a.index == 0) Black(target);
        m_Sprites.DrawSprite(a.index, target, a.x, a.y, s.m_cCell, s.Cells(), a.opacity);
        break;
    }
}

void CSpriteEffects::DrawRotated(const Affected& a, const PixelView& target) {
    const SceneSprite& s = m_Sprites.Sprite(a.index);
    PixelView picture;
    PixelRect cell;
    bool alpha = false;
    // Only still 24- and 32-bit pictures turn; any other stays as it is.
    if (!m_Sprites.StillCell(a.index, picture, cell, alpha) || target.width != kScreenWidth ||
        target.height != kScreenHeight) {
        m_Sprites.DrawSprite(a.index, target);
        return;
    }
    const size_t bytes = size_t(kScreenWidth) * kScreenHeight * 4;
    if (m_Scratch.size() != bytes) m_Scratch.assign(bytes, 0);
    const PixelView scratch{m_Scratch.data(), kScreenWidth, kScreenHeight, kScreenWidth * 4, 4, nullptr};
    // The picture laid at its place on a clear screen, so that the rotation
    // about a screen point reads it in screen coordinates. A 24-bit picture
    // carries alpha 255 and so lands within one step of a plain copy.
    CopyRect(scratch, picture, s.m_sX, s.m_sY, cell.w, cell.h, 0, cell.y);

    // Only the square the turning picture can reach, and the picture's own
    // rectangle, need the per-pixel work.
    const double dx = std::max(std::abs(double(s.m_sX) - a.x), std::abs(double(s.m_sX) + cell.w - a.x));
    const double dy = std::max(std::abs(double(s.m_sY) - a.y), std::abs(double(s.m_sY) + cell.h - a.y));
    const int reach = int(std::ceil(std::sqrt(dx * dx + dy * dy))) + 2;
    const int left = std::clamp(std::min(a.x - reach, int(s.m_sX)), 0, kScreenWidth);
    const int top = std::clamp(std::min(a.y - reach, int(s.m_sY)), 0, kScreenHeight);
    const int right = std::clamp(std::max(a.x + reach, s.m_sX + cell.w), 0, kScreenWidth);
    const int bottom = std::clamp(std::max(a.y + reach, s.m_sY + cell.h), 0, kScreenHeight);
    if (left < right && top < bottom) {
        PixelView from = scratch;
        from.pixels += size_t(top) * scratch.pitch + size_t(left) * 4;
        from.width -= left;
        from.height -= top;
        RotateRect(target, left, top, from, right - left, bottom - top, a.x - left, a.y - top, a.degrees, true);
    }
    FillRect(scratch, s.m_sX, s.m_sY, cell.w, cell.h, 0);
}

void CSpriteEffects::DrawSquashed(const Affected& a, const PixelView& target) {
    const SceneSprite& s = m_Sprites.Sprite(a.index);
    PixelView picture;
    PixelRect cell;
    bool alpha = false;
    // Only still 24- and 32-bit pictures are stretched; any other is drawn
    // as it is.
    if (!m_Sprites.StillCell(a.index, picture, cell, alpha)) {
        m_Sprites.DrawSprite(a.index, target);
        return;
    }
    const int x0 = std::max(0, int(s.m_sX)), y0 = std::max(0, int(s.m_sY));
    const int x1 = std::min(target.width, s.m_sX + cell.w), y1 = std::min(target.height, s.m_sY + cell.h);
    if (x0 >= x1 || y0 >= y1) return;
    const PixelRect seen{x0, y0, x1 - x0, y1 - y0};
    const PixelRect from{x0 - s.m_sX, cell.y + (y0 - s.m_sY), seen.w, seen.h};
    StretchRect(target, SquashSpriteRect(a.kind, a.strength, seen), picture, from, alpha);
}
