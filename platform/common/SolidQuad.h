// An upright box showing the whole of a texture, for what the players draw over the game (the
// ads' overlay and its pixel text, the window's dialogs); with whiteTexture() it is a flat colour.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace zw {

/// The box `r` tinted `c` (premultiplied).
inline Quad solidQuad(const Rect& r, Color4B c) {
  return {{r.minX(), r.minY(), 0, 1, c},
          {r.maxX(), r.minY(), 1, 1, c},
          {r.minX(), r.maxY(), 0, 0, c},
          {r.maxX(), r.maxY(), 1, 0, c}};
}

}  // namespace zw
