// The effect queue: every timed change of the scene's picture (screen
// transitions, fades, sprite effects, window text clears, typing, gauge
// growth) is a request of eleven words in one of eight slots. Slot 0 is
// the request being run; slots 1-7 hold the parallel sprite moves that
// "efex" registers. The scene tick services slot 0.
#pragma once
#include <cstdint>
#include <initializer_list>

// Request kinds.
enum EffectKind : int32_t {
    kEffectNone = 0,
    kEffectTextClearRedraw = 1,  // empty the window text, redraw and show the window
    kEffectTextClear = 2,        // empty the window text, only show the window
    kEffectCut = 5,              // "ud" kinds 0 and unknown
    kEffectCrossFade = 6,
    kEffectMask = 7,
    kEffectBlindsLeft = 9,
    kEffectBlindsRight = 10,
    kEffectBlindsTop = 11,
    kEffectBlindsBottom = 12,
    kEffectStripesLeft = 13,
    kEffectStripesRight = 14,
    kEffectStripesTop = 15,
    kEffectStripesBottom = 16,
    kEffectZoomOld = 17,
    kEffectZoomNew = 18,
    kEffectShrinkOld = 19,
    kEffectGrowNew = 20,
    kEffectRotateOld = 21,
    kEffectRotateNew = 22,
    kEffectIrisClose = 23,
    kEffectIrisOpen = 24,
    kEffectFan = 25,
    kEffectClock = 26,
    kEffectEdgeMixVertical = 27,
    kEffectEdgeMixHorizontal = 28,
    kEffectMosaic = 29,
    kEffectBlur = 30,
    kEffectDither = 31,
    kEffectRowWave = 32,
    kEffectSqueezeVertical = 33,
    kEffectSqueezeHorizontal = 34,
    kEffectSmear = 35,
    kEffectSmearAverage = 36,
    kEffectSmallIrises = 37,
    kEffectFirstSprite = 39,  // "ef" 39-64, "efex" 65-70
    kEffectLastEf = 64,
    kEffectPlayMoves = 65,    // 65-67 play the registered moves
    kEffectLastPlay = 67,
    kEffectFirstMove = 68,    // 68-70 registered moves (slots 1-7)
    kEffectLastSprite = 70,
    kEffectBlackOut = 71,     // "bout"
    kEffectBlackIn = 72,      // "bin"
    kEffectWhiteOut = 73,     // "wout"
    kEffectWhiteIn = 74,      // "win"
    kEffectTyping = 75,
    kEffectGauge = 76,
    kEffectLoadFade = 80,     // the cross-fade after loading a slot
    kEffectKindCount = 128,
};

constexpr int kEffectSlots = 8;
constexpr int kEffectParams = 10;
// Kinds above this go to the parallel slots 1-7.
constexpr int32_t kLastSlotZeroKind = 67;

struct EffectRequest {
    int32_t kind = kEffectNone;
    int32_t p[kEffectParams] = {};  // p[0] is the first parameter (p1)

    // Screen transitions keep their area in p1-p4, the duration or step
    // count in p5 and the start time in p6.
    int32_t Duration() const { return p[4]; }
    uint32_t Start() const { return uint32_t(p[5]); }
};

class CEffectQueue {
public:
    // Writes slot 0 with up to eight parameters (the rest cleared) and
    // clears the kinds of slots 1-7.
    void Set(int32_t kind, std::initializer_list<int32_t> params);
    // Kinds above 67 go into the first free slot from 1, other kinds into
    // slot 0; up to five parameters, the rest cleared. Returns the slot, or
    // -1 when all seven parallel slots are taken (the request is dropped).
    int Add(int32_t kind, std::initializer_list<int32_t> params);
    // Drops slot 0 and moves every later slot one place forward.
    void Finish();
    // Empties every slot.
    void Clear();

    int32_t RunningKind() const { return m_Slots[0].kind; }
    EffectRequest& Running() { return m_Slots[0]; }
    const EffectRequest& Slot(int i) const { return m_Slots[i]; }
    EffectRequest& Slot(int i) { return m_Slots[i]; }

private:
    static void Fill(EffectRequest& r, int32_t kind, std::initializer_list<int32_t> params, int most);

    EffectRequest m_Slots[kEffectSlots];
};
