// CGauges: the script's gauges (coloured bars over the scene), the
// commands gg, ggon and ggoff, and the gauge growth (effect request kind
// 76, serviced by the scene tick).
//
// Main thread only. The context and the host outlive it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/choice/host.h"
#include "engine/scene/compose/effectqueue.h"
#include "engine/scene/scenecontext.h"

struct CArgumentCells;

// "gg" creates at most this many gauges.
constexpr int kMaxGauges = 1024;

// "gg" selectors (the named constants SIZE, POS, TRANS, MAX, DIR, COLOR,
// VALUE, PER).
enum GaugeSelector : int {
    kGaugeSize = 1,
    kGaugePos = 2,
    kGaugeTrans = 3,
    kGaugeMax = 4,
    kGaugeDir = 5,
    kGaugeColour = 6,
    kGaugeValue = 7,
    kGaugePercent = 8,
};

struct Gauge {
    uint8_t m_cRed = 0, m_cGreen = 0, m_cBlue = 0;
    int16_t m_nX = 0, m_nY = 0;
    uint16_t m_nWidth = 0, m_nHeight = 0;
    int8_t m_cOpacity = 0;  // percent; 0 solid, negative darkens
    uint8_t m_cShown = 0;
    int16_t m_nDirection = 0;  // 0 fills from the left; 1-3 draw nothing
    uint16_t m_nMax = 0;
    uint16_t m_nValue = 0;
};

class CGauges {
public:
    CGauges(const SceneContext& context, IChoiceHost& host) : m_Context(context), m_Host(host) {}

    void CmdGg(const CArgumentCells& args);
    void CmdGgOn(const CArgumentCells& args);
    void CmdGgOff(const CArgumentCells& args);

    int Count() const { return int(m_Gauges.size()); }
    const Gauge& At(int index) const { return m_Gauges[size_t(index)]; }
    // Loading a saved game rewrites the records in place.
    Gauge& At(int index) { return m_Gauges[size_t(index)]; }

    // A loaded game: every shown gauge drawn whole as "ggon" with no
    // duration draws it; with `report` a shown gauge with a direction
    // outside 0-3 gets the direction message instead.
    void RedrawShown(bool report);
    // The growth request (p1 gauge, p2 duration ms, p3 start, p4 started):
    // the bar grows from nothing to its value over the duration.
    bool ServiceGrowth(EffectRequest& request, uint32_t nowMs, bool instant);

private:
    // The gauge rectangle restored from the scene screen to the display
    // screen and the first `fill` pixels of its width painted.
    void DrawBar(const Gauge& g, int fill);
    int FullWidth(const Gauge& g) const;

    const SceneContext& m_Context;
    IChoiceHost& m_Host;
    std::vector<Gauge> m_Gauges;
};
