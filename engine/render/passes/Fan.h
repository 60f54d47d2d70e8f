// A picture of rays from its middle with empty wedges between them (the menus' light), drawn
// turned: as the triangles of the wedges that can show, the empty ones left out. Where two
// wedges meet they share every corner on their common line, so no pixel along it is drawn twice
// or left out. Each triangle carries the texture coordinates the whole quad has at its corners,
// so it samples where the quad would (to a rounding: FillTest checks a level at many turns).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/detail/Pixels.h"

namespace zw {

/// Whole sectors of a picture seen from its middle (fan::kSectors equal angles in texel space,
/// counted from +x towards +y): no sample beyond `radius` texels from the middle is other than
/// zero (0: none is). The radius already reaches its chord past every sample.
struct Wedge {
  int from = 0, to = 0;  // sectors [from, to)
  float radius = 0;
};

/// A triangle of a quad, as three (s, t) points: s runs bl->br, t runs bl->tl.
struct FanTriangle {
  float s[3], t[3];
};

namespace fan {
constexpr int kSectors = 256;
/// Most sectors in one wedge, and how much more than its sectors' own area it may cover.
constexpr int kMaxWedgeSectors = 16;
constexpr float kMaxWedgeWaste = 1.05f;
/// What one triangle costs llvmpipe beyond its pixels, in pixels of fill (measured: the
/// menus' rays as some 220 triangles cost about 30000 pixels beyond their area).
constexpr double kTriangleCost = 128;
}  // namespace fan

/// The wedges of a picture, from premultiplied RGBA8 rows (first row first); none unless its
/// outermost texels are all zero (the rasteriser may place a pixel on the picture's edge to
/// either side, which must then draw nothing either way).
std::vector<Wedge> wedgesOf(const uint8_t* rgba, int w, int h);

/// The triangles of the wedges that can show, for a quad showing exactly a w x h picture, into
/// `out`; what they cost in pixels of fill within the clip. HUGE_VAL when the quad shows only
/// a part of its picture (the wedges are cut to the whole one) or there are no wedges.
double fanTriangles(const Quad& q, const std::vector<Wedge>& wedges, int w, int h,
                    const TargetPixels& target, const PixelRect& clip,
                    std::vector<FanTriangle>& out, std::vector<Point>& scratch);

/// A triangle as a quad whose second triangle has no area, so it draws nothing.
Quad fanTriangleQuad(const Quad& q, const FanTriangle& t);

}  // namespace zw
