// The spa on stage as a child meets it: the real screen with the generated assets, a recording
// audio backend and the trace, driven through the real touch path in 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Services.h"
#include "game/app/Globals.h"
#include "game/spa/Spa_View.h"
#include "support/EngineHarness.h"

namespace spa_test {

using zw::Vec2;

/// Where the contact area's centre sits relative to the finger, for each tool while it moves.
inline Vec2 contactOffset(int tool) {
  switch (tool) {
    case 1:
      return {0, 50};
    case 2:
    case 6:
      return {0, 80};
    case 3:
      return {-130, 30};
    case 4:
      return {-20, 60};
    case 5:
      return {-80, 60};
    case 10:
      return {-170, 30};
    case 11:
      return {-130, 10};
    case 12:
      return {-140, 20};
    default:
      return {0, 0};
  }
}

class SpaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobalsToLaunchValues();
    zw::seedRandom(1);
    zw::resetServices();
    zw::FileUtils::instance().setSearchPaths({ZW_ASSET_DIR});
    auto backend = std::make_unique<zw::RecordingAudioBackend>();
    audio = backend.get();
    zw::AudioEngine::instance().reset();
    zw::AudioEngine::instance().setBackend(std::move(backend));
    harness = std::make_unique<zw::test::EngineHarness>();
  }
  void TearDown() override {
    harness.reset();
    zw::AudioEngine::instance().reset();
  }

  /// Builds the spa and waits until input is on.
  void enter(bool waitForInput = true) {
    auto scene = Spa_View::createScene();
    ASSERT_TRUE(scene);
    spa = static_cast<Spa_View*>(scene->children().front().get());
    harness->director->runWithScene(std::move(scene));
    if (waitForInput) harness->seconds(1.05);
  }

  void frames(int n) { harness->frames(n); }
  void seconds(double s) { harness->seconds(s); }
  void tap(Vec2 p) { harness->tap(p); }
  void down(Vec2 p) { harness->down(p); }
  void move(Vec2 p) { harness->move(p); }
  void up(Vec2 p) { harness->up(p); }
  bool inputOn() const { return harness->director->eventDispatcher().isEnabled(); }

  /// The touch point that puts tool's contact centre on a layer point.
  static Vec2 fingerFor(int tool, Vec2 contactAt) { return contactAt - contactOffset(tool); }

  /// Moves the held touch from `from` to `to` in steps of at most `step` points, `perFrame`
  /// moves a frame.
  void glide(Vec2 from, Vec2 to, float step, int perFrame = 1) {
    float d = from.distance(to);
    int n = std::max(1, static_cast<int>(std::ceil(d / step)));
    for (int i = 1; i <= n; ++i) {
      float f = static_cast<float>(i) / n;
      move(from + (to - from) * f);
      if (i % perFrame == 0) frames(1);
    }
  }

  /// Presses on the icon of the page on show (its layer point) and keeps the finger down.
  void pickUp(zw::Sprite* icon) { down(icon->position()); }
  /// Inside the arrows' boxes (their anchors sit on the inner edge).
  Vec2 nextTap() const { return spa->nextArrow->position() + Vec2{30, 0}; }
  Vec2 prevTap() const { return spa->prevArrow->position() - Vec2{30, 0}; }
  /// Pages forward `n` times, waiting out the 0.8 s of input off each time.
  void pageTo(int page) {
    while (spa->currentPage < page) {
      tap(nextTap());
      seconds(0.85);
    }
  }

  /// Rubs a laid cream with the held soap (1) or brush (4) over every probe, in jumps of
  /// `step` points, until it is finished; the finger stays down.
  void rubAllProbes(int tool, Vec2 start, float step, int perFrame) {
    Vec2 at = start;
    for (int k = 0; k < 54 && spa->toolActive; ++k) {
      Vec2 next = fingerFor(tool, spa->probePositions[k]);
      glide(at, next, step, perFrame);
      at = next;
    }
    last = at;
  }

  size_t effects(const std::string& file) const {
    return harness->trace.count("effect", "file", file);
  }
  size_t logs(const std::string& text) const { return harness->trace.count("log", "text", text); }
  std::vector<double> effectTimes(const std::string& file) const {
    std::vector<double> t;
    for (auto* e : harness->trace.find("effect", "file", file)) t.push_back(e->time());
    return t;
  }

  std::unique_ptr<zw::test::EngineHarness> harness;
  zw::RecordingAudioBackend* audio = nullptr;
  Spa_View* spa = nullptr;
  Vec2 last;
};

}  // namespace spa_test
