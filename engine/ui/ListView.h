// A vertical scrolling list: its own box (position = lower-left corner, anchor (0, 0)) shows a
// window onto a taller inner area that holds the items the caller places. Drawing is clipped to
// the box. A drag scrolls (with bounce past the ends and inertia); a tap reaches the button under
// the finger. Scrolling runs on a per-frame timer while the list is on stage.
#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace zw {
struct TouchListener;
class Touch;
class Texture2D;
}  // namespace zw

namespace zw::ui {

class ListView : public Node {
 public:
  ListView();
  ~ListView() override;
  static std::unique_ptr<ListView> create();

  /// Items go into the inner area (coordinates from its lower-left corner); returns the item.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
    return inner_->addChild(std::move(child), zOrder);
  }
  template <class T>
  T* addChild(std::unique_ptr<T> child, int zOrder, int tag) {
    return inner_->addChild(std::move(child), zOrder, tag);
  }
  /// Looks among the items (not the list's own internals).
  Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
  /// The node holding the items; it moves as the list scrolls.
  Node* innerContainer() const { return inner_; }
  const std::vector<std::unique_ptr<Node>>& items() { return inner_->children(); }

  /// The visible box. Resets the scroll to the top.
  void setContentSize(Size s) override;
  /// The scrolled area. Resets the scroll to the top (item at the top of the area visible).
  void setInnerContainerSize(Size s);
  Size innerContainerSize() const { return inner_->contentSize(); }

  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  /// Off: the list takes no drags, and its buttons act as plain buttons.
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  /// 0 hides the scroll bar.
  void setScrollBarOpacity(uint8_t o) { scrollBarOpacity_ = o; }
  uint8_t scrollBarOpacity() const { return scrollBarOpacity_; }

  /// Inner-container y when the top of the inner area is at the top of the box (start state),
  /// and when its bottom is at the bottom of the box (0 for an area taller than the box).
  float topEndY() const;
  float bottomEndY() const;
  /// Scrolls to the bottom end, arriving exactly after `seconds` of ticks; attenuated eases out,
  /// else the speed is constant. A drag that starts meanwhile takes over.
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToTop(float seconds, bool attenuated);
  void jumpToTop();
  void jumpToBottom();

  /// A finger is dragging the inner area now.
  bool isDragging() const { return dragging_; }
  /// Anything moves the inner area: a drag, an auto-scroll, inertia or a spring-back.
  bool isScrolling() const;
  /// Distance (GL units) a finger travels before a touch becomes a drag.
  static constexpr float kDragThreshold = 10;

  /// Called by buttons inside the list: they share every touch they claim with it, so that a
  /// drag can start over them. childTouchMoved returns true once the touch is a drag.
  void childTouchBegan(Touch* t);
  bool childTouchMoved(Touch* t);
  void childTouchEnded(Touch* t);
  /// True when a GL point lies inside the list's box (items outside it cannot be touched).
  bool boxContains(Vec2 world) const;

  void onEnter() override;
  void visit(Renderer& r, const AffineTransform& parentToWorld) override;

 private:
  bool onTouchBegan(Touch* t);
  bool busyWithAnotherTouch(Touch* t);
  void beginTracking(Touch* t);
  void trackMove(Touch* t);
  void endTracking();
  void update(float dt);
  void startAutoScroll(float target, float seconds, bool attenuated);
  float localDy(Touch* t) const;
  void drawScrollBar(Renderer& r, const AffineTransform& world);

  Node* inner_ = nullptr;
  TouchListener* listener_ = nullptr;
  std::shared_ptr<Texture2D> barTexture_;
  bool bounce_ = false;
  bool touchEnabled_ = true;
  uint8_t scrollBarOpacity_ = 255;

  // touch tracking
  int touchId_ = -1;
  bool tracking_ = false;
  bool dragging_ = false;
  float moveSinceFrame_ = 0;  // inner-space travel since the last frame, for the velocity

  // motion
  float velocity_ = 0;  // inner-space units per second, + scrolls towards the bottom end
  bool autoScrolling_ = false;
  float autoFrom_ = 0, autoTo_ = 0;
  double autoElapsed_ = 0, autoDuration_ = 0;
  bool autoAttenuated_ = false;
};

}  // namespace zw::ui
