// One finger on the screen: where it is on the design canvas (y up) and in the view (pixels,
// origin top-left), now, one event before and where it went down. Both are fixed when the event
// arrives, so a handler only converts into its own node's space.
#pragma once

#include "engine/base/Geometry.h"

namespace zw {

class Touch {
 public:
  Touch(int id, Vec2 design, Vec2 view) : id_(id), at_{design, view}, previous_(at_), start_(at_) {}
  int id() const { return id_; }
  /// Design coordinates.
  Vec2 location() const { return at_.design; }
  Vec2 previousLocation() const { return previous_.design; }
  Vec2 startLocation() const { return start_.design; }
  /// View coordinates.
  Vec2 locationInView() const { return at_.view; }
  Vec2 previousLocationInView() const { return previous_.view; }
  Vec2 startLocationInView() const { return start_.view; }
  void moveTo(Vec2 design, Vec2 view) {
    previous_ = at_;
    at_ = {design, view};
  }

 private:
  struct Place {
    Vec2 design, view;
  };
  int id_;
  Place at_, previous_, start_;
};

/// Key codes the game cares about.
namespace keycode {
constexpr int kBack = 6;  ///< Android back; Escape on the desktop
}

}  // namespace zw
