// The spa on stage as a child meets it: the real game booted with the generated assets, the
// recording audio and the trace, driven through the real touch path in 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/Globals.h"
#include "game/overlays/Hand_Indication.h"
#include "game/spa/Spa_View.h"
#include "support/GameHarness.h"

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
    zw::test::GameOptions o;
    o.adsOnline = adsOnline;  // off: no banner, so design points are layer points
    harness = std::make_unique<zw::test::GameHarness>(o);
    audio = harness->session->recordedAudio();
  }
  void TearDown() override { harness.reset(); }

  /// Opens the spa as the activity selection does (after the player's earlier choices were
  /// written to the globals) and waits until input is on.
  void enter(bool waitForInput = true) {
    harness->director().replaceScene(Spa_View::createScene());
    harness->frames(1);
    spa = harness->screenAs<Spa_View>();
    ASSERT_NE(spa, nullptr);
    if (waitForInput) harness->seconds(1.05);
  }

  void frames(int n) { harness->frames(n); }
  void seconds(double s) { harness->seconds(s); }
  void tap(Vec2 p) { harness->tap(p); }
  void down(Vec2 p) { harness->down(p); }
  void move(Vec2 p) { harness->move(p); }
  void up(Vec2 p) { harness->up(p); }
  void key(int code) { harness->director().eventDispatcher().keyReleased(code); }
  bool inputOn() { return harness->director().eventDispatcher().isEnabled(); }
  zw::Trace& trace() { return harness->trace(); }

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

  /// The finger that lays a held slice's centre just beside an eye point (inside its box).
  static Vec2 sliceFinger(Vec2 eye) { return eye - Vec2{0, 20} + Vec2{6, -4}; }
  /// Lays both slices on the free eyes (page 2 on show), each released and left 0.3 s to
  /// settle; the cucumber step's 3 s start with the second.
  void layBothSlices() {
    for (int i = 0; i < 2; ++i) {
      pickUp(spa->cucumberIcons[i]);
      Vec2 f = sliceFinger(spa->cucumberTargets[i]);
      move(f);
      up(f);
      seconds(0.3);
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
    return harness->trace().count("effect", "file", file);
  }
  /// The celebration burst's chime, heard 0.1 s after the burst is asked for.
  size_t chimes() const { return effects("Correct Put.mp3"); }
  /// Where the newest small burst of the spa's overlay stands (null when none was asked for).
  const zw::ParticleSystem* lastBurst() const { return SV_Indication->burstParticle; }
  size_t logs(const std::string& text) const { return harness->trace().count("log", "text", text); }
  std::vector<double> effectTimes(const std::string& file) const {
    std::vector<double> t;
    for (auto* e : harness->trace().find("effect", "file", file)) t.push_back(e->time());
    return t;
  }

  /// Set before SetUp (TearDown, set, SetUp) to play with the banner squeezing the screen.
  bool adsOnline = false;
  std::unique_ptr<zw::test::GameHarness> harness;
  zw::RecordingAudioBackend* audio = nullptr;
  Spa_View* spa = nullptr;
  Vec2 last;
};

}  // namespace spa_test
