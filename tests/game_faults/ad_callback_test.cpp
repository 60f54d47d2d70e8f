// The ad network reporting a placement the game did not ask to show as a banner (a name it
// never uses, an interstitial, an empty one): a log line, no banner, no squeeze.
#include <gtest/gtest.h>

#include "FaultGame.h"
#include "game/core/ObjClass.h"

namespace faults_test {
namespace {

class UnknownPlacement : public ::testing::TestWithParam<const char*> {};

TEST_P(UnknownPlacement, IsLoggedAndShowsNoBanner) {
  const std::string name = GetParam();
  FaultGame g(FaultOptions{});
  ASSERT_TRUE(g.arrive("Main_Screen"));
  ASSERT_NE(g.session->ads().listener(), nullptr) << "the title installs the listener";
  g.session->ads().setAvailable("home", true);  // a banner that could show, were it asked to

  g.session->ads().deliver(name);
  g.frames(2);
  EXPECT_EQ(g.logs("adViewDidReceiveAd " + name), 1u);
  EXPECT_FALSE(adShown);
  EXPECT_FALSE(g.session->ads().isBannerShown());
  EXPECT_FALSE(Addloaded);
  EXPECT_FLOAT_EQ(g.screenAs<Main_Screen>()->scaleY(), 1.0f);
  EXPECT_TRUE(g.toLevels());
}

INSTANTIATE_TEST_SUITE_P(, UnknownPlacement,
                         ::testing::Values("", "banner", "HOME", "home ", "gameover", "rewarded"));

TEST(AdCallback, TheHomeBannerStillShowsAfterAnUnknownPlacement) {
  FaultOptions o;
  o.adsOnline = true;
  FaultGame g(o);
  ASSERT_TRUE(g.arrive("Main_Screen"));
  g.session->ads().deliver("no-such-placement");
  g.session->ads().deliver("home");
  g.frames(2);
  EXPECT_TRUE(adShown);
  EXPECT_TRUE(g.session->ads().isBannerShown());
  EXPECT_LT(g.screenAs<Main_Screen>()->scaleY(), 1.0f);
}

}  // namespace
}  // namespace faults_test
