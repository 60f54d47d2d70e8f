/*
 * Scrolls by moving one inner node up and down behind a clipped box; the node's y is the scroll
 * position, from topEndY() to bottomEndY(). Touches come from the list's own listener or from a
 * button's childTouch calls, and both paths meet in beginTracking, trackMove and endTracking. A
 * drag moves the node at once. The rest happens in update(), which takes one branch per tick in
 * this order: auto-scroll, sampling the finger's speed, inertia, spring-back.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/WidgetTouch.h"

namespace zw::ui {
namespace {
constexpr const char* kTimerKey = "ListView.scroll";
constexpr double kTimeEpsilon = 1e-6;  // absorbs the rounding of summed 1/60 s steps
constexpr float kFriction = 3;         // inertia decay per second, inside the ends
constexpr float kOverDamping = 20;     // inertia decay per second, past an end
constexpr float kSpring = 12;          // spring-back rate per second
constexpr float kMinSpeed = 5;         // below this (units/s) inertia stops
constexpr float kSnap = 0.5f;          // a spring-back this close lands on the end
constexpr float kDragResistance = 0.5f;
constexpr float kMaxOverscroll = 0.5f;  // of the box height
constexpr float kBarWidth = 4, kBarMargin = 2;
}  // namespace

// The base version is called by name because the list's own override adds to inner_, which would
// make the node its own child.
ListView::ListView() {
  auto inner = Node::create();
  inner_ = inner.get();
  Node::addChildNode(std::move(inner), 0);
}

void ListView::addChildNode(std::unique_ptr<Node> child, int zOrder) {
  inner_->addChild(std::move(child), zOrder);
}

ListView::~ListView() = default;

std::unique_ptr<ListView> ListView::create() {
  return std::make_unique<ListView>();
}

// The jump must follow the new size, which topEndY() reads. It also stops an auto-scroll whose
// target came from the old size.
void ListView::setContentSize(Size s) {
  Node::setContentSize(s);
  jumpToTop();
}

void ListView::setInnerContainerSize(Size s) {
  inner_->setContentSize(s);
  jumpToTop();
}

// A box 400 high over an area of 1000 gives -600 here and 0 from bottomEndY(); an area of 300
// gives 100 from both.
float ListView::topEndY() const {
  return size_.height - inner_->contentSize().height;
}

float ListView::bottomEndY() const {
  // An area shorter than the box stays at the top: it cannot scroll.
  return std::max(topEndY(), 0.0f);
}

// A drag cut short here keeps its velocity_, so the area still glides to rest.
void ListView::setTouchEnabled(bool on) {
  touchEnabled_ = on;
  if (!on) endTracking();
}

void ListView::jumpToTop() {
  autoScrolling_ = false;
  velocity_ = 0;
  inner_->setPosition(0, topEndY());
}

void ListView::jumpToBottom() {
  autoScrolling_ = false;
  velocity_ = 0;
  inner_->setPosition(0, bottomEndY());
}

void ListView::scrollToBottom(float seconds, bool attenuated) {
  startAutoScroll(bottomEndY(), seconds, attenuated);
}

void ListView::scrollToTop(float seconds, bool attenuated) {
  startAutoScroll(topEndY(), seconds, attenuated);
}

void ListView::startAutoScroll(float target, float seconds, bool attenuated) {
  velocity_ = 0;
  // Written this way round so that NaN jumps at once too, which keeps autoDuration_ above zero for
  // the division in update().
  if (!(seconds > 0)) {
    autoScrolling_ = false;
    inner_->setPositionY(target);
    return;
  }
  autoScrolling_ = true;
  autoFrom_ = inner_->position().y;
  autoTo_ = target;
  autoElapsed_ = 0;
  autoDuration_ = seconds;
  autoAttenuated_ = attenuated;
}

bool ListView::isScrolling() const {
  float y = inner_->position().y;
  return dragging_ || autoScrolling_ || velocity_ != 0 || y < topEndY() || y > bottomEndY();
}

bool ListView::boxContains(Vec2 world) const {
  Vec2 p = convertToNodeSpace(world);
  if (!Rect(0, 0, size_.width, size_.height).containsPoint(p)) return false;
  // An outer list may clip away a point that lies in this box.
  for (Node* n = parent(); n; n = n->parent())
    if (auto* list = dynamic_cast<ListView*>(n))
      if (!list->boxContains(world)) return false;
  return true;
}

void ListView::onEnter() {
  Node::onEnter();
  if (!Director::instance()) return;
  schedule(kTimerKey, [this](float dt) { update(dt); });
  // Asked only for touches that no button of the list took: the gaps between items.
  attachTouchListener(this, listener_, &ListView::onTouchBegan, &ListView::trackMove,
                      &ListView::onTouchEnded, &ListView::onTouchEnded);
}

void ListView::onTouchEnded(Touch* t) {
  if (t->id() == touchId_) endTracking();
}

// Runs only when a touch begins, so a begin with the tracked id also means the earlier touch is
// over.
bool ListView::busyWithAnotherTouch(Touch* t) {
  if (!tracking_) return false;
  if (t->id() != touchId_ && touchIsDown(touchId_)) return true;
  endTracking();  // its end was never delivered (input was off): it is over
  return false;
}

bool ListView::onTouchBegan(Touch* t) {
  if (!touchEnabled_ || !isVisibleInTree() || !boxContains(t->location()) ||
      busyWithAnotherTouch(t))
    return false;
  beginTracking(t);
  return true;
}

void ListView::childTouchBegan(Touch* t) {
  if (!touchEnabled_ || busyWithAnotherTouch(t)) return;
  beginTracking(t);
}

bool ListView::childTouchMoved(Touch* t) {
  trackMove(t);
  return tracking_ && dragging_ && t->id() == touchId_;
}

void ListView::childTouchEnded(Touch* t) {
  if (t->id() == touchId_) endTracking();
}

void ListView::beginTracking(Touch* t) {
  tracking_ = true;
  dragging_ = false;
  touchId_ = t->id();
  velocity_ = 0;  // a finger on the list stops its glide
  moveSinceFrame_ = 0;
}

float ListView::localDy(Touch* t) const {
  return convertToNodeSpace(t->location()).y - convertToNodeSpace(t->previousLocation()).y;
}

void ListView::trackMove(Touch* t) {
  if (!tracking_ || t->id() != touchId_ || !touchEnabled_) return;
  if (!dragging_) {
    // Travel in any direction counts, and exactly 10 is not yet a drag. The move that crosses the
    // threshold scrolls by its own step only, so the area does not leap by the distance already
    // covered.
    if (t->location().distance(t->startLocation()) <= kDragThreshold) return;
    dragging_ = true;
    // Auto-scroll stops here and not at touch down, so a tap leaves it running.
    autoScrolling_ = false;
  }
  float dy = localDy(t);
  float y = inner_->position().y;
  float top = topEndY(), bottom = bottomEndY();
  if (bounce_) {
    // Resistance depends on where the area was before the step: from a bottom end at 0, a step of
    // 20 moves it 20 and the next one only 10. dy is then cut to the real travel, so the speed
    // sampled later matches what moved.
    if (y < top || y > bottom) dy *= kDragResistance;
    float limit = size_.height * kMaxOverscroll;
    float ny = std::clamp(y + dy, top - limit, bottom + limit);
    dy = ny - y;
  } else {
    dy = std::clamp(y + dy, top, bottom) - y;
  }
  inner_->setPositionY(y + dy);
  moveSinceFrame_ += dy;
}

void ListView::endTracking() {
  if (!tracking_) return;
  tracking_ = false;
  // After a drag velocity_ stays for update() to use as inertia.
  if (!dragging_) velocity_ = 0;
  dragging_ = false;
  touchId_ = -1;
  moveSinceFrame_ = 0;
}

void ListView::update(float dt) {
  if (dt <= 0) return;
  float y = inner_->position().y;
  const float top = topEndY(), bottom = bottomEndY();

  if (autoScrolling_) {
    autoElapsed_ += dt;
    if (autoElapsed_ + kTimeEpsilon >= autoDuration_) {
      autoScrolling_ = false;
      inner_->setPositionY(autoTo_);
      return;
    }
    double p = autoElapsed_ / autoDuration_;
    // Halfway through the time this gives 1 - 0.125 = 0.875 of the way.
    if (autoAttenuated_) p = 1 - std::pow(1 - p, 3);  // fast start, gentle arrival
    inner_->setPositionY(autoFrom_ + static_cast<float>((autoTo_ - autoFrom_) * p));
    return;
  }

  // A touch that ended unseen would otherwise hold back inertia and spring-back.
  if (tracking_ && !touchIsDown(touchId_)) endTracking();
  if (tracking_) {
    // Ten units in 1/60 s is 600 per second: from rest velocity_ becomes 360, then 504 after a
    // second such tick.
    if (dragging_) {
      // Smoothed finger speed; it decays to nothing when the finger rests.
      velocity_ = 0.6f * (moveSinceFrame_ / dt) + 0.4f * velocity_;
      moveSinceFrame_ = 0;
    }
    return;
  }

  if (velocity_ != 0) {
    y += velocity_ * dt;
    bool past = y < top || y > bottom;
    // Without bounce the end is a hard stop. With it the area coasts up to half a box further, but
    // at 60 ticks per second keeps about 0.72 of its speed per tick there, against 0.95 inside.
    if (past && !bounce_) {
      y = std::clamp(y, top, bottom);
      velocity_ = 0;
    } else {
      if (past) {
        float limit = size_.height * kMaxOverscroll;
        y = std::clamp(y, top - limit, bottom + limit);
      }
      velocity_ *= std::exp(-(past ? kOverDamping : kFriction) * dt);
      if (std::fabs(velocity_) < kMinSpeed) velocity_ = 0;
    }
    inner_->setPositionY(y);
    return;
  }

  // Reached only once inertia has died. In 1/60 s an offset of 100 shrinks to about 82; the final
  // snap puts y exactly on the end, which isScrolling() needs to turn false.
  if (y < top || y > bottom) {
    float end = std::clamp(y, top, bottom);
    y = end + (y - end) * std::exp(-kSpring * dt);
    if (std::fabs(y - end) < kSnap) y = end;
    inner_->setPositionY(y);
  }
}

void ListView::visit(Renderer& r, const AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  AffineTransform world = parentToWorld * nodeToParentTransform();
  r.pushScissor(world.applyToRect({0, 0, size_.width, size_.height}));
  Node::visit(r, parentToWorld);
  drawScrollBar(r, world);
  r.popScissor();
}

void ListView::drawScrollBar(Renderer& r, const AffineTransform& world) {
  const float h = size_.height, innerH = inner_->contentSize().height;
  if (scrollBarOpacity_ == 0 || innerH <= h || h <= 0) return;
  // For a box of 400 and an area of 1000 the bar is 160 high, from 240 to 400 at the top end and 0
  // to 160 at the bottom. Clamping f keeps it in the box during overscroll.
  float barH = std::max(h * h / innerH, 8.0f);
  float range = bottomEndY() - topEndY();
  float f = range > 0 ? std::clamp((inner_->position().y - topEndY()) / range, 0.0f, 1.0f) : 0;
  float x0 = size_.width - kBarMargin - kBarWidth, x1 = size_.width - kBarMargin;
  float y1 = h - f * (h - barH), y0 = y1 - barH;
  uint8_t o = scrollBarOpacity_;
  // Premultiplied blending wants colour already scaled by alpha: opacity 100 gives grey 50.
  auto grey = static_cast<uint8_t>(128 * o / 255);
  Color4B c{grey, grey, grey, o};
  auto vert = [&](float x, float y, float u, float v) {
    Vec2 p = world.apply({x, y});
    return Vertex{p.x, p.y, u, v, c};
  };
  Quad q{vert(x0, y0, 0, 1), vert(x1, y0, 1, 1), vert(x0, y1, 0, 0), vert(x1, y1, 1, 0)};
  r.drawQuad(whiteTexture(), BlendFunc::premultiplied(), q);
}

}  // namespace zw::ui
