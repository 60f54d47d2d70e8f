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
}  // namespace zw

namespace zw::ui {

class ListView : public Node {
 public:
  ListView();
  ~ListView() override;
  static std::unique_ptr<ListView> create();

  // ---- items: the scrolled area is the list's own; everything in it goes through these ----
  /// Adds an item to the scrolled area (coordinates from its lower-left corner); returns it.
  /// A child added through a plain Node pointer lands here too.
  template <class T>
  T* addItem(std::unique_ptr<T> item, int zOrder = 0) {
    return inner_->addChild(std::move(item), zOrder);
  }
  template <class T>
  T* addItem(std::unique_ptr<T> item, int zOrder, int tag) {
    return inner_->addChild(std::move(item), zOrder, tag);
  }
  Node* getItemByTag(int tag) const { return inner_->getChildByTag(tag); }
  const std::vector<std::unique_ptr<Node>>& items() { return inner_->children(); }
  size_t itemCount() const { return inner_->childCount(); }
  /// Removes every item (freed at the end of the frame); the list itself stays usable.
  void removeAllItems() { inner_->removeAllChildren(); }

  /// The visible box. Resets the scroll to the top.
  void setContentSize(Size s) override;
  /// The scrolled area. Resets the scroll to the top (item at the top of the area visible).
  void setInnerContainerSize(Size s);
  Size innerContainerSize() const { return inner_->contentSize(); }
  /// Where the scrolled area's lower-left corner is in the box now (topEndY() at the start).
  float innerContainerY() const { return inner_->position().y; }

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

 protected:
  void addChildNode(std::unique_ptr<Node> child, int zOrder) override;

 private:
  // A list's own child is its scrolled area: the node-level tree calls are not for lists, and
  // through a plain Node pointer they act on the items.
  using Node::addChild;
  using Node::childCount;
  using Node::children;
  void removeAllChildren() override { removeAllItems(); }
  Node* getChildByTag(int tag) const override { return getItemByTag(tag); }

  bool onTouchBegan(Touch* t);
  /// Ends and cancels alike.
  void onTouchEnded(Touch* t);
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
