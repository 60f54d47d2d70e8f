/*
 * Passes a touch's current, previous and start points through the Director on each call; without a
 * Director they come back unconverted.
 */
#include "engine/input/Touch.h"

#include "engine/scene/Director.h"

namespace zw {
namespace {
Vec2 toGL(Vec2 v) {
  Director* d = Director::instance();
  return d ? d->convertToGL(v) : v;
}
}  // namespace

Vec2 Touch::location() const {
  return toGL(view_);
}
Vec2 Touch::previousLocation() const {
  return toGL(previous_);
}
Vec2 Touch::startLocation() const {
  return toGL(start_);
}

}  // namespace zw
