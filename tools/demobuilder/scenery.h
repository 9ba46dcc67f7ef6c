// The painted pieces the demo's places are built from: night and dawn
// skies, stars, moon, clouds, the sea with its light columns, floating and
// hanging lanterns, hills, the harbour town and the lighthouse. Every
// background, event picture and screen picture draws with these, which is
// what keeps the art of one style.
#pragma once
#include <cstdint>

#include "tools/demobuilder/canvas.h"

// Palette of the game: night indigo, sea teal, lantern amber.
namespace pal {
inline const Rgba kNight = Hex(0x0A1030);
inline const Rgba kIndigo = Hex(0x1C2452);
inline const Rgba kDusk = Hex(0x4A3A6A);
inline const Rgba kSea = Hex(0x0C2A3E);
inline const Rgba kDeep = Hex(0x061522);
inline const Rgba kAmber = Hex(0xFFB45A);
inline const Rgba kFlame = Hex(0xFF8A3A);
inline const Rgba kGold = Hex(0xE2BE7E);
inline const Rgba kCream = Hex(0xFFF4DC);
inline const Rgba kInk = Hex(0x141428);
}  // namespace pal

// A smooth value between -1 and 1 along x, the same for the same seed
// (sums of a few waves: hills, roof lines, wave crests).
double Wavy(double x, uint32_t seed, double scale);

void PaintStars(Canvas& c, double maxY, int count, uint32_t seed, double brightness);
void PaintMilkyWay(Canvas& c, double x0, double y0, double x1, double y1, uint32_t seed);
void PaintMoon(Canvas& c, double x, double y, double r, double haloScale = 1.0);
// Soft cloud banks between y0 and y1, lit from above.
void PaintClouds(Canvas& c, double y0, double y1, int count, const Rgba& body, const Rgba& rim, uint32_t seed);

// The sea from the horizon to the bottom edge, with its ripple lines.
void PaintSea(Canvas& c, double horizonY, const Rgba& far, const Rgba& near, uint32_t seed);
// A column of broken light on the water below a light at x.
void PaintLightColumn(Canvas& c, double x, double y0, double y1, double width, const Rgba& colour, uint32_t seed);

// A floating paper lantern (its base at x, y) and its reflection.
void PaintFloatingLantern(cairo_t* cr, double x, double y, double size, double light);
// A hanging paper lantern centred at x, y on its cord.
void PaintHangingLantern(cairo_t* cr, double x, double y, double size, const Rgba& paper, double light);
// A sky lantern rising (body centred at x, y).
void PaintSkyLantern(cairo_t* cr, double x, double y, double size, double light);

// A range of hills along baseY.
void PaintHills(Canvas& c, double baseY, double height, const Rgba& colour, uint32_t seed);
// A row of houses from x0 to x1 standing on baseY, with lit windows.
void PaintTown(Canvas& c, double x0, double x1, double baseY, double height, const Rgba& wall, double lit,
               uint32_t seed);
// A lighthouse standing at x, baseY; beams drawn when `beam` > 0.
void PaintLighthouse(cairo_t* cr, double x, double baseY, double height, double beam);
// A small fishing boat silhouette with its lamp.
void PaintBoat(cairo_t* cr, double x, double y, double size, const Rgba& hull, bool lamp);
// A horizontal band of mist.
void PaintMist(Canvas& c, double y, double height, const Rgba& colour, uint32_t seed);
