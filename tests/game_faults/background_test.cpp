// The app leaving the screen and coming back at awkward moments: in the middle of a fade, with
// a spa tool held, and while a full-window ad is up. Away, no time passes for the game; back,
// it carries on from where it was.
#include <gtest/gtest.h>

#include "FaultGame.h"
#include "engine/input/EventDispatcher.h"
#include "game/spa/Spa_View.h"
#include "platform/common/AdOverlay.h"

namespace faults_test {
namespace {

/// Ten seconds of frames the player would run while the app is away.
void awayForTenSeconds(FaultGame& g) {
  g.session->background();
  const uint64_t before = g.session->frameCount();
  g.seconds(10.0);
  EXPECT_EQ(g.session->frameCount(), before) << "frames ran in the background";
  g.session->foreground();
}

TEST(Background, DuringAFadeTheFadeFinishesAfterComingBack) {
  FaultGame g(FaultOptions{});
  ASSERT_TRUE(g.arrive("Main_Screen"));
  g.tapNode(g.screenAs<Main_Screen>()->playButton);
  // The play button jumps for 1.0 s, then the 1.0 s fade starts; leave half-way through it.
  for (int i = 0; i < 5 * 60 && g.screen() != "Character_Selection"; ++i) g.frames(1);
  ASSERT_EQ(g.screen(), "Character_Selection");
  g.seconds(0.5);
  ASSERT_FALSE(g.director().eventDispatcher().isEnabled()) << "input is off during the fade";

  awayForTenSeconds(g);
  EXPECT_EQ(g.screen(), "Character_Selection");
  EXPECT_FALSE(g.director().eventDispatcher().isEnabled()) << "the fade was cut short";
  g.seconds(1.0);
  EXPECT_TRUE(g.director().eventDispatcher().isEnabled());
  g.tapNode(g.screenAs<Character_Selection>()->characterSprites[isSelectedChar]);
  EXPECT_TRUE(g.arrive("Level_Screen"));
}

/// The spa with the steamer (a looping sound, praise after 5 s held) picked up and held 2 s.
class HeldTool : public ::testing::Test {
 protected:
  void SetUp() override {
    g = std::make_unique<FaultGame>(FaultOptions{});
    ASSERT_TRUE(g->toSpa());
    spa = g->screenAs<Spa_View>();
    while (spa->currentPage < 3) {
      g->tap(FaultGame::onScreen(spa->nextArrow) + zw::Vec2{30, 0});
      g->seconds(0.85);
    }
    g->down(FaultGame::onScreen(spa->steamerIcon));
    g->frames(1);
    ASSERT_TRUE(spa->toolActive);
    ASSERT_EQ(g->session->recordedAudio()->loopingEffects().size(), 1u);
    g->seconds(2.0);
  }
  size_t praises() const { return g->logs("Appriciation...."); }

  std::unique_ptr<FaultGame> g;
  Spa_View* spa = nullptr;
};

TEST_F(HeldTool, HeldThroughTheBackgroundCountsOnlyTimeInFront) {
  awayForTenSeconds(*g);
  EXPECT_EQ(praises(), 0u) << "time away counted as steaming";
  EXPECT_TRUE(spa->toolActive);
  g->seconds(2.9);
  EXPECT_EQ(praises(), 0u);
  g->seconds(0.2);
  EXPECT_EQ(praises(), 1u);
  g->up(spa->touchPoint);
  g->frames(1);
  EXPECT_TRUE(g->session->recordedAudio()->loopingEffects().empty());
  EXPECT_FALSE(spa->toolActive);
}

TEST_F(HeldTool, ReleasedWhileAwayIsLetGoWhenBack) {
  g->session->background();
  g->up(spa->touchPoint);
  g->seconds(1.0);
  g->session->foreground();
  g->frames(1);
  EXPECT_TRUE(g->session->recordedAudio()->loopingEffects().empty());
  EXPECT_FALSE(spa->toolActive);
  g->seconds(4.0);
  EXPECT_EQ(praises(), 0u);
  // The panel takes the tool again.
  g->down(FaultGame::onScreen(spa->steamerIcon));
  g->frames(1);
  EXPECT_TRUE(spa->toolActive);
  g->up(spa->touchPoint);
}

TEST(Background, DuringAFullWindowAdTheAdStaysUntilClosedAndThenThePlayerGoesOn) {
  FaultOptions o;
  o.adsOnline = true;
  o.adOverlay = true;
  FaultGame g(o);
  ASSERT_TRUE(g.toLevels());
  zw::AdOverlay* ad = g.session->adOverlay();
  ASSERT_NE(ad, nullptr);
  ASSERT_TRUE(ad->isBlocking()) << "the activity selection asks for the interstitial";
  EXPECT_EQ(ad->fullScreenPlacement(), "gameover");

  awayForTenSeconds(g);
  EXPECT_TRUE(ad->isBlocking());
  EXPECT_FALSE(ad->isCloseButtonShown()) << "time away counted towards the close button";
  g.tapNode(g.screenAs<Level_Screen>()->iconSprites[isWhichLevel]);
  g.seconds(2.0);
  EXPECT_EQ(g.screen(), "Level_Screen") << "a tap went through the ad";

  g.seconds(zw::AdOverlay::kCloseAfter);
  ASSERT_TRUE(ad->isCloseButtonShown());
  g.tap(ad->closeButtonRect().origin +
        zw::Vec2{ad->closeButtonRect().size.width / 2, ad->closeButtonRect().size.height / 2});
  g.frames(1);
  EXPECT_FALSE(ad->isBlocking());
  g.seconds(1.1);  // the screen's first second stood still under the ad
  g.tapNode(g.screenAs<Level_Screen>()->iconSprites[isWhichLevel]);
  EXPECT_TRUE(g.arrive("Spa_View"));
}

}  // namespace
}  // namespace faults_test
