// The makeover's and the dress-up's tests: the real game booted on the generated assets, then
// the activity's scene run at once (as the activity selection's icon would, without the fade).
// The ad network starts offline, so no banner squeezes the screen until a test goes online.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "game/core/Globals.h"
#include "game/core/ObjClass.h"
#include "support/GameHarness.h"

namespace wardrobe_test {

class WardrobeFixture : public ::testing::Test {
 protected:
  WardrobeFixture() : h(offline()) {}

  /// Builds screen S and runs it in place of the title screen; returns it once `settle` seconds
  /// have passed (by default its input is on and its first list has slid to the end).
  template <class S>
  S* enter(double settle = 3.1) {
    auto scene = S::createScene();
    S* screen = static_cast<S*>(scene->children().front().get());
    h.director().replaceScene(std::move(scene));
    h.seconds(settle);
    return screen;
  }

  /// The centre of a node, in design (GL) coordinates.
  static zw::Vec2 centreOf(const zw::Node* n) {
    zw::Size s = n->contentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  /// A tap at a design point, and one frame more.
  void tap(zw::Vec2 design) {
    h.tap(design);
    h.frames(1);
  }
  void tapNode(const zw::Node* n) { tap(centreOf(n)); }
  void wait(double seconds) { h.seconds(seconds); }
  bool inputOn() { return h.director().eventDispatcher().isEnabled(); }

  /// A banner on show makes the screens take the device as online; `rewarded` says whether a
  /// rewarded video is ready.
  void goOnline(bool rewarded) {
    ads().setOnline(true);
    ads().setAvailable("home", true);
    ads().setAvailable("rewarded", rewarded);
    ObjClass::showAd();
    h.frames(1);
  }

  zw::FakeAdNetwork& ads() { return h.session->ads(); }
  zw::FakeMessageBox& messages() { return h.session->messages(); }
  zw::Trace& trace() { return h.trace(); }

  /// Times the sound is heard (a sound asked for twice in one frame is heard once).
  size_t effects(const std::string& file) { return trace().count("effect", "file", file); }
  /// Times the game asks for it.
  size_t asked(const std::string& file) {
    return effects(file) + trace().count("effect_again", "file", file);
  }
  size_t logs(const std::string& line) { return trace().count("log", "text", line); }
  size_t praises() { return logs("Appriciation...."); }
  size_t adShows(const std::string& placement) {
    size_t n = 0;
    for (const zw::TraceEvent* e : trace().find("ad", "call", "show"))
      if (e->getStr("placement") == placement) ++n;
    return n;
  }

  zw::test::GameHarness h;

 private:
  static zw::test::GameOptions offline() {
    zw::test::GameOptions o;
    o.adsOnline = false;
    return o;
  }
};

}  // namespace wardrobe_test
