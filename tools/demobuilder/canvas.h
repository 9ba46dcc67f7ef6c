// A drawing surface for the demo's art: a cairo image surface with the
// few painting tools every picture uses (colours, gradients, glows, soft
// blur, paper grain) and the conversion to the picture writers' pixels.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <initializer_list>

#include "tools/common/picwriter.h"

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0..1.
Rgba Hex(uint32_t rgb, double alpha = 1.0);
Rgba Mix(const Rgba& a, const Rgba& b, double t);
Rgba WithAlpha(const Rgba& c, double alpha);

struct Stop {
    double at;
    Rgba colour;
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    cairo_t* Cr() const { return m_Cr; }
    cairo_surface_t* Surface() const { return m_Surface; }

    // Whole-canvas fills.
    void Clear();
    void Fill(const Rgba& c);
    void VerticalGradient(std::initializer_list<Stop> stops);

    // Draws another canvas (or a part of it) at x, y, scaled and faded.
    void Draw(const Canvas& src, double x, double y, double scale = 1.0, double alpha = 1.0);
    void DrawPart(const Canvas& src, int sx, int sy, int w, int h, double x, double y, double alpha = 1.0);

    // Pixel passes (on premultiplied pixels, so they keep soft edges).
    void Blur(int radius);                          // three box passes, close to a gaussian
    void Grain(double amount, uint32_t seed);       // paper-like noise on the colours
    void Vignette(double strength);                 // darkens the corners
    void MultiplyAlpha(const Canvas& mask);         // keeps this canvas where the mask is opaque

    // The writers' forms: straight alpha for kind 32, opaque for kind 24
    // (any transparency is laid over black).
    BgraPicture ToBgra() const;
    BgraPicture ToOpaque() const;

private:
    int m_Width, m_Height;
    cairo_surface_t* m_Surface;
    cairo_t* m_Cr;
};

// Paint sources and shapes for paths.
void SetColour(cairo_t* cr, const Rgba& c);
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops);

// A round glow of light, added to what is there (lanterns, moon, lamps).
void Glow(cairo_t* cr, double x, double y, double radius, const Rgba& c);
// An ellipse path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A rectangle path with rounded corners.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
