// Where a picture is empty and where it is solid, in coarse cells, as bilinear sampling sees it:
// what the culler leaves out of a big picture and what a solid part of a higher one lets it cut
// away. Worked out from a picture's pixels, or followed as a render target is drawn into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/detail/Pixels.h"
#include "engine/render/passes/Fan.h"

namespace zw {

/// A picture's samples: outside `visible` every sample (any point, filtered with its
/// neighbours, edges clamped) is premultiplied zero; inside `opaque` every sample has alpha 255.
struct Coverage {
  std::vector<TexelRect> visible;
  std::vector<TexelRect> opaque;
  /// The picture seen from its middle, for drawing it turned (see Fan.h); empty unless its
  /// outermost texels are all zero.
  std::vector<Wedge> fan;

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
  /// From a grid of `cell`-texel square cells (row-major, `cols` x `rows` over width x height
  /// texels): samples in `drawn` cells may be non-zero, those in `solid` ones are opaque.
  /// Rectangles grow by `grow` texels and opaque ones shrink by `shrink`, within the picture.
  static Coverage fromCells(const std::vector<uint8_t>& drawn, std::vector<uint8_t> solid, int cols,
                            int rows, int width, int height, int cell, int grow, int shrink);
};

/// What a picture the GPU paints (a render target) holds, cell by cell: where it may be other
/// than zero and where it is surely opaque. The culler keeps it as the target is drawn into.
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
