// Whether a touch is still down. While input is switched off the dispatcher delivers no end, so
// widgets use this to drop a touch that ended unseen instead of waiting for it forever.
#pragma once

#include "engine/scene/Director.h"

namespace zw::ui {

inline bool touchIsDown(int id) {
  Director* d = Director::instance();
  return id >= 0 && d && d->eventDispatcher().isTouchDown(id);
}

}  // namespace zw::ui
