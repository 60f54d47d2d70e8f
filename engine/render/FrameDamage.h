// Where a frame differs from the one before it. A framebuffer that keeps its pixels from one
// frame to the next need only be drawn again there: a screen that is mostly still (a tool
// moving over a face, a few bubbles) then costs the pixels that moved, not the whole frame.
// A pixel outside the damage is covered by the same quads, in the same order, sampling the same
// texels as last time, so it would come out as it already is. Plain geometry on the CPU; the GL
// renderer hands it each frame's draws and redraws the rectangle it returns.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/FillCuller.h"
#include "engine/render/Spin.h"

namespace zw {

class FrameDamage {
 public:
  /// Damage is kept as a few rectangles that do not overlap, so each is drawn once. Two are
  /// joined when their joint box costs less than drawing both apart: every rectangle is a pass
  /// of the draws under it, each with its own scissor (llvmpipe: some tens of microseconds,
  /// as much as this many pixels of fill).
  static constexpr long long kRectCostPixels = 4 * 1024;
  static constexpr size_t kMaxRects = 32;

  /// The framebuffer no longer holds the last frame compared: the next one is drawn whole.
  void invalidate() { valid_ = false; }
  /// A texture's texels (rows as stored) changed since the last frame was compared: whatever
  /// shows them is damaged. Followed only for textures that change on the GPU (render targets).
  void textureChanged(uint64_t texture, const TexelRect& texels);

  /// Compares a frame's draws (bottom first) with the last ones and keeps them for the next
  /// time: the pixels to draw again, as rectangles that do not overlap. The whole target after
  /// invalidate() or a change of target; none when nothing changed.
  const std::vector<PixelRect>& compare(const std::vector<QueuedDraw>& draws,
                                        const TargetPixels& target);
  /// Joins the two rectangles of the last comparison whose joint box wastes least (and what
  /// that box then overlaps): fewer passes, for a frame whose draws would be too many.
  void joinCheapest();
  const std::vector<PixelRect>& rects() const { return damage_; }

  /// A convex quadrilateral of pixels, corners in order round it.
  struct Shape {
    float x[4], y[4];
    PixelRect reach;  // the pixels it reaches, clipped to its picture's box
  };
  /// Pixels that changed besides the rectangles, where a rectangle would take in far more: a
  /// picture turned about its middle changes only along its rays' edges (see Spin). Drawn
  /// again through a mask; none unless allowShapes(true).
  const std::vector<Shape>& shapes() const { return shapes_; }
  /// Rectangles that do not overlap and hold every pixel of the rectangles and the shapes, in
  /// cells of kMaskCell pixels: what the draws are cut to before the mask takes the rest.
  /// Empty without shapes.
  const std::vector<PixelRect>& cover() const { return cover_; }
  static constexpr int kMaskCell = 32;
  void allowShapes(bool on) { shapesAllowed_ = on; }
  /// A turned picture's shapes are kept only while they cover less than this share of the
  /// rectangles it would otherwise damage: drawing through a mask costs llvmpipe a test of
  /// every pixel the draws cover, and the mask itself.
  static constexpr double kMostShapeShare = 0.6;
  /// Turns this close (radians) take the same pieces: far less than their margins.
  static constexpr double kSameTurn = 1e-5;

 private:
  struct Item {
    uint64_t texture = 0;
    int texelsWide = 0, texelsHigh = 0;
    BlendFunc blend;
    PixelRect clip;
    Quad quad;
    const Spin* spin = nullptr;  // its picture's; looked at only in the frame it came in
  };
  static bool same(const Item& a, const Item& b);
  /// The pixels an item covers, clipped.
  PixelRect box(const Item& it) const;
  /// Where an unchanged item shows texels that changed under it.
  void addChangedTexels(const Item& it);
  void add(const PixelRect& r);
  /// Damages an item that only turned about its picture's middle since last time by the
  /// shapes its picture's spin gives; false when it changed otherwise, or they would cost more
  /// than rectangles.
  bool addTurned(const Item& was, const Item& is);
  void coverShapes();

  bool valid_ = false;
  TargetPixels target_;
  std::vector<Item> last_, now_;
  std::unordered_map<uint64_t, TexelRect> changed_;  // texture serial -> texels, united
  std::vector<PixelRect> damage_;
  bool shapesAllowed_ = false;
  std::vector<Shape> shapes_;
  std::vector<PixelRect> cover_;
  std::vector<uint8_t> cells_;         // scratch of coverShapes
  std::vector<int> openBelow_, open_;  // scratch of coverShapes: cover_ index by column, or -1
  // The pieces of the last turn worked out, kept while a picture (by serial) turns by the
  // same angle.
  std::vector<Spin::Piece> pieces_;
  uint64_t piecesOf_ = 0;
  double piecesShift_ = 0, piecesTexels_ = 0;
};

}  // namespace zw
