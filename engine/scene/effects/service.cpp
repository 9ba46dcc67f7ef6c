// The scene tick of a sprite effect: how far it has come, the frame it
// shows, and its end.
#include <algorithm>

#include "engine/scene/compose/composer.h"
#include "engine/scene/effects/spriteeffects.h"
#include "engine/scene/sprite/scenesprites.h"

namespace {

// Rotation: p = 255 t / T (1..255) turns the sprite p x this many degrees.
constexpr double kDegreesPerStep = 0.7058824;

// Kinds whose sprite is hidden once the effect has ended, not just drawn faded out; EndMove does
// the hiding.
bool Vanishes(int32_t kind) { return kind == 45 || kind == 47 || kind == 64 || kind == kEffectLastSprite; }

}  // namespace

// Picks the handler by kind. The range tests rely on their order: after timed kinds are taken out,
// kind <= 51 means 48 to 51, and what falls through to the end is 54 to 62. m_nNow is set first
// because Compose steps the sprite animations by it.
bool CSpriteEffects::Service(EffectRequest& r, uint32_t now, bool instant) {
    m_nNow = now;
    const int32_t kind = r.kind;
    if (kind >= kEffectPlayMoves && kind <= kEffectLastPlay) return ServicePlay(r, now, instant);
    // A sprite the list no longer has (a new "spr" since the start) ends
    // its effect where the scene stands.
    const int index = r.p[efword::kIndex];
    // The tear ignores its index, and a negative index stands for the whole scene, so neither
    // needs a sprite in the list.
    if (kind != 62 && index >= 0 && !m_Sprites.Has(index)) {
        EndWithScene(false);
        return true;
    }
    if (kind <= 47 || kind == 64) return ServiceTimed(r, now, instant);
    if (kind <= 51) return ServiceShake(r, instant);
    if (kind <= 53 || kind == 63) return ServiceQuake(r, now, instant);
    return ServiceDistort(r, instant);
}

// --- Ends.

void CSpriteEffects::EndWithScene(bool clearMoves) {
    // Affected sprites are forgotten before the final composition, so the sprites are drawn from
    // their stored places.
    m_nAffected = 0;
    m_bQuakeEach = false;
    m_Composer.ComposeScene(false);
    m_Composer.EndEffect(CSceneComposer::kFinalScene);
    // Registered moves may go only now: ServicePlay reads their targets from the queue before it
    // calls here.
    if (clearMoves) m_Composer.Queue().Clear();
    m_Composer.DrawWindowsOver();
}

// Writes the final place into the sprite. The clamp comes before the 16-bit cast, which would
// otherwise wrap: a start of 30000 moved by 65535 ends at 32767. A sprite that has left the list
// in the meantime is skipped.
void CSpriteEffects::EndMove(int index, int32_t x, int32_t y, bool vanish) {
    if (!m_Sprites.Has(index)) return;
    SceneSprite& s = m_Sprites.Sprite(index);
    s.m_sX = int16_t(std::clamp(x, -32768, 32767));
    s.m_sY = int16_t(std::clamp(y, -32768, 32767));
    if (vanish) m_Sprites.HideSprites(index);
}

// --- Timed kinds: moves, slides, ghosts and the rotation.

bool CSpriteEffects::ServiceTimed(EffectRequest& r, uint32_t now, bool instant) {
    using namespace efword;
    const int32_t kind = r.kind;
    const int32_t T = r.p[kDuration] > 0 ? r.p[kDuration] : kDefaultEffectMs;
    // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps past 32
    // bits.
    const uint32_t t = now - uint32_t(r.p[kStart]);
    const int index = r.p[kIndex];
    const bool ghost = kind == 46 || kind == 47;
    // For kind 64 the place words hold the turning centre, and for ghosts kDx holds the spread
    // between the copies, so neither may be added to the sprite's place as a move.
    if (instant || t >= uint32_t(T)) {
        // Moves end at their target, ghosts where they began; a rotation
        // leaves the place alone.
        if (kind == 64) EndMove(index, m_Sprites.Sprite(index).m_sX, m_Sprites.Sprite(index).m_sY, true);
        else EndMove(index, r.p[kX] + (ghost ? 0 : r.p[kDx]), r.p[kY] + (ghost ? 0 : r.p[kDy]), Vanishes(kind));
        EndWithScene(false);
        return true;
    }
    Affected& a = m_Affected[0];
    a = Affected{};
    a.index = index;
    a.opacity = kind == 44 || kind == 46 ? FadeInAt(t, T) : kind == 45 || kind == 47 ? FadeOutAt(t, T) : 255;
    if (ghost) {
        a.form = Form::Ghost;
        a.x = r.p[kX];
        a.y = r.p[kY];
        // The distance of both copies from the place, on either side. With a spread of 100 at a
        // quarter of the time, kind 46 has closed to 75 and kind 47 has opened to 25.
        a.ghost = kind == 46 ? MoveAt(r.p[kDx], -r.p[kDx], t, T) : MoveAt(0, r.p[kDx], t, T);
    } else if (kind == 64) {
        a.form = Form::Rotate;
        a.x = r.p[kX];
        a.y = r.p[kY];
        // At least one step, so the first frame is already turned. Halfway the step is 127, about
        // 89.6 degrees.
        const int step = std::clamp(FadeInAt(t, T), 1, 255);
        // A direction word other than 0 or 1 gives no turn at all.
        const double sign = r.p[kDx] == 0 ? -1.0 : r.p[kDx] == 1 ? 1.0 : 0.0;
        a.degrees = sign * step * kDegreesPerStep;
    } else {
        a.x = MoveAt(r.p[kX], r.p[kDx], t, T);
        a.y = MoveAt(r.p[kY], r.p[kDy], t, T);
    }
    // DrawInstead looks through this many entries, so the count must be set before ShowAffected
    // composes the scene.
    m_nAffected = 1;
    ShowAffected();
    return true;
}

// --- "efex": every registered move over one duration.

bool CSpriteEffects::ServicePlay(EffectRequest& r, uint32_t now, bool instant) {
    using namespace efexword;
    const int32_t kind = r.kind;
    const int32_t T = r.p[kDuration] > 0 ? r.p[kDuration] : kDefaultEffectMs;
    const uint32_t t = now - uint32_t(r.p[kStart]);
    const CEffectQueue& q = m_Composer.Queue();
    bool any = false;
    // With no move registered the play ends at once instead of waiting out its duration. Slot 0 is
    // passed over, as registrations use the parallel slots from 1 on.
    for (int i = 1; i < kEffectSlots; ++i) any = any || q.Slot(i).kind >= kEffectFirstMove;
    if (instant || !any || t >= uint32_t(T)) {
        for (int i = 1; i < kEffectSlots; ++i) {
            const EffectRequest& m = q.Slot(i);
            if (m.kind >= kEffectFirstMove && m.kind <= kEffectLastSprite)
                EndMove(m.p[kIndex], m.p[kToX], m.p[kToY], Vanishes(m.kind));
        }
        // Clears the queue too, which frees the parallel slots for new registrations.
        EndWithScene(true);
        return true;
    }
    // The fade follows the kind of the play and is shared by its sprites, while hiding at the end
    // follows the kind of each registered move.
    const int opacity = kind == 66 ? FadeInAt(t, T) : kind == 67 ? FadeOutAt(t, T) : 255;
    m_nAffected = 0;
    for (int i = 1; i < kEffectSlots; ++i) {
        const EffectRequest& m = q.Slot(i);
        if (m.kind < kEffectFirstMove || m.kind > kEffectLastSprite) continue;
        Affected& a = m_Affected[m_nAffected++];
        a = Affected{};
        a.index = m.p[kIndex];
        // From 40 to 240 at a quarter of the time: 40 + 200 / 4 = 90.
        a.x = MoveAt(m.p[kFromX], m.p[kToX] - m.p[kFromX], t, T);
        a.y = MoveAt(m.p[kFromY], m.p[kToY] - m.p[kFromY], t, T);
        a.opacity = opacity;
    }
    ShowAffected();
    return true;
}

// --- Stepped kinds.

bool CSpriteEffects::ServiceShake(EffectRequest& r, bool instant) {
    // The step is kept in the request, so it carries over from tick to tick; each call shows one
    // frame, and the call after the last frame ends the effect.
    const int step = r.p[efword::kStep];
    if (instant || step >= ShakeFrames(r.kind)) {
        EndWithScene(false);
        return true;
    }
    r.p[efword::kStep] = step + 1;
    const EffectOffset o = ShakeOffset(r.kind, step);
    const int index = r.p[efword::kIndex];
    if (index < 0) {
        ShowShifted(o);
        return true;
    }
    const SceneSprite& s = m_Sprites.Sprite(index);
    Affected& a = m_Affected[0];
    a = Affected{};
    a.index = index;
    // The offset goes into the drawing entry and not into the sprite, so the end finds the sprite
    // at its own place.
    a.x = s.m_sX + o.x;
    a.y = s.m_sY + o.y;
    m_nAffected = 1;
    ShowAffected();
    return true;
}

bool CSpriteEffects::ServiceQuake(EffectRequest& r, uint32_t now, bool instant) {
    using namespace efword;
    const int step = r.p[kStep];
    // For quakes this word holds the number of steps: a length of 1000 ms gives 1000 / 33 = 30.
    // The place words hold the amplitudes.
    const int32_t n = r.p[kDx];
    // A length under 33 ms gives n = 0 and ends at once, which also keeps QuakeOffset from
    // dividing by zero. Time ends the quake as well, so slow ticks show fewer steps. A duration of
    // 0 or less is not replaced by the default here.
    const uint32_t t = now - uint32_t(r.p[kStart]);
    // n steps at most, so the amplitude never passes through zero.
    if (instant || n <= 0 || step >= n || t >= uint32_t(r.p[kDuration] > 0 ? r.p[kDuration] : 0)) {
        EndWithScene(false);
        return true;
    }
    r.p[kStep] = step + 1;
    const EffectOffset o = QuakeOffset(r.p[kX], r.p[kY], n, step);
    const int index = r.p[kIndex];
    if (index >= 0) {
        const SceneSprite& s = m_Sprites.Sprite(index);
        Affected& a = m_Affected[0];
        a = Affected{};
        a.index = index;
        a.x = s.m_sX + o.x;
        a.y = s.m_sY + o.y;
        m_nAffected = 1;
        ShowAffected();
    } else if (r.kind == 52) {
        ShowShifted(o);
    } else if (r.kind == 53) {
        // The flag is up just for this one composition. While it is set, DrawInstead handles each
        // sprite itself and ignores the affected list, so leaving it set would shake later frames
        // too.
        m_bQuakeEach = true;
        m_Quake = o;
        ShowAffected();
        m_bQuakeEach = false;
    } else {
        ShowCropped(o);
    }
    return true;
}

bool CSpriteEffects::ServiceDistort(EffectRequest& r, bool instant) {
    const int step = r.p[efword::kStep];
    if (instant || step >= kDistortSteps) {
        EndWithScene(false);
        return true;
    }
    r.p[efword::kStep] = step + 1;
    const int index = r.p[efword::kIndex];
    // Tested before the index, as the tear works on the whole scene whatever index the request
    // carries.
    if (r.kind == 62) {
        ShowTorn(step);
        return true;
    }
    const int k = SquashStrength(step);
    if (index < 0) {
        ShowSquashed(r.kind, k);
        return true;
    }
    Affected& a = m_Affected[0];
    a = Affected{};
    a.index = index;
    // No place is set: DrawSquashed uses the sprite's own and hands kind and strength to
    // SquashSpriteRect.
    a.form = Form::Squash;
    a.kind = r.kind;
    a.strength = k;
    m_nAffected = 1;
    ShowAffected();
    return true;
}
