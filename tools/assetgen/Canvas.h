// A cairo surface addressed in design coordinates (y up, one unit a pixel), and the few shape
// and colour helpers that give every picture of the pack the same outlined pastel look.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace zw::assets {

struct Rgb {
  double r = 0, g = 0, b = 0;
};
constexpr Rgb hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb darker(Rgb c, double f = 0.55) {
  return {c.r * f, c.g * f, c.b * f};
}
inline Rgb lighter(Rgb c, double t = 0.5) {
  return mix(c, {1, 1, 1}, t);
}

/// Owns a w x h ARGB surface. Drawing coordinates are design points: the picture's centre
/// stands at `centre`, y grows upwards.
class Canvas {
 public:
  Canvas(int w, int h, Vec2 centre);
  /// Local coordinates: origin at the picture's lower-left corner.
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return w_; }
  int height() const { return h_; }
  /// Straight-alpha RGBA, rows from the top, as the PNG writer wants it.
  Image toImage();

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Colour and outline. Shapes are built as paths, then filled and outlined in one call.
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
/// Fills the current path (keeping it) and strokes it with a dark outline of width `line`.
void fillStroke(cairo_t* cr, Rgb fill, double line, Rgb outline);
void fillStroke(cairo_t* cr, Rgb fill, double line = 4);
/// Fills with a soft top-lit gradient from a lighter tint down to `fill`, then outlines.
void fillShaded(cairo_t* cr, Rgb fill, double x0, double y0, double x1, double y1, double line = 4);
/// A small white shine: a soft ellipse at (x, y).
void shine(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.7);
/// A soft spot of colour `c` fading out to its rim: blush, a shade, a glow.
void softSpot(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double a);

// Paths (each starts a new sub-path).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turnDeg = 90);
void heart(cairo_t* cr, double cx, double cy, double size);
/// A drop with its point upwards.
void drop(cairo_t* cr, double cx, double cy, double r);
void flower(cairo_t* cr, double cx, double cy, double r, int petals);

/// Centred text in design coordinates (upright although y grows upwards), bold rounded font,
/// filled with `fill` and outlined with `outline`.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           Rgb outline, double line = 0);

/// Deterministic pseudo-random numbers (splitmix64), seeded from a name.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  explicit Rng(const std::string& seed);
  uint64_t next();
  /// Uniform in [lo, hi).
  double uniform(double lo, double hi);

 private:
  uint64_t s_;
};

// The pack's palette: pastel fills and one family of deep outlines.
namespace pal {
constexpr Rgb kInk = hex(0x5b3a55);
constexpr Rgb kWhite = hex(0xffffff);
constexpr Rgb kPink = hex(0xffb3cf);
constexpr Rgb kRose = hex(0xff7aa8);
constexpr Rgb kPeach = hex(0xffcba4);
constexpr Rgb kLemon = hex(0xfff0a0);
constexpr Rgb kGold = hex(0xffd24d);
constexpr Rgb kMint = hex(0xa8ecd0);
constexpr Rgb kSky = hex(0xa8d8ff);
constexpr Rgb kBlue = hex(0x6fa8ff);
constexpr Rgb kLilac = hex(0xd4b8ff);
constexpr Rgb kPurple = hex(0xa77bf0);
constexpr Rgb kCoral = hex(0xff8f7a);
constexpr Rgb kRed = hex(0xf0506e);
constexpr Rgb kGreen = hex(0x7dd67d);
constexpr Rgb kTeal = hex(0x4cc4c0);
constexpr Rgb kBrown = hex(0x9a6a4a);
constexpr Rgb kGrey = hex(0xb8b0c0);
}  // namespace pal

}  // namespace zw::assets
