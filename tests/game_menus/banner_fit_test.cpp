// The banner fit the menu screens apply every frame, and the ad listener they install: figures
// from a 2000 px frame, the squeeze keeping taps on target, and the newest listener winning.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/ObjClass.h"
#include "tests/game_menus/MenuTestSupport.h"

namespace menus_test {
namespace {

GameOptions tallFrame(bool online) {
  GameOptions o;
  o.frame = {1000, 2000};
  o.adsOnline = online;
  return o;
}

TEST(BannerFit, SqueezesByTheBannerShareOnlyWhileHomeIsReceivedAndAvailable) {
  MenuGame g(tallFrame(true));
  EXPECT_FLOAT_EQ(heightY, 2000.0f);
  g.game.seconds(1.5);  // "home" fills 2 s after start-up
  EXPECT_FLOAT_EQ(g.title()->scaleY(), 1.0f);
  EXPECT_FALSE(Addloaded);

  g.game.seconds(0.6);
  EXPECT_EQ(g.game.trace().count("log", "text", "adViewDidReceiveAd home"), 1u);
  EXPECT_TRUE(adShown);
  EXPECT_EQ(g.game.trace().count("ad", "call", "banner"), 1u);
  EXPECT_FLOAT_EQ(g.title()->scaleY(), 0.95f);
  EXPECT_TRUE(Addloaded);

  // The plug-in answers that "home" is not available: the full canvas again.
  g.game.session->ads().setAvailable("home", false);
  g.game.frames(1);
  EXPECT_FLOAT_EQ(g.title()->scaleY(), 1.0f);
  EXPECT_FALSE(Addloaded);
  EXPECT_FALSE(ObjClass::isAdShowing);
  g.game.session->ads().setAvailable("home", true);
  g.game.frames(1);
  EXPECT_FLOAT_EQ(g.title()->scaleY(), 0.95f);
  EXPECT_TRUE(Addloaded);
}

TEST(BannerFit, SqueezedScreensKeepTheirTopEdgeAndTheirButtonsUnderTheFinger) {
  MenuGame g(tallFrame(true));
  g.game.seconds(2.5);
  ASSERT_FLOAT_EQ(g.title()->scaleY(), 0.95f);
  zw::Vec2 play = onScreen(g.title()->playButton);
  EXPECT_NEAR(play.y, 1024 - (1024 - 472) * 0.95f, 0.01);
  EXPECT_NEAR(onScreen(g.title()->moreAppsButton).y, 1024 - (1024 - 970) * 0.95f, 0.01);
  ASSERT_TRUE(g.toLevels());
  EXPECT_FLOAT_EQ(g.levels()->scaleY(), 0.95f);
}

class NonBannerReport : public ::testing::TestWithParam<const char*> {};

TEST_P(NonBannerReport, IsOnlyLogged) {
  MenuGame g(tallFrame(false));
  g.game.frames(1);
  g.game.session->ads().deliver(GetParam());
  EXPECT_EQ(g.game.trace().count("log", "text", std::string("adViewDidReceiveAd ") + GetParam()),
            1u);
  EXPECT_FALSE(adShown);
  EXPECT_EQ(g.game.trace().count("ad", "placement", "home"), 1u);  // the start-up pre-load only
  g.game.frames(1);
  EXPECT_FLOAT_EQ(g.title()->scaleY(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(, NonBannerReport, ::testing::Values("gameover", "rewarded"));

TEST(BannerFit, EachListenerInstallReplacesTheOneBefore) {
  MenuGame g;
  ObjClass* fromTitle = ObjClass::installedListener();
  ASSERT_NE(fromTitle, nullptr);
  EXPECT_EQ(g.game.session->ads().listener(), fromTitle);
  ASSERT_TRUE(g.toCharacters());
  ObjClass* fromCharacters = ObjClass::installedListener();
  EXPECT_NE(fromCharacters, fromTitle);
  EXPECT_EQ(g.game.session->ads().listener(), fromCharacters);
  EXPECT_EQ(g.game.trace().count("ad", "call", "listener"), 2u);
  // The activity selection installs none of its own.
  g.tapNode(g.characters()->characterSprites[1]);
  ASSERT_TRUE(g.arrive("Level_Screen"));
  EXPECT_EQ(g.game.session->ads().listener(), fromCharacters);
  // The installed one hears the banner.
  g.game.session->ads().setOnline(true);
  g.game.session->ads().deliver("home");
  EXPECT_TRUE(adShown);
}

}  // namespace
}  // namespace menus_test
