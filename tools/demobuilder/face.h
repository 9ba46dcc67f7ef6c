// Faces of the demo's characters: the shared drawing of eyes, brows,
// nose, mouth and cheeks, with the expressions the story needs. Each
// character gives its own colours and proportions (figures.cpp).
#pragma once
#include <cairo.h>

#include "tools/demobuilder/canvas.h"

enum class Eyes { Open, Wide, HalfLid, Smile, Closed, Narrow };
enum class Brows { Neutral, Raised, Worried, Cross, Soft };
enum class Mouth { Smile, Grin, Neutral, Open, Frown, Pout, Laugh };

struct Expression {
    Eyes eyes = Eyes::Open;
    Brows brows = Brows::Neutral;
    Mouth mouth = Mouth::Smile;
    double blush = 0;     // 0..1
    bool tears = false;
};

struct FaceLook {
    Rgba skin, skinShade, line;
    Rgba iris, irisDark, irisLight, lash, brow, lips;
    double eyeScale = 1.0;    // size of the eyes against the face
    double eyeSpacing = 40;   // centre of each eye from the face's middle
    double browAlpha = 0.9;   // brows show through the fringe
};

// The face shape (jaw and cheeks) about the head centre, as a path.
void FacePath(cairo_t* cr, double hx, double hy, double width, double chin);

// Everything of a face that changes with the expression, drawn about the
// head centre hx, hy: cheeks, eyes, nose, mouth (brows are separate so they
// can go over the fringe).
void DrawFeatures(cairo_t* cr, double hx, double hy, const FaceLook& look, const Expression& e);
void DrawBrows(cairo_t* cr, double hx, double hy, const FaceLook& look, const Expression& e);
