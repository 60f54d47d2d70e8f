// Where a picture is empty and where it is solid, in coarse cells, as bilinear sampling sees it:
// the renderer leaves out the empty parts of a big picture and cuts away what a solid part of
// a higher one hides.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Spin.h"

namespace zw {

/// A rectangle of texels, origin at the first stored row, half-open: [x0, x1) x [y0, y1).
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

/// A picture's samples: outside `visible` every sample (any point, filtered with its
/// neighbours, edges clamped) is premultiplied zero; inside `opaque` every sample has alpha 255.
struct Coverage {
  std::vector<TexelRect> visible;
  std::vector<TexelRect> opaque;
  /// The cells of kPictureCell texels both were found from (row-major, `cols` x `rows`): bit
  /// kDrawnCell where a sample may be non-zero, kSolidCell where every sample is opaque. Empty
  /// for a picture taken whole.
  std::vector<uint8_t> cells;
  int cols = 0, rows = 0;
  static constexpr uint8_t kDrawnCell = 1, kSolidCell = 2;
  /// The picture seen from its middle as wedges of whole sectors (kFanSectors equal angles in
  /// texel space, counted from +x towards +y), in order round the circle: no sample of a wedge
  /// beyond `radius` texels from the middle is other than zero (0: none is). A wedge's radius
  /// already reaches its chord past every sample. Wedges are cut to the picture, whose edges
  /// the rasteriser may then place a pixel to either side of: empty unless the picture's
  /// outermost texels are all zero, so that such a pixel draws nothing either way (and for a
  /// picture taken whole).
  struct Wedge {
    int from = 0, to = 0;  // sectors [from, to)
    float radius = 0;
  };
  std::vector<Wedge> fan;
  /// What turning it about its middle changes, once findSpin() has looked (only a picture
  /// with a fan has one).
  Spin spin;
  static constexpr int kFanSectors = 256;
  /// Most sectors in one wedge, and how much more than its sectors' own area it may cover.
  static constexpr int kMaxWedgeSectors = 16;
  static constexpr float kMaxWedgeWaste = 1.05f;

  /// Side of the cells big pictures are classified in, in texels (visible parts may be given in
  /// cells two or four times as big, when that makes fewer quads for about the same area).
  static constexpr int kPictureCell = 8;
  /// Side of the cells a render target's content is followed in.
  static constexpr int kCell = 16;
  /// Pictures below this many texels are taken whole (visible, and opaque when every texel is).
  static constexpr int kMinAnalysed = 128 * 128;
  /// Most opaque rectangles kept, largest first, and the least worth keeping.
  static constexpr size_t kMaxOpaque = 24;
  static constexpr long long kMinOpaqueTexels = 48 * 48;
  /// What drawing a picture as pieces costs the rasteriser beyond their area, in texels of
  /// fill: a quad's set-up, and along every edge the blocks of pixels it shades only in part
  /// (llvmpipe shades 4 x 4 blocks; pieces meeting along a cut both shade the blocks on it).
  static constexpr long long kQuadCostTexels = 64;
  static constexpr long long kEdgeCostTexels = 2;  // a texel of a piece's perimeter
  /// What drawing a rectangle as a piece of its own costs beyond its area.
  static constexpr long long pieceCostTexels(const TexelRect& r) {
    return kQuadCostTexels + kEdgeCostTexels * 2 * (r.x1 - r.x0 + r.y1 - r.y0);
  }
  /// Most visible rectangles: a picture needing more is drawn whole.
  static constexpr size_t kMaxVisible = 256;

  /// Everything may show; nothing is known to be opaque (a picture the GPU draws).
  static Coverage unknown(int width, int height);
  /// Computes it from premultiplied RGBA8 rows (first row first).
  static Coverage of(const uint8_t* rgba, int width, int height);
  /// Works out `spin` from the same rows: a few tens of milliseconds for a big picture, so
  /// only for a renderer that draws frames again where they changed.
  void findSpin(const uint8_t* rgba, int width, int height);
  /// From a grid of `cell`-texel square cells (row-major, `cols` x `rows` over width x height
  /// texels): samples in `drawn` cells may be non-zero, those in `solid` ones are opaque.
  /// Rectangles grow by `grow` texels and opaque ones shrink by `shrink`, within the picture.
  static Coverage fromCells(const std::vector<uint8_t>& drawn, std::vector<uint8_t> solid, int cols,
                            int rows, int width, int height, int cell, int grow, int shrink);
};

/// What a picture the GPU paints (a render target) holds, cell by cell: where it may be other
/// than zero and where it is surely opaque. The renderer keeps it as it draws there.
class PaintedCells {
 public:
  /// As a clear leaves it: all zero, or one colour (opaque or not).
  void clear(int width, int height, bool zero, bool opaque);
  /// Pixels in `r` may now hold anything; they stay opaque only if `keepsOpaque`.
  void paint(const TexelRect& r, bool keepsOpaque);
  /// Pixels in these rectangles (which do not overlap) are now opaque.
  void fill(const std::vector<TexelRect>& disjoint);
  /// Pixels in `touched` are no longer opaque, and those in `zeroed` are zero again.
  void erase(const TexelRect& touched, const TexelRect& zeroed);
  Coverage coverage() const;

 private:
  /// The cells a texel rectangle touches (rounded outwards), within the grid.
  TexelRect cellsTouching(const TexelRect& r) const;

  int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0;
  std::vector<uint8_t> drawn_, solid_;
  std::vector<int> covered_;  // scratch of fill
};

}  // namespace zw
