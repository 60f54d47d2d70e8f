// Plain geometry of quads on a target's pixels, shared by the renderer's passes and its GL
// backend. Private to engine/render.
#pragma once

#include <algorithm>
#include <cstddef>

#include "engine/render/Renderer.h"

namespace zw {

/// A rectangle of texels (origin at the first stored row) or of target pixels (y up; a render
/// target's texels are its pixels, so one shape), half-open: [x0, x1) x [y0, y1).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  constexpr bool operator==(const TexelRect&) const = default;
  constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
  constexpr long long area() const {
    return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0);
  }
  /// What both hold; {} when they share nothing.
  constexpr TexelRect intersection(const TexelRect& o) const {
    const TexelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1),
                      std::min(y1, o.y1)};
    return r.empty() ? TexelRect{} : r;
  }
  /// The smallest rectangle holding both; an empty one adds nothing.
  constexpr TexelRect united(const TexelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};
using PixelRect = TexelRect;

/// A point in pixels or texels.
struct Point {
  float x, y;
};

/// How design units map onto a target's pixels.
struct TargetPixels {
  float perUnitX = 1, perUnitY = 1;
  int width = 0, height = 0;
};

/// Pixels a quad covers once clipped (its two triangles' area, cut to the clip rectangle).
double coveredPixels(const Quad& q, const TargetPixels& t, const PixelRect& clip);
/// The pixel box a quad touches, clipped; empty when it misses.
PixelRect touchedPixels(const Quad& q, const TargetPixels& t, const PixelRect& clip);
/// Every vertex colour zero: the quad samples nothing and draws zero.
bool colourless(const Quad* quads, size_t count);
/// A quad's area in design units squared.
float quadArea(const Quad& q);

/// Sutherland-Hodgman against the four sides of c: the part of a convex polygon of up to 8
/// corners inside it, in order, into out (room for 12); returns how many corners it has.
int clipPolygon(const Point* poly, int n, const PixelRect& c, Point* out);

/// A quad as the culler and the damage see it on a target.
struct QuadShape {
  bool rect = false;     ///< a parallelogram, u along bl->br and v along bl->tl, one colour
  bool aligned = false;  ///< rect, with edges along the pixel axes
  bool sAlongX = true;   ///< aligned: s moves in x and t in y, or the other way round
  float ox = 0, dx = 0;  ///< aligned: pixel x = ox + p * dx, p the parameter moving in x
  float oy = 0, dy = 0;
  double area = 0;  ///< pixels, unclipped
};
QuadShape shapeOf(const Quad& q, const TargetPixels& target);

/// The point of quad q at parameters (s, t): s runs bl->br, t runs bl->tl. Computed in double
/// and rounded once, exact at both ends and along an axis-parallel edge, so pieces sharing an
/// edge of their quad, or a cut, share it to the bit.
Vertex quadPoint(const Quad& q, float s, float t);
/// The part of quad q between parameters (s0, t0) and (s1, t1).
Quad quadPart(const Quad& q, float s0, float t0, float s1, float t1);

enum class Cut { Part, Misses, Turned };
/// The part of a quad inside a pixel rectangle, when its edges run along the pixel axes: a
/// quad sampling there what the whole one samples (to a rounding), or the quad itself when it
/// lies inside. Turned when its edges do not run along the axes (nothing is cut).
Cut cutToPixels(const Quad& q, const TargetPixels& target, const PixelRect& r, Quad& out);

}  // namespace zw
