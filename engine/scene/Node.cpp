/*
 * Implements the scene tree: parents own their children, pass enter and exit down to them, and
 * draw them in z-order around themselves. Sorting is lazy, done when children() or visit needs it.
 * Removed nodes go to a release pool that is emptied later, so a node can be removed while its own
 * code runs. Timers and actions are handed to the Director under the node's pointer and are
 * dropped when the node is destroyed.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"

namespace zw {
namespace {
// Shared by all nodes and raised on every add or z change; it breaks ties between siblings of
// equal z-order.
unsigned gArrival = 0;

// Timers and actions run on the Director's clock. Asking for one with no Director is a
// programmer error, asserted; a release build logs it and does nothing rather than crash.
Director* directorFor(const char* what) {
  Director* d = Director::instance();
  assert(d && "timers and actions need a Director");
  if (!d) log("node: %s without a Director, ignored", what);
  return d;
}

std::vector<std::unique_ptr<Node>>& releasePool() {
  static std::vector<std::unique_ptr<Node>> pool;
  return pool;
}
}  // namespace

void releaseLater(std::unique_ptr<Node> node) {
  if (node) releasePool().push_back(std::move(node));
}

void drainReleasedNodes() {
  // Freeing may release more (a node's destructor is free to detach others).
  while (!releasePool().empty()) {
    // The batch is moved out first, so releases made by the destructors land in the emptied pool
    // and are picked up by the next round, not pushed into a vector being cleared.
    auto batch = std::move(releasePool());
    releasePool().clear();
    batch.clear();
  }
}

Node::Node() : anchor_(0, 0) {}

Node::~Node() {
  // Children go first, so their hooks still find this parent alive.
  children_.clear();
  if (Director* d = Director::instance()) d->nodeDestroyed(this);
}

void Node::addChildNode(std::unique_ptr<Node> child, int zOrder) {
  assert(child && !child->parent_);
  child->parent_ = this;
  child->zOrder_ = zOrder;
  child->arrival_ = ++gArrival;
  Node* raw = child.get();
  children_.push_back(std::move(child));
  childrenDirty_ = true;
  // Comes last, so the hook finds the child linked to its parent. Under a parent off stage, the
  // child enters later with it.
  if (running_) raw->onEnter();
}

std::unique_ptr<Node> Node::detachFromParent() {
  if (!parent_) return nullptr;
  Node* p = parent_;
  auto it = std::find_if(p->children_.begin(), p->children_.end(),
                         [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
  assert(it != p->children_.end());
  // Ownership moves to the local pointer before the slot is erased, otherwise the erase would
  // destroy this node.
  std::unique_ptr<Node> self = std::move(*it);
  p->children_.erase(it);
  // The parent link is still set here, so an exit hook can reach the parent, which no longer lists
  // this node.
  if (running_) onExit();
  parent_ = nullptr;
  return self;
}

void Node::removeFromParent() {
  releaseLater(detachFromParent());
}

void Node::removeAllChildren() {
  // The list is emptied before any hook runs, so a child added by an onExit goes into the new list
  // and is not removed by this loop.
  auto kids = std::move(children_);
  children_.clear();
  for (auto& c : kids) {
    if (c->running_) c->onExit();
    c->parent_ = nullptr;
    releaseLater(std::move(c));
  }
}

void Node::sortChildren() {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(),
                   [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
                     if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
                     return a->arrival_ < b->arrival_;
                   });
  childrenDirty_ = false;
}

const std::vector<std::unique_ptr<Node>>& Node::children() {
  sortChildren();
  return children_;
}

void Node::setLocalZOrder(int z) {
  if (z == zOrder_) return;
  zOrder_ = z;
  // A new z-order puts the node last among its equals, as a re-add would.
  arrival_ = ++gArrival;
  if (parent_) parent_->childrenDirty_ = true;
}

// Looks at direct children only and takes the first match in the current storage order, which may
// not be sorted yet.
Node* Node::getChildByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

size_t Node::subtreeSize() const {
  size_t n = 1;
  for (const auto& c : children_) n += c->subtreeSize();
  return n;
}

AffineTransform Node::nodeToParentTransform() const {
  float x = position_.x, y = position_.y;
  Vec2 ap = anchorPointInPoints();
  // Adding the pivot here cancels the shift below when there is no scaling or rotation, leaving
  // the lower-left corner at the position. With pivot (50, 50), position (0, 0) and scale 2 the
  // corner lands at 50 - 100 = -50 on both axes, so the node grows about its pivot.
  if (ignoreAnchor_) {
    x += ap.x;
    y += ap.y;
  }
  float c = 1, s = 0;
  if (rotation_ != 0) {
    // The minus sign makes positive angles turn clockwise with y pointing up.
    float rad = -rotation_ * static_cast<float>(M_PI) / 180.0f;
    c = std::cos(rad);
    s = std::sin(rad);
  }
  if (ap.x != 0 || ap.y != 0) {
    // Moves the origin back by the scaled and rotated pivot, so that the pivot itself stays where
    // x and y placed it.
    x += c * -ap.x * scaleX_ + -s * -ap.y * scaleY_;
    y += s * -ap.x * scaleX_ + c * -ap.y * scaleY_;
  }
  return {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Each ancestor multiplies from the left, so the node's own transform applies first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

// The returned pointer is owned by the action manager and dangles once the action has finished or
// been stopped.
Action* Node::runAction(std::unique_ptr<Action> action) {
  Director* d = directorFor("runAction");
  return d ? d->actionManager().add(this, std::move(action)) : nullptr;
}

void Node::stopAllActions() {
  if (Director* d = Director::instance()) d->actionManager().removeAllFor(this);
}

void Node::stopAction(Action* action) {
  if (Director* d = Director::instance()) d->actionManager().remove(action);
}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval) {
  if (Director* d = directorFor("schedule"))
    d->scheduler().schedule(this, key, std::move(fn), interval, false, 0);
}

void Node::scheduleOnce(const std::string& key, std::function<void()> fn, float delay) {
  // Runs with interval 0, once, after the delay; the wrapper drops the time argument the scheduler
  // passes.
  if (Director* d = directorFor("scheduleOnce"))
    d->scheduler().schedule(
        this, key, [fn = std::move(fn)](float) { fn(); }, 0, true, delay);
}

void Node::unschedule(const std::string& key) {
  if (Director* d = Director::instance()) d->scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
  if (Director* d = Director::instance()) d->scheduler().unscheduleAllFor(this);
}

bool Node::isScheduled(const std::string& key) const {
  Director* d = Director::instance();
  return d && d->scheduler().isScheduled(this, key);
}

void Node::onEnter() {
  // Set before the loop so that addChildNode enters a child added by a hook at once; the check
  // below then keeps the loop from entering it again.
  running_ = true;
  // Index loop: an onEnter may add children.
  for (size_t i = 0; i < children_.size(); ++i)
    if (!children_[i]->running_) children_[i]->onEnter();
}

void Node::onExit() {
  // Children leave first, while this node still counts as running.
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->running_) children_[i]->onExit();
  running_ = false;
}

// Called once for each side of zero. It walks the list directly, so a visit must not add or remove
// children of this node.
void Node::visitChildren(Renderer& r, const AffineTransform& world, bool negative) {
  for (const auto& c : children_) {
    if ((c->zOrder_ < 0) != negative) continue;
    c->visit(r, world);
  }
}

void Node::visit(Renderer& r, const AffineTransform& parentToWorld) {
  // Hiding a node skips its whole subtree.
  if (!visible_) return;
  AffineTransform world = parentToWorld * nodeToParentTransform();
  // Both passes below read children_ directly, so pending z changes have to be sorted in first.
  sortChildren();
  visitChildren(r, world, true);
  draw(r, world);
  visitChildren(r, world, false);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace zw
