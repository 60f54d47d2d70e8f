// The one mapping between a player's view (pixels, origin top-left: a window's mouse
// coordinates, a surface's touch coordinates, a page's CSS pixels) and the game's design canvas
// (origin bottom-left, y up). The frame keeps its proportions: it shows in the largest box of
// them, centred, with bars on the other sides. The page's script mirrors these formulas
// (platform/web/page/viewmapping.js; a test holds the two together):
//
//   box = the view's width when view.w * frame.h <= view.h * frame.w: w = view.w,
//           h = min(round((frame.h * view.w) / frame.w), view.h); else its height, the same way
//         x: floor((view.w - w) / 2), y: floor((view.h - h) / 2)
//   (products before the division: an exact half rounds up in floats as in doubles)
//   view -> design: p clamped into the box, then
//         x = (p.x - box.x) * design.w / box.w,  y = (box.h - (p.y - box.y)) * design.h / box.h
//   design -> view: the inverse (not clamped)
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"

namespace zw {

/// The frame's box in a view of `view` pixels, whole pixels, origin top-left.
inline Rect letterbox(Size view, Size frame) {
  if (view.width <= 0 || view.height <= 0 || frame.width <= 0 || frame.height <= 0)
    return {0, 0, std::max(view.width, 0.0f), std::max(view.height, 0.0f)};
  float w = view.width, h = view.height;
  if (view.width * frame.height <= view.height * frame.width)
    h = std::min(std::round((frame.height * view.width) / frame.width), view.height);
  else
    w = std::min(std::round((frame.width * view.height) / frame.height), view.width);
  return {std::floor((view.width - w) / 2), std::floor((view.height - h) / 2), w, h};
}

/// Frame pixels per view pixel in the box (the view's pixel is taken as the device-independent
/// one): what a touch target measured in dp takes of the frame. The larger of the two ways, so a
/// rounded box still gets the whole size on both.
inline float framePixelsPerDp(Size frame, const Rect& box) {
  if (box.size.width <= 0 || box.size.height <= 0) return 1;
  return std::max(frame.width / box.size.width, frame.height / box.size.height);
}

/// A point of the view; a drag that leaves the box keeps the finger on the canvas's edge.
inline Vec2 viewToDesign(Vec2 px, const Rect& box, Size design) {
  if (box.size.width <= 0 || box.size.height <= 0) return {};
  float x = std::clamp(px.x, box.minX(), box.maxX()) - box.minX();
  float y = std::clamp(px.y, box.minY(), box.maxY()) - box.minY();
  return {x * design.width / box.size.width,
          (box.size.height - y) * design.height / box.size.height};
}

inline Vec2 designToView(Vec2 d, const Rect& box, Size design) {
  if (design.width <= 0 || design.height <= 0) return {};
  return {box.minX() + d.x * box.size.width / design.width,
          box.minY() + (design.height - d.y) * box.size.height / design.height};
}

}  // namespace zw
