// The simulated ads as a child meets them in the players: the real game with the full-window
// overlay on and the network simulated (nothing scripted): the back key belongs to an ad while
// it is up, locked items go through the rewarded video, interstitials come at most once a
// minute of play, every ad says it is one, and the close button is big enough for a finger.
#include <gtest/gtest.h>

#include "engine/services/FakeAdNetwork.h"
#include "game/core/ObjClass.h"
#include "game/makeover/MackOver_View.h"
#include "game_faults/FaultGame.h"
#include "platform/common/AdOverlay.h"
#include "platform/headless/HeadlessGL.h"

namespace ads_test {
namespace {

using faults_test::FaultGame;
using faults_test::FaultOptions;

FaultOptions playerOptions(double cap = 60) {
  FaultOptions o;
  o.adsOnline = true;
  o.adOverlay = true;
  o.interstitialCap = cap;
  return o;
}

class Ads : public ::testing::Test {
 protected:
  explicit Ads(double cap = 60) : g(playerOptions(cap)) {}

  zw::AdOverlay& ad() { return *g.session->adOverlay(); }
  size_t hostCalls(const std::string& method) {
    size_t n = 0;
    for (const auto& c : g.session->host().calls()) n += c.name == method;
    return n;
  }
  size_t traced(const std::string& call, const std::string& placement) {
    size_t n = 0;
    for (const zw::TraceEvent* e : g.trace().find("ad", "call", call))
      n += e->getStr("placement") == placement;
    return n;
  }
  void tapClose() {
    zw::Rect c = ad().closeButtonRect();
    g.tap({c.midX(), c.midY()});
    g.frames(1);
  }
  /// Until the ad's close button shows (at most 5 s).
  void waitForClose() {
    for (int i = 0; i < 300 && !ad().isCloseButtonShown(); ++i) g.frames(1);
  }
  /// From the launch into the makeover, closing the activity selection's interstitial.
  bool toMakeover() {
    if (!g.toLevels() || !ad().isBlocking()) return false;
    waitForClose();
    tapClose();
    g.seconds(1.1);  // the screen's first second stood still under the ad
    Level_Screen* levels = g.screenAs<Level_Screen>();
    g.tapNode(levels->nextArrow);
    g.seconds(1.1);
    g.tapNode(levels->iconSprites[isWhichLevel]);
    if (!g.arrive("MackOver_View")) return false;
    g.seconds(3.0);  // the first list slides to its end
    return true;
  }

  FaultGame g;
};

TEST_F(Ads, TheBackKeyIsTheAdsWhileItIsUpAndClosesItOnceItCan) {
  ASSERT_TRUE(g.toLevels());
  ASSERT_TRUE(ad().isBlocking());
  const size_t scenes = g.trace().count("scene");
  // Swallowed while the countdown runs, though the screen's own back key is armed meanwhile.
  int pressed = 0;
  while (!ad().isCloseButtonShown() && pressed < 20) {
    g.back();
    ++pressed;
    g.seconds(0.4);
    EXPECT_TRUE(ad().isBlocking());
  }
  EXPECT_GE(pressed, 4);
  g.back();
  g.frames(1);
  EXPECT_FALSE(ad().isBlocking());
  ASSERT_EQ(g.trace().find("ad", "call", "close").size(), 1u);
  EXPECT_EQ(g.trace().find("ad", "call", "close")[0]->getStr("by"), "back");
  g.seconds(2.0);
  EXPECT_EQ(g.screen(), "Level_Screen");
  EXPECT_EQ(g.trace().count("scene"), scenes) << "the game under the ad moved";

  // With the ad gone the back key is the game's again.
  g.back();
  EXPECT_TRUE(g.arrive("Character_Selection"));
}

TEST_F(Ads, NoExitPromptOpensOnTopOfAnAd) {
  ASSERT_TRUE(g.arrive("Main_Screen"));
  g.seconds(2.0);  // the title takes the back key
  g.session->ads().deliver("gameover");
  ObjClass::admobFullAd();
  ASSERT_TRUE(ad().isBlocking());
  for (int i = 0; i < 4; ++i) {
    g.back();
    g.seconds(0.5);
  }
  EXPECT_EQ(hostCalls("popup1"), 0u);
  waitForClose();
  g.back();  // closes the ad
  g.frames(1);
  EXPECT_EQ(hostCalls("popup1"), 0u);
  g.back();
  g.frames(1);
  EXPECT_EQ(hostCalls("popup1"), 1u);
}

TEST_F(Ads, LockedItemsGoThroughTheRewardedVideoWhenOneIsReady) {
  ASSERT_TRUE(toMakeover());
  MackOver_View* v = g.screenAs<MackOver_View>();
  ASSERT_TRUE(Addloaded) << "the banner is on show, so the makeover takes the device as online";

  // The network loaded a rewarded video by itself a while after the start.
  g.tapNode(v->itemButtons[0][9]);
  g.frames(1);
  ASSERT_TRUE(ad().isBlocking());
  EXPECT_EQ(ad().fullScreenPlacement(), "rewarded");
  EXPECT_EQ(ad().title(), "Watch to unlock");
  auto opened = g.trace().find("ad", "call", "overlay");
  EXPECT_EQ(opened.back()->getStr("label"), "Ad");
  EXPECT_EQ(opened.back()->getStr("title"), "Watch to unlock");
  EXPECT_FALSE(v->lockBadges[0][9]->isVisible());
  waitForClose();
  tapClose();
  ASSERT_FALSE(ad().isBlocking());

  // The next video is not loaded yet, and the interstitial instead is held back (the activity
  // selection showed one less than a minute ago): nothing shows, and the lock goes all the same.
  g.tapNode(v->itemButtons[0][6]);
  g.frames(1);
  EXPECT_FALSE(ad().isBlocking());
  EXPECT_EQ(traced("capped", "gameover"), 1u);
  EXPECT_FALSE(v->lockBadges[0][6]->isVisible());

  // A while later the next video is there (for a locked item of the eyeballs).
  g.seconds(6.0);
  g.tapNode(v->categoryIcons[1]);
  g.seconds(3.1);
  g.tapNode(v->itemButtons[1][9]);
  g.frames(1);
  EXPECT_TRUE(ad().isBlocking());
  EXPECT_EQ(traced("overlay", "rewarded"), 2u);
  EXPECT_FALSE(v->lockBadges[1][9]->isVisible());
}

class Capped : public Ads, public ::testing::WithParamInterface<double> {
 protected:
  Capped() : Ads(GetParam()) {}
};

TEST_P(Capped, AnInterstitialComesAtMostOncePerCapOfPlay) {
  const double cap = GetParam();
  // Each visit to the activity selection asks for one; a child closes it or goes back.
  // From the character selection to the activity selection and back; true when an ad came.
  auto visit = [&] {
    g.tapNode(g.screenAs<Character_Selection>()->characterSprites[isSelectedChar]);
    EXPECT_TRUE(g.arrive("Level_Screen"));
    bool shown = ad().isBlocking();
    if (shown) {
      waitForClose();
      tapClose();
    }
    g.seconds(2.1);  // the back key is the screen's from 2 s of its time, none of it under the ad
    g.back();
    EXPECT_TRUE(g.arrive("Character_Selection"));
    return shown;
  };
  ASSERT_TRUE(g.toCharacters());
  EXPECT_TRUE(visit()) << "the first one";
  EXPECT_EQ(visit(), cap == 0) << "a second visit within the minute";
  // Time in the background is not play.
  g.session->background();
  g.seconds(120);
  g.session->foreground();
  EXPECT_EQ(visit(), cap == 0);
  g.seconds(cap);
  EXPECT_TRUE(visit()) << "after a cap of play";
  EXPECT_EQ(traced("capped", "gameover") > 0, cap > 0);
}

INSTANTIATE_TEST_SUITE_P(, Capped, ::testing::Values(60.0, 0.0), [](const auto& info) {
  return info.param > 0 ? std::string("OncePerMinute") : std::string("NoCap");
});

TEST(AdOverlay, TheCloseButtonIsAtLeast48DpOnEveryScreen) {
  zw::FakeAdNetwork network;
  zw::AdOverlay overlay(network);
  const zw::Size design{768, 1024};
  struct Case {
    zw::Size frame;
    float pixelsPerDp;
  };
  const Case cases[] = {
      {{768, 1024}, 1},  {{576, 768}, 1},        {{1152, 1536}, 2}, {{1080, 1920}, 3},
      {{1440, 3200}, 4}, {{720, 1280}, 2},       {{2048, 2732}, 2}, {{240, 320}, 0.75f},
      {{96, 128}, 1},    {{1080, 2400}, 2.625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.frame.width << "x" << c.frame.height << " @" << c.pixelsPerDp);
    overlay.setScreen(c.frame, design, c.pixelsPerDp);
    const zw::Rect t = overlay.closeTouchRect();
    const float dpX = t.size.width * c.frame.width / design.width / c.pixelsPerDp;
    const float dpY = t.size.height * c.frame.height / design.height / c.pixelsPerDp;
    EXPECT_GE(dpX, zw::AdOverlay::kMinTouchDp - 1e-3f);
    EXPECT_GE(dpY, zw::AdOverlay::kMinTouchDp - 1e-3f);
    EXPECT_GE(t.minX(), 0);
    EXPECT_GE(t.minY(), 0);
    EXPECT_LE(t.maxX(), design.width);
    EXPECT_LE(t.maxY(), design.height);
    zw::Rect b = overlay.closeButtonRect();
    EXPECT_TRUE(t.containsPoint({b.midX(), b.midY()}));
  }
}

TEST(AdsOnAPhone, ATapAtTheEdgeOfTheCloseTargetClosesTheAd) {
  // A 1080 x 1920 phone at 3 pixels a dp: the drawn button alone is under 48 dp wide.
  FaultOptions o = playerOptions();
  FaultGame g(o);
  zw::SessionConfig c = g.session->config();
  c.frame = {1080, 1920};
  c.pixelsPerDp = 3;
  g.session.reset();
  g.session = std::make_unique<zw::GameSession>(c);
  ASSERT_TRUE(g.session->start());
  ASSERT_TRUE(g.toLevels());
  zw::AdOverlay& ad = *g.session->adOverlay();
  ASSERT_TRUE(ad.isBlocking());
  zw::Rect button = ad.closeButtonRect();
  zw::Rect target = ad.closeTouchRect();
  ASSERT_LT(button.size.width * 1080 / 768 / 3, zw::AdOverlay::kMinTouchDp);
  ASSERT_GT(target.size.width, button.size.width);
  for (int i = 0; i < 300 && !ad.isCloseButtonShown(); ++i) g.frames(1);
  // Outside the target: nothing; inside it, though outside the drawn button: closed.
  g.tap({target.minX() - 2, button.midY()});
  g.frames(1);
  EXPECT_TRUE(ad.isBlocking());
  g.tap({target.minX() + 1, button.midY()});
  g.frames(1);
  EXPECT_FALSE(ad.isBlocking());
}

TEST(AdsOnScreen, TheBannerAndEveryFullWindowAdSayAd) {
  FaultGame g(playerOptions());
  auto gl = zw::HeadlessGL::create();
  ASSERT_TRUE(gl) << "no GL context";
  ASSERT_TRUE(g.toLevels());
  zw::AdOverlay& ad = *g.session->adOverlay();
  ASSERT_TRUE(ad.isBlocking());
  zw::Image shot;
  ASSERT_TRUE(gl->readFrame(shot));
  // Colours of the label's badge and letters, counted in a region of the frame (design
  // coordinates; the frame is 768 x 1024, rows from the top).
  auto count = [&](zw::Rect r, zw::Color4B want) {
    int n = 0;
    for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y)
      for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
        const uint8_t* p = &shot.rgba[(static_cast<size_t>(1023 - y) * 768 + x) * 4];
        n += std::abs(p[0] - want.r) < 6 && std::abs(p[1] - want.g) < 6 &&
             std::abs(p[2] - want.b) < 6;
      }
    return n;
  };
  const zw::Color4B yellow{250, 214, 90, 255}, ink{40, 44, 80, 255};
  // The full-window ad's label, top left.
  const zw::Rect top{24, 920, 120, 80};
  EXPECT_GT(count(top, yellow), 3000);
  EXPECT_GT(count(top, ink), 800) << "the badge has no letters";
  // The banner's, bottom left of its 100 px strip, once the ad is closed.
  for (int i = 0; i < 300 && !ad.isCloseButtonShown(); ++i) g.frames(1);
  g.back();
  g.frames(1);
  ASSERT_FALSE(ad.isBlocking());
  ASSERT_TRUE(gl->readFrame(shot));
  const zw::Rect bottom{20, 0, 80, 100};
  EXPECT_GT(count(bottom, ink), 2000);
  EXPECT_GT(count(bottom, yellow), 600) << "the banner's badge has no letters";
  EXPECT_LT(count(top, yellow), 100) << "the label stayed after the ad";
}

}  // namespace
}  // namespace ads_test
