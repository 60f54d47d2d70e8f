// A push button: normal, pressed and disabled pictures, an enabled flag and one touch callback.
// It claims touches that begin inside its box and swallows them; inside a ListView a drag turns
// its touch into Canceled. Needs a Director when it goes on stage (it registers a listener then).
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

class ListView;

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Button : public Node {
 public:
  using Callback = std::function<void(Node* sender, TouchEventType type)>;

  Button();
  ~Button() override;

  /// An empty name means no such picture. The normal picture sets the content size; the anchor
  /// is the centre. A missing picture shows the texture cache's placeholder.
  static std::unique_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                        const std::string& disabled = "");
  void loadTextures(const std::string& normal, const std::string& pressed = "",
                    const std::string& disabled = "");

  /// A disabled button claims no touch and shows its disabled picture (or the normal one).
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  /// Replaces the callback. It gets Began, Moved, then Ended (released inside) or Canceled.
  void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }
  /// True while a finger holds the button inside its box.
  bool isHighlighted() const;

  const std::string& normalImage() const { return normalName_; }
  const std::string& pressedImage() const { return pressedName_; }
  const std::string& disabledImage() const { return disabledName_; }
  /// The picture drawn now (normal, pressed or disabled).
  const Sprite& shownPicture() const;

  /// True when a touch at this GL point would be taken: enabled, visible in the tree, inside the
  /// box and inside every clipping ancestor.
  bool hitTest(Vec2 world) const;

  void onEnter() override;
  void draw(Renderer& r, const AffineTransform& world) override;

 private:
  bool onTouchBegan(Touch* t);
  void onTouchMoved(Touch* t);
  void onTouchEnded(Touch* t);
  void onTouchCancelled(Touch* t);
  void fire(TouchEventType type);
  bool insideBox(Vec2 world) const;

  Sprite normal_, pressed_, disabled_;
  std::string normalName_, pressedName_, disabledName_;
  Callback callback_;
  TouchListener* listener_ = nullptr;
  ListView* list_ = nullptr;  // the list sharing the touch in progress, if any
  bool enabled_ = true;
  bool highlighted_ = false;
  bool tracking_ = false;  // a touch of ours is in progress and not yet cancelled
  int touchId_ = -1;
};

}  // namespace zw::ui
