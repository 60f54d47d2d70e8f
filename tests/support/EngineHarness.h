// A Director with a 768 x 1024 view and helpers to step time and touch the screen in design
// coordinates. Header-only so every test executable can use it.
#pragma once

#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace zw::test {

constexpr double kFrame = 1.0 / 60;

class EngineHarness {
 public:
  explicit EngineHarness(Size frame = {768, 1024}) {
    setLogToStderr(false);
    Trace::setCurrent(&trace);
    director = std::make_unique<Director>();
    director->setOpenGLView(std::make_unique<GLView>("test", frame));
    director->openGLView()->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
  }
  ~EngineHarness() {
    director.reset();
    Trace::setCurrent(nullptr);
    setLogToStderr(true);
  }

  /// Runs n frames of exactly 1/60 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) director->tick(kFrame);
  }
  /// Runs whole frames covering `seconds` (rounded to the nearest frame).
  void seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }

  void down(Vec2 design, int id = 0) { director->eventDispatcher().touchDown(id, design); }
  void move(Vec2 design, int id = 0) { director->eventDispatcher().touchMove(id, design); }
  void up(Vec2 design, int id = 0) { director->eventDispatcher().touchUp(id, design); }
  /// Down, one frame, up — as the headless script's `tap` does.
  void tap(Vec2 design, int id = 0) {
    down(design, id);
    frames(1);
    up(design, id);
  }
  void key(int code) { director->eventDispatcher().keyReleased(code); }

  /// A scene with one full-window layer of type L, run as the first scene.
  template <class L = Layer>
  L* runLayer() {
    auto scene = Scene::create();
    auto layer = std::make_unique<L>();
    layer->init();
    L* raw = scene->addChild(std::move(layer));
    director->runWithScene(std::move(scene));
    return raw;
  }

  Trace trace;
  std::unique_ptr<Director> director;
};

}  // namespace zw::test
