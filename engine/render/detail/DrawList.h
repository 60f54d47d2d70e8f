// What the renderer records for one target, what its passes hand on and what its GL backend
// executes: one Draw for a run of quads and the state they are drawn with. Private to
// engine/render.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/detail/Pixels.h"

namespace zw {

struct Draw {
  /// Held by whoever recorded the list until it has been executed.
  Texture2D* texture = nullptr;
  BlendFunc blend;
  PixelRect clip;                 ///< the scissor, or the whole target
  uint32_t first = 0, count = 0;  ///< its quads in DrawList::quads
  /// Every pixel it draws is opaque and covers the target: drawn without blending.
  bool unblended = false;
};

struct DrawList {
  std::vector<Draw> draws;
  std::vector<Quad> quads;

  const Quad* quadsOf(const Draw& d) const { return quads.data() + d.first; }
  void clear() {
    draws.clear();
    quads.clear();
  }
  /// Appends quads as a draw of their own, or to the last draw when `join` and it has the same
  /// texture, blend and clip (and nothing else set).
  void add(Texture2D* texture, BlendFunc blend, const PixelRect& clip, const Quad* q, size_t n,
           bool join = true) {
    if (join && !draws.empty()) {
      Draw& last = draws.back();
      if (last.texture == texture && last.blend == blend && last.clip == clip && !last.unblended &&
          last.first + last.count == quads.size()) {
        quads.insert(quads.end(), q, q + n);
        last.count += static_cast<uint32_t>(n);
        return;
      }
    }
    draws.push_back(
        {texture, blend, clip, static_cast<uint32_t>(quads.size()), static_cast<uint32_t>(n)});
    quads.insert(quads.end(), q, q + n);
  }
};

}  // namespace zw
