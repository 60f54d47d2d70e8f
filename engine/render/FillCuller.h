// Which parts of a target's queued draws can still change a pixel: the empty parts of big
// upright pictures are left out, whatever an opaque part drawn later covers is cut away, and a
// big opaque middle is drawn apart, without blending; so the rasteriser shades each pixel about
// once and blends only where it must. A big turned quad may be drawn as a mesh of its picture's
// cells, or as a fan of wedges round its middle, empty ones left out; neighbouring pieces share
// their corners to the bit, so no pixel along a slanted edge between them is drawn twice or
// left out. A turned cell costs llvmpipe far more set-up than an upright piece, so cells pay
// only where a picture's empty parts are wide; a fan suits rays. A cut quad's texture coordinates
// come from its pieces' corners, so a filtered sample may round one level the other way. Plain
// geometry on the CPU; the GL renderer feeds it one target's draws at a time and draws what it
// returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace zw {

/// A point in pixels or texels.
struct Point {
  float x, y;
};

/// Target pixels, y up, half-open (a render target's texels are its pixels, so one shape).
using PixelRect = TexelRect;

/// One queued drawQuads call.
struct QueuedDraw {
  const Texture2D* texture = nullptr;
  BlendFunc blend;
  const Quad* quads = nullptr;
  size_t count = 0;
  PixelRect clip;  ///< the scissor, or the whole target
};

/// How design units map onto the target's pixels.
struct TargetPixels {
  float perUnitX = 1, perUnitY = 1;
  int width = 0, height = 0;
};

/// Pixels a quad covers once clipped (a parallelogram's area, cut to the clip rectangle).
double coveredPixels(const Quad& q, const TargetPixels& t, const PixelRect& clip);
/// The pixel box a quad touches, clipped; empty when it misses.
PixelRect touchedPixels(const Quad& q, const TargetPixels& t, const PixelRect& clip);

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
  /// What one cell of a turned quad's mesh costs llvmpipe beyond its pixels and edges, in
  /// pixels of fill: its two triangles' set-up and binning (measured on two threads: about
  /// 1 us a cell, as much as some 350 blended pixels).
  static constexpr double kMeshCellCost = 384;
  /// The same for one triangle of a fan (measured: the menus' rays as some 220 triangles cost
  /// about 30000 pixels of fill beyond their area).
  static constexpr double kFanTriangleCost = 128;

  struct Run {
    size_t draw;   ///< index into the draws given
    size_t count;  ///< its quads that follow in quads()
    bool opaque;   ///< every pixel they draw is opaque: they may be drawn without blending
    bool mesh;     ///< cells of a turned quad: drawn in one program, so their corners stay shared
    int32_t fanOf = -1;  ///< triangles of a fan of this quad of the draw: sampled as it samples
  };
  /// Whether turned quads may be drawn as fans (the renderer can sample them as their quad).
  void setFans(bool on) { fans_ = on; }

  enum class Solid {
    Hiding,  ///< what it leaves there does not depend on what was under it
    Opaque,  ///< what it leaves there has alpha 255
  };
  /// The whole pixels a quad makes solid (it replaces the target, or covers it at full
  /// opacity where its picture is solid), as a few rectangles, clipped.
  static void solidPixels(const Quad& q, const Texture2D* texture, BlendFunc blend,
                          const TargetPixels& target, const PixelRect& clip, Solid what,
                          std::vector<PixelRect>& out);

  /// The pixels a quad may change, as a few rectangles rounded outwards, clipped: the parts
  /// over its picture's visible cells, or its whole box.
  static void paintedPixels(const Quad& q, const Texture2D* texture, BlendFunc blend,
                            const TargetPixels& target, const PixelRect& clip,
                            std::vector<PixelRect>& out);

  enum class Cut { Part, Misses, Turned };
  /// The part of a quad inside a pixel rectangle, when its edges run along the pixel axes: a
  /// quad sampling there what the whole one samples (to a rounding), or the quad itself when it
  /// lies inside. Turned when its edges do not run along the axes (nothing is cut).
  static Cut cutToPixels(const Quad& q, const TargetPixels& target, const PixelRect& r, Quad& out);

  /// Culls one target's draws (bottom first); the result is runs of quads, bottom first,
  /// each run from one draw and in its order.
  void cull(const std::vector<QueuedDraw>& draws, const TargetPixels& target);
  const std::vector<Run>& runs() const { return runs_; }
  const std::vector<Quad>& quads() const { return quads_; }

 private:
  struct Piece {
    uint32_t draw = 0, quad = 0;           // quad: index into the draw's quads
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;  // part of the quad: s along bl->br, t along bl->tl
    bool whole = true;
    bool opaque = false;    // inside the picture's opaque part
    bool mesh = false;      // a cell of a turned quad's mesh
    int32_t triangle = -1;  // a triangle of its fan (index into triangles_), not s0..t1
  };
  /// A triangle of a quad, as three (s, t) points.
  struct Triangle {
    float s[3], t[3];
  };

  struct Shape {
    bool rect = false;     // a parallelogram, u along bl->br and v along bl->tl, one colour
    bool aligned = false;  // rect, with edges along the pixel axes
    bool sAlongX = true;   // aligned: s moves in x and t in y, or the other way round
    float ox = 0, dx = 0;  // aligned: pixel x = ox + p * dx, p the parameter moving in x
    float oy = 0, dy = 0;
    double area = 0;  // pixels, unclipped
  };
  /// Pixels along one axis, lo < hi, and the quad's parameter at each end.
  struct Span {
    float lo, hi, plo, phi;
  };
  static Shape shapeOf(const Quad& q, const TargetPixels& target);
  /// The pixels a part of an aligned quad spans.
  static void pixelSpan(const Shape& shape, float s0, float t0, float s1, float t1, float& x0,
                        float& y0, float& x1, float& y1);
  void split(const QueuedDraw& d, uint32_t draw, uint32_t quad, const Shape& shape);
  /// A turned quad as the cells of its picture that can show, opaque ones first, or as the
  /// wedges round its middle that can; whichever costs least, if either beats the whole quad.
  void mesh(const QueuedDraw& d, uint32_t draw, uint32_t quad);
  /// The wedges of a quad's picture that can show, as triangles into fan_; their cost.
  double fan(const Quad& q, const Texture2D& texture, const PixelRect& clip);
  /// What a piece of quad q draws.
  Quad pieceQuad(const Quad& q, const Piece& p) const;
  static Quad triangleQuad(const Quad& q, const Triangle& t);
  /// Carves the opaque core out of the quad's pieces from `first` on.
  void carveCore(const QueuedDraw& d, uint32_t draw, uint32_t quad, size_t first,
                 const Shape& shape);
  void occlude(const QueuedDraw& d, const Piece& p, const Shape& shape);
  void addOccluders(const QueuedDraw& d, const Piece& p, const Shape& shape);

  TargetPixels target_;
  bool fans_ = false;

  std::vector<Shape> shapes_;
  std::vector<size_t> shapeStart_;   // first shape of each draw
  std::vector<Piece> pieces_;        // bottom first, after splitting
  std::vector<Piece> kept_;          // top first, after occlusion
  std::vector<Piece> cored_;         // scratch of carveCore and mesh
  std::vector<Triangle> triangles_;  // of the fans cut this time
  std::vector<Triangle> fan_;        // scratch of fan
  std::vector<Point> ends_;          // scratch of fan
  std::vector<PixelRect> occluders_;
  std::vector<PixelRect> solid_;
  std::vector<std::pair<Span, Span>> parts_, next_;  // pieces of one piece while cutting
  std::vector<Run> runs_;
  std::vector<Quad> quads_;
};

}  // namespace zw
