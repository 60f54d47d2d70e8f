/*
 * Routes one finger at a time to the items of a menu. onTouchBegan claims a touch only if itemAt
 * finds an item, onTouchMoved passes the selection to whichever item is under the finger, and
 * onTouchEnded activates the held item if the finger is still on it. tracking_ stays set for the
 * whole touch, while selected_ becomes null when the finger slides off. Since selected_ can
 * outlive its item, it is used only after heldItem() has found it among the children.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/ui/WidgetDraw.h"
#include "engine/ui/WidgetTouch.h"

namespace zw::ui {

MenuItemImage::MenuItemImage() {
  setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal,
                                                     const std::string& pressed, Callback cb) {
  auto item = std::make_unique<MenuItemImage>();
  item->normalName_ = normal;
  item->pressedName_ = pressed.empty() ? normal : pressed;
  item->normal_.setTexture(item->normalName_);
  item->pressed_.setTexture(item->pressedName_);
  item->setContentSize(item->normal_.contentSize());
  item->callback_ = std::move(cb);
  return item;
}

void MenuItemImage::setNormalImage(const std::string& name) {
  normalName_ = name;
  normal_.setTexture(name);
  Size pic = normal_.contentSize();
  // The rectangle may not exceed the picture: an item of 100 by 50 given a picture of 80 by 60
  // shows 80 by 50. The pressed picture stays as it was, even if it was taken from the old normal
  // name.
  normal_.setTextureRect(
      {0, 0, std::min(pic.width, size_.width), std::min(pic.height, size_.height)});
}

void MenuItemImage::activate() {
  if (!enabled_ || !callback_) return;
  Callback cb = callback_;  // the callback may replace itself
  cb(this);
}

void MenuItemImage::draw(Renderer& r, const AffineTransform& world) {
  drawCentred(r, world, selected_ ? pressed_ : normal_, size_, opacity());
}

Menu::Menu() {
  // The position is the items' origin; scaling and turning pivot there too.
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
}

Menu::~Menu() = default;

std::unique_ptr<Menu> Menu::create() {
  return std::make_unique<Menu>();
}

std::unique_ptr<Menu> Menu::create(std::unique_ptr<MenuItemImage> item) {
  auto m = create();
  if (item) {
    item->setPosition(0, 0);
    m->addItem(std::move(item));
  }
  return m;
}

MenuItemImage* Menu::addItem(std::unique_ptr<MenuItemImage> item, int zOrder) {
  return addChild(std::move(item), zOrder);
}

void Menu::setEnabled(bool on) {
  enabled_ = on;
  // tracking_ stays set until the touch ends, so no second finger is accepted meanwhile.
  if (!on) releaseSelection();
}

MenuItemImage* Menu::heldItem() {
  // The held item may have been removed from the menu meanwhile; then it is none of ours.
  if (!selected_) return nullptr;
  // Compares addresses only, as the item behind selected_ may be gone.
  for (const auto& c : children())
    if (c.get() == selected_) return selected_;
  return nullptr;
}

void Menu::releaseSelection() {
  if (MenuItemImage* item = heldItem()) item->unselected();
  selected_ = nullptr;
}

void Menu::onEnter() {
  Node::onEnter();
  attachTouchListener(this, listener_, &Menu::onTouchBegan, &Menu::onTouchMoved,
                      &Menu::onTouchEnded, &Menu::onTouchCancelled);
}

MenuItemImage* Menu::itemAt(Vec2 world) {
  Vec2 p = convertToNodeSpace(world);
  const auto& kids = children();
  // Goes backwards so that the last child wins where boxes overlap.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(it->get());
    if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(p))
      return item;
  }
  return nullptr;
}

void Menu::dropLostTouch() {
  // While input is off no end is delivered; a touch that is no longer down is over.
  if (tracking_ && !touchIsDown(touchId_)) {
    tracking_ = false;
    releaseSelection();
  }
}

void Menu::visit(Renderer& r, const AffineTransform& parentToWorld) {
  // Done before drawing, so a lost touch stops showing as pressed in this frame even if no new
  // touch arrives.
  dropLostTouch();
  Node::visit(r, parentToWorld);
}

bool Menu::onTouchBegan(Touch* t) {
  // A new touch with the id we track means ours ended unseen.
  if (tracking_ && t->id() == touchId_) {
    tracking_ = false;
    releaseSelection();
  }
  // Must come before the tracking_ test, or a lost touch would make the menu refuse the new one.
  dropLostTouch();
  if (tracking_ || !enabled_ || !isVisibleInTree()) return false;  // one finger at a time
  MenuItemImage* item = itemAt(t->location());
  if (!item) return false;
  tracking_ = true;
  touchId_ = t->id();
  selected_ = item;
  item->selected();
  return true;
}

void Menu::onTouchMoved(Touch* t) {
  if (!tracking_ || !enabled_) return;
  MenuItemImage* item = itemAt(t->location());
  if (item == heldItem()) return;
  releaseSelection();
  selected_ = item;
  if (item) item->selected();
}

void Menu::onTouchEnded(Touch* t) {
  if (!tracking_) return;
  tracking_ = false;
  MenuItemImage* held = heldItem();
  releaseSelection();
  // The callback runs last, with tracking and selection already cleared, so it finds the menu at
  // rest and may change it.
  if (held && enabled_ && isVisibleInTree() && itemAt(t->location()) == held) held->activate();
}

void Menu::onTouchCancelled(Touch*) {
  tracking_ = false;
  releaseSelection();
}

}  // namespace zw::ui
