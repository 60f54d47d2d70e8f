// A full-window container. Its position is its lower-left corner; its anchor point is only the
// pivot of scaling and rotation. Layers receive keys when their keyboard handling is on.
#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace zw {

struct KeyListener;

class Layer : public Node {
 public:
  Layer();
  ~Layer() override;
  static std::unique_ptr<Layer> create();
  /// Sizes the layer to the window; false only when that is impossible (no Director).
  virtual bool init();

  /// Switches delivery of released keys to onKeyReleased on or off.
  void setKeyboardEnabled(bool on);
  bool isKeyboardEnabled() const { return keyListener_ != nullptr; }
  virtual void onKeyReleased(int keyCode);

 private:
  KeyListener* keyListener_ = nullptr;
};

/// A scene: the root of what is on stage.
class Scene : public Node {
 public:
  Scene();
  static std::unique_ptr<Scene> create();
};

}  // namespace zw
