/*
 * Boxes a transformed rectangle by moving its four corners and taking their extremes, since a
 * rotation or flip can make a different corner outermost.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace zw {

Rect AffineTransform::applyToRect(const Rect& r) const {
  Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
               apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
  // Seeded from a real corner; zeros would stretch the box to the origin.
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace zw
