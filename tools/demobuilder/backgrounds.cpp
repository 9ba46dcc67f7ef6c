// The story's backgrounds (kind 24). The large open views are written
// Huffman-packed (.cmp), the rest plain, so both ways of storing a
// background are in use.
#include "tools/demobuilder/art.h"
#include "tools/demobuilder/places.h"

namespace {

// Each job paints on its own canvas, which is freed on return, so no background depends on another
// having run first.
void Harbour(GameFolder& out) {
    Canvas c(1280, 720);
    PaintHarbour(c, HarbourMood::Night);
    out.Packed24("bg_harbor.cmp", c);
}

void HarbourStorm(GameFolder& out) {
    Canvas c(1280, 720);
    PaintHarbour(c, HarbourMood::Storm);
    out.Picture24("bg_harbor_s.bmp", c);
}

void Festival(GameFolder& out) {
    Canvas c(1280, 720);
    PaintHarbour(c, HarbourMood::Festival);
    out.Packed24("bg_fest.cmp", c);
}

void Street(GameFolder& out) {
    Canvas c(1280, 720);
    PaintStreet(c);
    out.Picture24("bg_street.bmp", c);
}

void Workshop(GameFolder& out) {
    Canvas c(1280, 720);
    PaintWorkshop(c);
    out.Picture24("bg_workshop.bmp", c);
}

// Shares its painter with CapeNight, where the flag is true; a change to PaintCape therefore
// alters both pictures.
void CapeDusk(GameFolder& out) {
    Canvas c(1280, 720);
    PaintCape(c, false);
    out.Packed24("bg_cape.cmp", c);
}

void CapeNight(GameFolder& out) {
    Canvas c(1280, 720);
    PaintCape(c, true);
    out.Picture24("bg_cape_n.bmp", c);
}

void Shore(GameFolder& out) {
    Canvas c(1280, 720);
    PaintShore(c);
    out.Picture24("bg_shore.bmp", c);
}

void OpenSea(GameFolder& out) {
    Canvas c(1280, 720);
    PaintOpenSea(c);
    out.Picture24("bg_sea.bmp", c);
}

void Inn(GameFolder& out) {
    Canvas c(1280, 720);
    PaintInnRoom(c);
    out.Picture24("bg_inn.bmp", c);
}

}  // namespace

void AddBackgroundJobs(std::vector<Job>& jobs) {
    // Appends after whatever jobs the list already holds. The painters are local to this source
    // file, so a new background gets built only once its function is added here. The extension in
    // each job has to match the call: .cmp with Packed24, .bmp with Picture24.
    jobs.insert(jobs.end(), {Harbour, HarbourStorm, Festival, Street, Workshop, CapeDusk, CapeNight, Shore, OpenSea, Inn});
}
