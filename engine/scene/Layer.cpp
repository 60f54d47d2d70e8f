/*
 * Sets up layers and scenes as window-sized nodes placed by their lower-left corner, and connects
 * a layer to released keys through one listener held by the Director's dispatcher.
 */
#include "engine/scene/Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace zw {

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
}

Layer::~Layer() {
  // The listener's callback captures this layer, so it must go before the layer does.
  setKeyboardEnabled(false);
}

std::unique_ptr<Layer> Layer::create() {
  auto l = std::make_unique<Layer>();
  if (!l->init()) return nullptr;
  return l;
}

bool Layer::init() {
  Director* d = Director::instance();
  if (!d) return false;
  setContentSize(d->winSize());
  return true;
}

void Layer::setKeyboardEnabled(bool on) {
  Director* d = Director::instance();
  if (!d) {
    // The dispatcher is part of the Director, so without one there is only the pointer to forget.
    keyListener_ = nullptr;
    return;
  }
  if (on && !keyListener_) {
    auto l = std::make_unique<KeyListener>();
    l->onReleased = [this](int code) { onKeyReleased(code); };
    // The dispatcher takes ownership; the layer keeps a plain pointer to remove it by.
    keyListener_ = d->eventDispatcher().addKeyListener(this, std::move(l));
  } else if (!on && keyListener_) {
    d->eventDispatcher().removeListener(keyListener_);
    keyListener_ = nullptr;
  }
}

void Layer::onKeyReleased(int) {}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  if (Director* d = Director::instance()) setContentSize(d->winSize());
}

std::unique_ptr<Scene> Scene::create() {
  return std::make_unique<Scene>();
}

}  // namespace zw
