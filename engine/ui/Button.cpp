/*
 * Turns touches into Began, Moved, Ended and Canceled callbacks and picks the picture to draw.
 * onEnter() attaches the touch handlers; a press starts tracking, and tracking stops at the
 * release, at a cancel or when an enclosing list starts to drag. The list hears of the touch
 * before the callback does. Handlers update the button's state first and fire last, so the
 * callback sees the new state.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ListView.h"
#include "engine/ui/WidgetDraw.h"
#include "engine/ui/WidgetTouch.h"

namespace zw::ui {
namespace {
// An empty name clears the texture, and shownPicture() takes a missing texture as the sign to fall
// back to the normal picture.
void loadPicture(Sprite& s, const std::string& name) {
  if (name.empty())
    s.setTexture(TexturePtr());
  else
    s.setTexture(name);
}

// Finds the nearest list only; with nested lists the outer one is not told of the touch, though
// insideBox() checks the windows of both.
ListView* enclosingList(const Node* n) {
  for (Node* p = n->parent(); p; p = p->parent())
    if (auto* list = dynamic_cast<ListView*>(p)) return list;
  return nullptr;
}
}  // namespace

Button::Button() {
  setAnchorPoint({0.5f, 0.5f});
}

Button::~Button() = default;

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
  auto b = std::make_unique<Button>();
  b->loadTextures(normal, pressed, disabled);
  return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  normalName_ = normal;
  pressedName_ = pressed;
  disabledName_ = disabled;
  loadPicture(normal_, normal);
  loadPicture(pressed_, pressed);
  loadPicture(disabled_, disabled);
  // The normal picture alone sets the size, and so the touch area; the other two do not change it.
  setContentSize(normal_.contentSize());
}

void Button::setEnabled(bool on) {
  enabled_ = on;
  // Tracking goes on, so a press under way still gets its closing event: Canceled if the button is
  // still disabled at the release.
  if (!on) highlighted_ = false;
}

bool Button::isHighlighted() const {
  // A press whose end was never delivered (input switched off) does not stay pressed.
  return highlighted_ && touchIsDown(touchId_);
}

const Sprite& Button::shownPicture() const {
  if (!enabled_ && disabled_.texture()) return disabled_;
  if (isHighlighted() && pressed_.texture()) return pressed_;
  return normal_;
}

bool Button::insideBox(Vec2 world) const {
  Vec2 p = convertToNodeSpace(world);
  if (!Rect(0, 0, size_.width, size_.height).containsPoint(p)) return false;
  // A button scrolled out of its list's window cannot be touched.
  for (Node* n = parent(); n; n = n->parent())
    if (auto* list = dynamic_cast<ListView*>(n))
      if (!list->boxContains(world)) return false;
  return true;
}

bool Button::hitTest(Vec2 world) const {
  return enabled_ && isVisibleInTree() && insideBox(world);
}

void Button::onEnter() {
  Node::onEnter();
  attachTouchListener(this, listener_, &Button::onTouchBegan, &Button::onTouchMoved,
                      &Button::onTouchEnded, &Button::onTouchCancelled);
}

void Button::fire(TouchEventType type) {
  if (callback_) {
    // Copy: the callback may replace itself.
    Callback cb = callback_;
    cb(this, type);
  }
}

bool Button::onTouchBegan(Touch* t) {
  if (!hitTest(t->location())) return false;
  tracking_ = true;
  touchId_ = t->id();
  highlighted_ = true;
  list_ = enclosingList(this);
  // A list with touch switched off is forgotten for this press, so it hears nothing of the moves
  // or the end either.
  if (list_ && !list_->isTouchEnabled()) list_ = nullptr;
  if (list_) list_->childTouchBegan(t);
  fire(TouchEventType::Began);
  return true;
}

void Button::onTouchMoved(Touch* t) {
  // Asked before the tracking test, because the list still needs the moves after it has taken the
  // touch over.
  bool dragging = list_ && list_->childTouchMoved(t);
  if (!tracking_) return;
  if (dragging) {
    // The list has taken the touch over: this press will never end as a tap.
    tracking_ = false;
    highlighted_ = false;
    fire(TouchEventType::Canceled);
    return;
  }
  // Sliding off the button only removes the highlight; tracking goes on, so sliding back and
  // releasing still ends as a tap.
  highlighted_ = enabled_ && insideBox(t->location());
  fire(TouchEventType::Moved);
}

void Button::onTouchEnded(Touch* t) {
  if (list_) list_->childTouchEnded(t);
  list_ = nullptr;
  // After a drag Canceled has already been sent, so the release adds no second closing event.
  if (!tracking_) return;
  tracking_ = false;
  highlighted_ = false;
  fire(enabled_ && insideBox(t->location()) ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Button::onTouchCancelled(Touch* t) {
  if (list_) list_->childTouchEnded(t);
  list_ = nullptr;
  if (!tracking_) return;
  tracking_ = false;
  highlighted_ = false;
  fire(TouchEventType::Canceled);
}

void Button::draw(Renderer& r, const AffineTransform& world) {
  // The cast only undoes the const that shownPicture() adds; the sprites are plain members of this
  // button.
  drawCentred(r, world, const_cast<Sprite&>(shownPicture()), size_, opacity());
}

}  // namespace zw::ui
