// The places of the story, painted whole at 1280 x 720. The background
// jobs write them; the event pictures and the screens reuse them as
// settings and thumbnails.
#pragma once
#include "tools/demobuilder/canvas.h"

enum class HarbourMood { Night, Storm, Festival, Title };

void PaintHarbour(Canvas& c, HarbourMood mood);
void PaintStreet(Canvas& c);
void PaintWorkshop(Canvas& c);
void PaintCape(Canvas& c, bool night);
void PaintShore(Canvas& c);
void PaintOpenSea(Canvas& c);
void PaintInnRoom(Canvas& c);

// The finish every place gets: a little paper grain and a soft vignette.
void FinishPlace(Canvas& c, uint32_t seed, double vignette);
