// Where the game's frame shows in a window of any size, and window pixels (origin top-left,
// SDL's mouse coordinates) to design points (origin bottom-left, y up) and back. The frame keeps
// its proportions: the largest box of them, centred, with black bars on the other sides.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"

namespace zw::desktop {

/// The frame's box in the window, whole pixels, origin top-left.
inline Rect letterbox(Size window, Size frame) {
  if (window.width <= 0 || window.height <= 0 || frame.width <= 0 || frame.height <= 0)
    return {0, 0, std::max(window.width, 0.0f), std::max(window.height, 0.0f)};
  float s = std::min(window.width / frame.width, window.height / frame.height);
  float w = std::min(std::round(frame.width * s), window.width);
  float h = std::min(std::round(frame.height * s), window.height);
  return {std::floor((window.width - w) / 2), std::floor((window.height - h) / 2), w, h};
}

/// Frame pixels per window pixel (the desktop's device-independent pixel) in the box: what a
/// touch target measured in dp takes of the frame. The larger of the two ways, so a rounded box
/// still gets the whole size on both.
inline float framePixelsPerDp(Size frame, const Rect& box) {
  if (box.size.width <= 0 || box.size.height <= 0) return 1;
  return std::max(frame.width / box.size.width, frame.height / box.size.height);
}

/// A point in the box; a drag that leaves it keeps the finger on the canvas's edge.
inline Vec2 windowToDesign(Vec2 px, const Rect& box, Size design) {
  if (box.size.width <= 0 || box.size.height <= 0) return {};
  float x = std::clamp(px.x, box.minX(), box.maxX()) - box.minX();
  float y = std::clamp(px.y, box.minY(), box.maxY()) - box.minY();
  return {x * design.width / box.size.width,
          (box.size.height - y) * design.height / box.size.height};
}

inline Vec2 designToWindow(Vec2 d, const Rect& box, Size design) {
  if (design.width <= 0 || design.height <= 0) return {};
  return {box.minX() + d.x * box.size.width / design.width,
          box.minY() + (design.height - d.y) * box.size.height / design.height};
}

}  // namespace zw::desktop
