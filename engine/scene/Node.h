// The scene-graph node. A parent owns its children; removal and destruction are deferred to the
// end of the frame, so a node is never freed inside one of its own callbacks. Destroying a node
// drops its actions, timers and listeners.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace zw {

class Action;
class Renderer;

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

  // ---- tree ----
  /// Takes ownership; returns the child as a non-owning pointer of its own type.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
    T* raw = child.get();
    addChildNode(std::unique_ptr<Node>(std::move(child)), zOrder);
    return raw;
  }
  template <class T>
  T* addChild(std::unique_ptr<T> child, int zOrder, int tag) {
    T* raw = addChild(std::move(child), zOrder);
    raw->setTag(tag);
    return raw;
  }
  /// Detaches from the parent; the node is freed at the end of the frame.
  void removeFromParent();
  /// Detaches every child; they are freed at the end of the frame.
  virtual void removeAllChildren();
  /// Detaches and hands the node back to the caller (it leaves the stage if it was on it).
  std::unique_ptr<Node> detachFromParent();
  Node* parent() const { return parent_; }
  /// Children in drawing order (z-order, then order of arrival).
  const std::vector<std::unique_ptr<Node>>& children();
  size_t childCount() const { return children_.size(); }
  virtual Node* getChildByTag(int tag) const;
  /// This node and all below it.
  size_t subtreeSize() const;

  // ---- geometry ----
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 position() const { return position_; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 anchorPoint() const { return anchor_; }
  Vec2 anchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  virtual void setContentSize(Size s) { size_ = s; }
  Size contentSize() const { return size_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  /// Degrees, clockwise.
  void setRotation(float deg) { rotation_ = deg; }
  float rotation() const { return rotation_; }
  /// When true (layers, scenes) the position is the lower-left corner and the anchor point only
  /// the pivot of scaling and rotation.
  void setIgnoreAnchorPointForPosition(bool v) { ignoreAnchor_ = v; }
  bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }

  void setLocalZOrder(int z);
  int localZOrder() const { return zOrder_; }
  void setTag(int t) { tag_ = t; }
  int tag() const { return tag_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& name() const { return name_; }
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  /// 0-255; not inherited by children.
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t opacity() const { return opacity_; }

  AffineTransform nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  /// Axis-aligned box of the content in the parent's coordinates.
  Rect boundingBox() const;
  /// True when this node and every ancestor is visible.
  bool isVisibleInTree() const;

  // ---- actions ----
  /// Starts an action on this node (it runs while the node is on stage); returns it, non-owning.
  /// Actions and timers need a Director: without one, this and schedule/scheduleOnce assert
  /// (a release build ignores the call; runAction returns null).
  Action* runAction(std::unique_ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  int runningActionCount() const { return actionCount_; }

  // ---- timers (keyed by name, one timer a key) ----
  /// Calls fn every frame (interval 0) or every `interval` seconds while on stage.
  void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0);
  /// Calls fn once, `delay` seconds from now; never in the frame that scheduled it.
  void scheduleOnce(const std::string& key, std::function<void()> fn, float delay);
  void unschedule(const std::string& key);
  void unscheduleAll();
  bool isScheduled(const std::string& key) const;

  // ---- stage ----
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();

  // ---- drawing ----
  /// Draws this node and its children under `parentToWorld`.
  virtual void visit(Renderer& r, const AffineTransform& parentToWorld);
  /// Draws this node's own content under its world transform.
  virtual void draw(Renderer& r, const AffineTransform& world);

 protected:
  /// Where addChild puts a child (a list puts it among its items).
  virtual void addChildNode(std::unique_ptr<Node> child, int zOrder);
  void visitChildren(Renderer& r, const AffineTransform& world, bool negative);
  Vec2 position_;
  Vec2 anchor_;
  Size size_;

 private:
  friend class ActionManager;
  void sortChildren();

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  int zOrder_ = 0;
  unsigned arrival_ = 0;
  int tag_ = -1;
  std::string name_;
  uint8_t opacity_ = 255;
  bool visible_ = true;
  bool running_ = false;
  bool ignoreAnchor_ = false;
  bool childrenDirty_ = false;
  int actionCount_ = 0;
};

/// Holds nodes removed during a frame until the frame is over.
void releaseLater(std::unique_ptr<Node> node);
/// Frees what was released (the Director calls this at the end of each frame).
void drainReleasedNodes();

}  // namespace zw
