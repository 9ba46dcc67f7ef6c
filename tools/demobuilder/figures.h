// The three characters of the story, drawn from the waist up on a 560 x
// 720 transparent canvas (head centre near 280, 230):
//   Akari  (灯)   the lantern maker's granddaughter, voice code "aa"
//   Mio    (澪)   the girl who came with the tide, voice code "ab"
//   Souji  (宗次) the old lantern maker, voice code "ga"
#pragma once
#include "tools/demobuilder/canvas.h"
#include "tools/demobuilder/face.h"

enum class Who { Akari, Mio, Souji };

constexpr int kFigureWidth = 560;
constexpr int kFigureHeight = 720;

void DrawFigure(Canvas& c, Who who, const Expression& e);

// The rectangle holding both eyes and brows of a figure (for the blinking
// part of the part animation): x, y, w, h on the figure canvas.
struct EyeBox {
    int x, y, w, h;
};
EyeBox EyeRectangle(Who who);
