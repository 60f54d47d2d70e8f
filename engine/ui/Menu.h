// Image menu items in a menu container. The menu claims and swallows touches that begin on one
// of its enabled items, shows the item's pressed picture while held and calls the item's
// callback when the touch ends on it. A menu's position is where its items' origin is; an item
// has its anchor at the centre, so a menu with one item at (0, 0) sits where that item's centre is.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Sprite.h"

namespace zw {
struct TouchListener;
class Touch;
}  // namespace zw

namespace zw::ui {

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(Node* sender)>;

  MenuItemImage();
  /// The normal picture sets the content size; an empty pressed name means the normal one.
  static std::unique_ptr<MenuItemImage> create(const std::string& normal,
                                               const std::string& pressed, Callback cb);

  /// Shows another normal picture: the rectangle from its top-left corner with the item's current
  /// content size (the size does not change).
  void setNormalImage(const std::string& name);
  const std::string& normalImage() const { return normalName_; }
  const std::string& pressedImage() const { return pressedName_; }
  void setCallback(Callback cb) { callback_ = std::move(cb); }

  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  /// Pressed state: the pressed picture shows.
  void selected() { selected_ = true; }
  void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  /// Runs the callback with this item as sender (when enabled).
  void activate();
  /// The picture drawn now.
  const Sprite& shownPicture() const { return selected_ ? pressed_ : normal_; }

  void draw(Renderer& r, const AffineTransform& world) override;

 private:
  Sprite normal_, pressed_;
  std::string normalName_, pressedName_;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class Menu : public Node {
 public:
  Menu();
  ~Menu() override;
  /// An empty menu, or one holding `item` at (0, 0). Items are the menu's children.
  static std::unique_ptr<Menu> create();
  static std::unique_ptr<Menu> create(std::unique_ptr<MenuItemImage> item);
  MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item, int zOrder = 0);

  /// A disabled menu takes no touch; a touch held when it is disabled ends without a callback.
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  /// The item held down now, or null.
  MenuItemImage* selectedItem() const { return selected_; }

  void onEnter() override;
  void visit(Renderer& r, const AffineTransform& parentToWorld) override;

 private:
  void dropLostTouch();
  bool onTouchBegan(Touch* t);
  void onTouchMoved(Touch* t);
  void onTouchEnded(Touch* t);
  void onTouchCancelled(Touch* t);
  MenuItemImage* itemAt(Vec2 world);
  MenuItemImage* heldItem();
  void releaseSelection();

  TouchListener* listener_ = nullptr;
  MenuItemImage* selected_ = nullptr;
  bool enabled_ = true;
  bool tracking_ = false;
  int touchId_ = -1;
};

}  // namespace zw::ui
