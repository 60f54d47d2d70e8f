// Window pixels (origin top-left, SDL's mouse coordinates) to design points (origin bottom-left,
// y up) and back, for the exact-fit canvas that fills the whole window.
#pragma once

#include <algorithm>

#include "engine/base/Geometry.h"

namespace zw::desktop {

inline Vec2 windowToDesign(Vec2 px, Size window, Size design) {
  if (window.width <= 0 || window.height <= 0) return {};
  // A drag that leaves the window keeps the finger on the canvas's edge.
  float x = std::clamp(px.x, 0.0f, window.width);
  float y = std::clamp(px.y, 0.0f, window.height);
  return {x * design.width / window.width, (window.height - y) * design.height / window.height};
}

inline Vec2 designToWindow(Vec2 d, Size window, Size design) {
  if (design.width <= 0 || design.height <= 0) return {};
  return {d.x * window.width / design.width, (design.height - d.y) * window.height / design.height};
}

}  // namespace zw::desktop
