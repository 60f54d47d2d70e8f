// A small activity holding one settings panel and two celebration overlays, run inside the real
// game (GameHarness), and the fixture the overlay tests share. The activity logs every contract
// call and every time it is drawn, with the frame and what was visible then.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/core/ActivityScreen.h"
#include "game/core/Globals.h"
#include "game/overlays/Hand_Indication.h"
#include "game/overlays/setting_panel.h"
#include "support/GameHarness.h"

namespace overlay_test {

struct Rgba {
  uint8_t r, g, b, a;
};
constexpr Rgba kBackground{40, 120, 200, 255};
constexpr Rgba kTool{230, 30, 30, 255};
constexpr zw::Vec2 kToolCentre{384, 400};

/// A sprite of one opaque colour covering `size` with its centre at `centre`.
inline std::unique_ptr<zw::Sprite> solid(const std::string& name, Rgba c, zw::Vec2 centre,
                                         zw::Size size) {
  std::vector<uint8_t> px;
  for (int i = 0; i < 16; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
  auto s = zw::Sprite::createWithTexture(std::make_shared<zw::Texture2D>(name, 4, 4, px));
  s->setScale(size.width / 4, size.height / 4);
  s->setPosition(centre);
  return s;
}

class TestActivity : public ActivityScreen {
 public:
  struct Event {
    std::string what;  ///< a contract operation, "drawn" or "share"
    uint64_t frame;
    float scaleY;
    bool panelVisible, toolVisible;
  };

  TestActivity() : ActivityScreen("TestActivity", {"tap button.mp3", "", ""}) {}
  static std::unique_ptr<TestActivity> create() { return makeScreen<TestActivity>(); }

  bool init() override {
    if (!GameScreen::init()) return false;
    addChild(solid("test-background", kBackground, {384, 512}, {768, 1024}), 0);
    tool = addChild(solid("test-tool", kTool, kToolCentre, {200, 200}), 10);
    panel = addChild(setting_panel::create(), 100);
    bursts[0] = addChild(Hand_Indication::create(), 100);
    bursts[1] = addChild(Hand_Indication::create(), 100);
    buildTail();
    return true;
  }

  void Scale_Full() override {
    ActivityScreen::Scale_Full();
    note("Scale_Full");
  }
  void Scale_View() override {
    ActivityScreen::Scale_View();
    note("Scale_View");
  }
  void Hide_Tool() override {
    tool->setVisible(false);
    note("Hide_Tool");
  }
  void Show_Tool() override {
    tool->setVisible(true);
    note("Show_Tool");
  }
  void visit(zw::Renderer& r, const zw::AffineTransform& parentToWorld) override {
    note("drawn");
    ActivityScreen::visit(r, parentToWorld);
  }

  void note(const std::string& what) {
    events.push_back({what, zw::Director::instance()->frameCount(), scaleY(), panel->isVisible(),
                      tool->isVisible()});
  }
  /// The logged events other than ordinary frame draws outside a share.
  std::vector<std::string> contractCalls() const {
    std::vector<std::string> out;
    for (const Event& e : events)
      if (e.what != "drawn") out.push_back(e.what);
    return out;
  }

  zw::Sprite* tool = nullptr;
  setting_panel* panel = nullptr;
  Hand_Indication* bursts[2] = {nullptr, nullptr};
  std::vector<Event> events;
};

/// Design points of the panel's places.
struct PanelPlaces {
  zw::Vec2 settings, share, level, sound;
};
constexpr PanelPlaces kColumn{{51, 968}, {51, 864}, {51, 760}, {51, 656}};
constexpr PanelPlaces kRow{{51, 968}, {145, 968}, {239, 968}, {333, 968}};

class OverlayTest : public ::testing::Test {
 protected:
  explicit OverlayTest(zw::test::GameOptions o = offline()) : game(o) {}
  static zw::test::GameOptions offline() {
    zw::test::GameOptions o;
    o.adsOnline = false;
    return o;
  }

  /// Puts the test activity on stage (directly, as the panel's level button leaves one) and
  /// returns it; its build time is the frame it arrived in.
  TestActivity* enterActivity(int level = 1) {
    isWhichLevel = level;
    game.director().replaceScene(makeScreenScene<TestActivity>());
    game.frames(1);
    activity = game.screenAs<TestActivity>();
    return activity;
  }
  setting_panel* panel() { return activity->panel; }

  /// Taps the settings button once input is on and waits until the panel is fully open.
  void openByTap(const PanelPlaces& p = kColumn) {
    game.tap(p.settings);
    game.seconds(1.1);
  }

  size_t taps() { return game.trace().count("effect", "file", "tap button.mp3"); }

  zw::test::GameHarness game;
  TestActivity* activity = nullptr;
};

}  // namespace overlay_test
