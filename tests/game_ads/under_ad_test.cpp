// Under a full-window ad the game is as a phone leaves it under the ad SDK's own window: its
// frames stop (no game time passes), the touches it held are cancelled when the ad comes up, and
// whatever it had started completes only after the close. Reproduced from long monkey runs: the
// settings panel's level button waits out its 0.2 s press pulse before leaving, and a locked item
// tapped inside it brought up the rewarded video, under which the game left for the activity
// list (and that screen's interstitial then replaced the video).
#include <gtest/gtest.h>

#include "engine/ui/Menu.h"
#include "game/dressup/DressUp_View.h"
#include "game/overlays/setting_panel.h"
#include "game_faults/FaultGame.h"
#include "platform/common/AdOverlay.h"

namespace ads_test {
namespace {

using faults_test::FaultGame;
using faults_test::FaultOptions;

// A locked thumbnail of the dress-up's first list, once it has slid in (design point).
constexpr zw::Vec2 kLockedItem{692, 307};

class UnderAnAd : public ::testing::Test {
 protected:
  UnderAnAd() : g(options()) {}
  static FaultOptions options() {
    FaultOptions o;
    o.adsOnline = true;
    o.adOverlay = true;
    o.interstitialCap = 0;  // the activity list's interstitial shows every visit
    return o;
  }
  zw::AdOverlay& ad() { return *g.session->adOverlay(); }
  void closeAd() {
    for (int i = 0; i < 300 && !ad().isCloseButtonShown(); ++i) g.frames(1);
    zw::Rect c = ad().closeButtonRect();
    g.tap({c.midX(), c.midY()});
    g.frames(1);
  }
  /// Into the dress-up with its settings panel open and awake.
  bool toDressUpPanelOpen() {
    if (!g.toLevels() || !ad().isBlocking()) return false;
    closeAd();
    Level_Screen* levels = g.screenAs<Level_Screen>();
    while (isWhichLevel != 3) {
      g.tapNode(levels->nextArrow);
      g.seconds(1.1);
    }
    g.tapNode(levels->iconSprites[isWhichLevel]);
    if (!g.arrive("DressUp_View")) return false;
    g.seconds(3.1);  // the first list slides to its end
    g.tapNode(DressUpSetting->settingMenu);
    g.seconds(1.1);
    return DressUpSetting->isOpen;
  }
  /// What may not move while an ad is up: the screen, game time and the trace's game events.
  struct Still {
    std::string screen;
    double gameTime;
    size_t scenes, effects;
  };
  Still still() {
    return {g.screen(), g.director().totalTime(), g.trace().count("scene"),
            g.trace().count("effect")};
  }
  void expectStill(const Still& s) {
    EXPECT_EQ(g.screen(), s.screen);
    EXPECT_EQ(g.director().totalTime(), s.gameTime) << "game time passed under the ad";
    EXPECT_EQ(g.trace().count("scene"), s.scenes);
    EXPECT_EQ(g.trace().count("effect"), s.effects);
  }
  /// Index in the trace of the first event of `kind` with call `call` after index `from`.
  size_t indexOf(const std::string& kind, const std::string& call, size_t from = 0) {
    const auto& ev = g.trace().events();
    for (size_t i = from; i < ev.size(); ++i)
      if (ev[i].kind() == kind && (call.empty() || ev[i].getStr("call") == call)) return i;
    return ev.size();
  }

  FaultGame g;
};

TEST_F(UnderAnAd, APressPulseCutByAnAdCompletesAfterTheClose) {
  ASSERT_TRUE(toDressUpPanelOpen());
  g.tapNode(DressUpSetting->levelMenu);
  g.tap(kLockedItem);
  ASSERT_TRUE(ad().isBlocking()) << "the locked item brought up no ad";
  ASSERT_EQ(ad().fullScreenPlacement(), "rewarded");
  const Still s = still();
  const float pulse = DressUpSetting->levelItem->scaleX();
  g.seconds(2.0);  // ten times the pulse
  expectStill(s);
  ASSERT_EQ(g.screen(), "DressUp_View");
  EXPECT_EQ(DressUpSetting->levelItem->scaleX(), pulse) << "the pulse ran under the ad";
  EXPECT_EQ(ad().fullScreenPlacement(), "rewarded") << "another ad replaced the video";
  EXPECT_EQ(g.trace().count("ad", "call", "overlay"), 2u);

  // After the close the level button does what it was pressed for, and the activity list's
  // interstitial comes then, on its own.
  const size_t closed = g.trace().events().size();
  closeAd();
  EXPECT_TRUE(g.arrive("Level_Screen"));
  EXPECT_LT(indexOf("ad", "close", closed), indexOf("scene", "", closed));
  EXPECT_TRUE(ad().isBlocking());
  EXPECT_EQ(ad().fullScreenPlacement(), "gameover");
  EXPECT_EQ(g.trace().count("ad", "call", "refused"), 0u);
}

TEST_F(UnderAnAd, AFingerRestingOnTheGameIsCancelledWhenAnAdComesUp) {
  ASSERT_TRUE(toDressUpPanelOpen());
  const zw::Vec2 level = FaultGame::onScreen(DressUpSetting->levelMenu);
  g.down(level, 0);
  g.frames(1);
  ASSERT_TRUE(DressUpSetting->levelItem->isSelected());
  // A second finger taps a locked item while the first rests on the level button.
  g.down(kLockedItem, 1);
  g.frames(1);
  g.up(kLockedItem, 1);
  ASSERT_TRUE(ad().isBlocking());
  const Still s = still();
  g.frames(1);
  EXPECT_FALSE(DressUpSetting->levelItem->isSelected()) << "the held button stays pressed";
  g.frames(9);
  g.up(level, 0);  // the first finger lifts under the video
  g.seconds(1.0);
  expectStill(s);
  closeAd();
  g.seconds(2.0);
  EXPECT_EQ(g.screen(), "DressUp_View") << "a finger lifted under the ad pressed a game button";
}

}  // namespace
}  // namespace ads_test
