// The culling pass: which parts of a target's draws can still change a pixel. The empty parts
// of big upright pictures are left out, whatever an opaque part drawn later covers is cut away,
// and a big opaque middle is drawn apart, without blending; so the rasteriser shades each pixel
// about once and blends only where it must. A big turned picture of rays is drawn as its fan
// (Fan.h). A cut quad's texture coordinates come from its pieces' corners, so a filtered
// sample may round one level the other way. Plain geometry on the CPU. It knows pictures by
// their serial: from their pixels as they go to the GPU, render targets by following what is
// drawn into them; a texture it does not know may show anything and hides nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/passes/Coverage.h"

namespace zw {

class FillCuller {
 public:
  /// A quad smaller than this (pixels) is drawn whole, and a cut takes away at least this
  /// much: a smaller one would save less than the quads it makes cost.
  static constexpr double kMinCutPixels = 64 * 64;
  /// The same for quads of colour zero, which sample nothing.
  static constexpr double kMinCutColourless = 16 * 16;
  /// An opaque core is drawn on its own, without blending, when blending what it covers would
  /// cost more than its new edges: blending costs llvmpipe about this share of a pixel more.
  static constexpr double kBlendShare = 0.15;
  /// llvmpipe shades pixels in blocks of this side, aligned to the target: two pieces meeting
  /// along a block line shade no block twice, so a cut there costs little more than its quads.
  static constexpr int kBlock = 4;
  /// The block-grid rectangle inside r (empty when none is).
  static PixelRect onBlockGrid(const PixelRect& r);
  /// Opaque parts remembered while walking down, the largest kept, none below the least.
  static constexpr size_t kMaxOccluders = 32;
  static constexpr double kMinOccluderPixels = 32 * 32;
  /// Pieces one quad may be cut into by what covers it.
  static constexpr size_t kMaxPieces = 96;

  /// A picture is going to the GPU: what it shows and hides, from its pixels (still held).
  void learn(const Texture2D& picture);
  /// A render target's colour buffer was cleared: to zero, or to one colour, opaque or not.
  void targetCleared(const Texture2D& colour, bool zero, bool opaque);
  /// These draws went into a render target, in order: what it holds now, as plain painting
  /// would leave it.
  void targetDrawn(const Texture2D& colour, const DrawList& draws, const TargetPixels& target);
  /// A texture has gone.
  void forget(uint64_t serial);
  /// What is known of a texture's samples; null when nothing is.
  const Coverage* coverage(const Texture2D* texture) const;

  /// One target's draws (bottom first) as the pieces that can change a pixel, bottom first,
  /// each draw's in its order. Valid until the next call.
  const DrawList& cull(const DrawList& draws, const TargetPixels& target);

  enum class Solid {
    Hiding,  ///< what it leaves there does not depend on what was under it
    Opaque,  ///< what it leaves there has alpha 255
  };
  /// The whole pixels a quad makes solid (it replaces the target, or covers it at full
  /// opacity where its picture is solid), as a few rectangles, clipped.
  void solidPixels(const Quad& q, const Texture2D* texture, BlendFunc blend,
                   const TargetPixels& target, const PixelRect& clip, Solid what,
                   std::vector<PixelRect>& out) const;
  /// The pixels a quad may change, as a few rectangles rounded outwards, clipped: the parts
  /// over its picture's visible cells, or its whole box.
  void paintedPixels(const Quad& q, const Texture2D* texture, BlendFunc blend,
                     const TargetPixels& target, const PixelRect& clip,
                     std::vector<PixelRect>& out) const;

 private:
  struct Piece {
    uint32_t draw = 0, quad = 0;           // quad: index into the draw's quads
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;  // part of the quad: s along bl->br, t along bl->tl
    bool whole = true;
    bool opaque = false;    // inside the picture's opaque part
    int32_t triangle = -1;  // a triangle of its fan (index into triangles_), not s0..t1
  };
  /// Pixels along one axis, lo < hi, and the quad's parameter at each end.
  struct Span {
    float lo, hi, plo, phi;
  };
  /// The pixels a part of an aligned quad spans.
  static void pixelSpan(const QuadShape& shape, float s0, float t0, float s1, float t1, float& x0,
                        float& y0, float& x1, float& y1);
  void split(const DrawList& in, const Draw& d, uint32_t draw, uint32_t quad,
             const QuadShape& shape);
  /// A turned quad as the wedges round its middle that can show, if that beats it whole.
  void turned(const DrawList& in, const Draw& d, uint32_t draw, uint32_t quad);
  /// What a piece of quad q draws.
  Quad pieceQuad(const Quad& q, const Piece& p) const;
  /// Carves the opaque core out of the quad's pieces from `first` on.
  void carveCore(const DrawList& in, const Draw& d, uint32_t draw, uint32_t quad, size_t first,
                 const QuadShape& shape);
  void occlude(const DrawList& in, const Draw& d, const Piece& p, const QuadShape& shape);
  void addOccluders(const DrawList& in, const Draw& d, const Piece& p, const QuadShape& shape);

  TargetPixels target_;
  std::unordered_map<uint64_t, Coverage> known_;        // texture serial -> what it holds
  std::unordered_map<uint64_t, PaintedCells> painted_;  // render target colour serial -> cells

  std::vector<QuadShape> shapes_;
  std::vector<size_t> shapeStart_;      // first shape of each draw
  std::vector<Piece> pieces_;           // bottom first, after splitting
  std::vector<Piece> kept_;             // top first, after occlusion
  std::vector<Piece> cored_;            // scratch of carveCore
  std::vector<FanTriangle> triangles_;  // of the fans cut this time
  std::vector<FanTriangle> fan_;        // scratch of turned
  std::vector<Point> ends_;             // scratch of turned
  std::vector<PixelRect> occluders_;
  std::vector<PixelRect> solid_, rects_;
  std::vector<std::pair<Span, Span>> parts_, next_;  // pieces of one piece while cutting
  DrawList out_;
};

}  // namespace zw
