// The damage pass: where a frame differs from the one before it. A framebuffer that keeps its
// pixels from one frame to the next need only be drawn again there: a screen that is mostly
// still (a tool moving over a face, a few bubbles) then costs the pixels that moved, not the
// whole frame. A pixel outside the damage is covered by the same quads, in the same order,
// sampling the same texels as last time, so it would come out as it already is. Plain geometry
// on the CPU; the renderer runs it only on a frame whose backend keeps its pixels.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/DrawList.h"

namespace zw {

class FrameDamage {
 public:
  /// Damage is kept as a few rectangles that do not overlap, so each is drawn once. Two are
  /// joined when their joint box costs less than drawing both apart: every rectangle is a pass
  /// of the draws under it, each with its own scissor (llvmpipe: some tens of microseconds,
  /// as much as this many pixels of fill).
  static constexpr long long kRectCostPixels = 4 * 1024;
  static constexpr size_t kMaxRects = 32;
  /// Most draws a frame drawn again in parts may take (a draw in one rectangle of damage);
  /// past it the rectangles are joined. A whole frame takes some 10 to 35.
  static constexpr size_t kMaxDraws = 40;

  /// The framebuffer no longer holds the last frame compared: the next one is drawn whole.
  void invalidate() { valid_ = false; }
  /// A texture's texels (rows as stored) changed since the last frame was compared: whatever
  /// shows them is damaged. Followed only for textures that change on the GPU (render targets).
  void textureChanged(uint64_t texture, const TexelRect& texels);
  /// These draws went into a render target (its texels are its pixels).
  void targetDrawn(uint64_t texture, const DrawList& draws, const TargetPixels& target);

  /// Compares a frame's draws (bottom first) with the last ones and keeps them for the next
  /// time: the pixels to draw again, as rectangles that do not overlap. The whole target after
  /// invalidate() or a change of target; none when nothing changed.
  const std::vector<PixelRect>& compare(const DrawList& draws, const TargetPixels& target);
  /// Joins the two rectangles of the last comparison whose joint box wastes least (and what
  /// that box then overlaps): fewer passes, for a frame whose draws would be too many.
  void joinCheapest();
  const std::vector<PixelRect>& rects() const { return damage_; }

  /// The draws cut to the rectangles, into `out`: upright quads cut to each rectangle they
  /// reach, so a draw stays one draw; a turned quad drawn once for every rectangle it reaches,
  /// scissored to it. False when that makes more than kMaxDraws draws (they are there all the
  /// same).
  bool cut(const DrawList& in, const TargetPixels& target, DrawList& out) const;

 private:
  struct Item {
    uint64_t texture = 0;
    int texelsWide = 0, texelsHigh = 0;
    BlendFunc blend;
    PixelRect clip;
    Quad quad;
  };
  static bool same(const Item& a, const Item& b);
  /// The pixels an item covers, clipped.
  PixelRect box(const Item& it) const;
  /// Where an unchanged item shows texels that changed under it.
  void addChangedTexels(const Item& it);
  void add(const PixelRect& r);

  bool valid_ = false;
  TargetPixels target_;
  std::vector<Item> last_, now_;
  std::unordered_map<uint64_t, TexelRect> changed_;  // texture serial -> texels, united
  std::vector<PixelRect> damage_;
};

}  // namespace zw
