// One finger on the screen, in view coordinates (pixels, origin top-left).
#pragma once

#include "engine/base/Geometry.h"

namespace zw {

class Touch {
 public:
  Touch(int id, Vec2 view) : id_(id), view_(view), previous_(view), start_(view) {}
  int id() const { return id_; }
  Vec2 locationInView() const { return view_; }
  Vec2 previousLocationInView() const { return previous_; }
  Vec2 startLocationInView() const { return start_; }
  /// Current and previous location converted to GL (design) coordinates.
  Vec2 location() const;
  Vec2 previousLocation() const;
  Vec2 startLocation() const;
  void moveTo(Vec2 view) {
    previous_ = view_;
    view_ = view;
  }

 private:
  int id_;
  Vec2 view_, previous_, start_;
};

/// Key codes the game cares about.
namespace keycode {
constexpr int kBack = 6;  ///< Android back; Escape on the desktop
}

}  // namespace zw
