// The makeover's and the dress-up's tests: the real screens on the generated assets, recording
// audio, the fake ad network and message box, stepped at exactly 1/60 s and touched through the
// real widgets in design coordinates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FakeServices.h"
#include "engine/services/FileUtils.h"
#include "game/app/Globals.h"
#include "game/app/ObjClass.h"
#include "support/EngineHarness.h"

namespace wardrobe_test {

class WardrobeFixture : public ::testing::Test {
 protected:
  WardrobeFixture() {
    zw::FileUtils::instance().setSearchPaths({ZW_ASSET_DIR});
    zw::resetServices();
    zw::AudioEngine::instance().reset();
    zw::AudioEngine::instance().setBackend(std::make_unique<zw::RecordingAudioBackend>());
    resetGlobalsToLaunchValues();
    heightY = 1024;  // what start-up records for a 768 x 1024 frame
    zw::seedRandom(1);
  }
  ~WardrobeFixture() override {
    h.director.reset();
    zw::resetServices();
    zw::AudioEngine::instance().reset();
    resetGlobalsToLaunchValues();
  }

  /// Builds screen S and runs it; returns it once `settle` seconds have passed (by default its
  /// input is on and its first list has slid to the end).
  template <class S>
  S* enter(double settle = 3.1) {
    auto scene = S::createScene();
    S* screen = static_cast<S*>(scene->children().front().get());
    if (h.director->runningScene())
      h.director->replaceScene(std::move(scene));
    else
      h.director->runWithScene(std::move(scene));
    h.seconds(settle);
    return screen;
  }

  /// The centre of a node, in design (GL) coordinates.
  static zw::Vec2 centreOf(const zw::Node* n) {
    zw::Size s = n->contentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  void tap(zw::Vec2 design) {
    h.tap(design);
    h.frames(1);
  }
  void tapNode(const zw::Node* n) { tap(centreOf(n)); }
  void wait(double seconds) { h.seconds(seconds); }

  /// A banner on show makes the screens take the device as online; `rewarded` says whether a
  /// rewarded video is ready.
  void goOnline(bool rewarded) {
    ads().setAvailable("home", true);
    ads().setAvailable("rewarded", rewarded);
    ObjClass::showAd();
    h.frames(1);
  }

  zw::FakeAdNetwork& ads() { return zw::defaultFakeAds(); }
  zw::FakeMessageBox& messages() { return zw::defaultFakeMessages(); }

  size_t effects(const std::string& file) const { return h.trace.count("effect", "file", file); }
  size_t logs(const std::string& line) const { return h.trace.count("log", "text", line); }
  size_t praises() const { return logs("Appriciation...."); }
  size_t adShows(const std::string& placement) const {
    size_t n = 0;
    for (const zw::TraceEvent* e : h.trace.find("ad", "call", "show"))
      if (e->getStr("placement") == placement) ++n;
    return n;
  }

  zw::test::EngineHarness h;
};

}  // namespace wardrobe_test
