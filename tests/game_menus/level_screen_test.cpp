// What the activity selection adds to the picker: the interstitial on its first frame, the
// activity each icon opens, and keeping the item choices the character selection clears.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "tests/game_menus/MenuTestSupport.h"

namespace menus_test {
namespace {

// The trace holds ad calls for more than one placement, so the shows are filtered by "gameover"
// before counting. The three seconds of play give a repeated request time to appear, which would
// make the count two.
TEST(LevelScreen, AsksForTheInterstitialOnItsFirstFrameOnly) {
  MenuGame g;
  ASSERT_TRUE(g.toLevels());
  g.game.seconds(3.0);
  auto shows = g.game.trace().find("ad", "call", "show");
  std::vector<const zw::TraceEvent*> interstitials;
  for (const zw::TraceEvent* e : shows)
    if (e->getStr("placement") == "gameover") interstitials.push_back(e);
  ASSERT_EQ(interstitials.size(), 1u);
  double built = firstTime(g.game.trace(), "scene", "screen", "Level_Screen");
  // One frame at 60 Hz is about 0.0167 s and the extra 1e-6 absorbs rounding, so a request two
  // frames after the build (0.033 s) would fail.
  EXPECT_NEAR(interstitials[0]->time(), built, 1.0 / 60 + 1e-6);
}

// The pair holds the page to open and the screen it must lead to; the screen name also names the
// test.
class LevelIcon : public ::testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(LevelIcon, OpensItsActivityThroughTheFade) {
  auto [level, screen] = GetParam();
  MenuGame g;
  ASSERT_TRUE(g.toLevels());
  Level_Screen* s = g.levels();
  // The screen opens on page 1, so page n takes n - 1 taps: none for page 1, two for page 3. The
  // 1.1 s wait outlasts the pulse, during which a further tap on the arrow would be lost.
  for (int i = 1; i < level; ++i) {
    g.tapNode(s->nextArrow);
    g.game.seconds(1.1);
  }
  ASSERT_EQ(isWhichLevel, level);
  double t0 = g.now();
  g.tapNode(s->iconSprites[level]);
  EXPECT_THAT(effectsSince(g.game.trace(), t0), ::testing::ElementsAre("Correct Put.mp3"));
  ASSERT_TRUE(g.waitForScreen(screen));
  EXPECT_NEAR(firstTime(g.game.trace(), "scene", "screen", screen, t0) - t0, 1.0, 0.05);
  EXPECT_EQ(isWhichLevel, level);
}

INSTANTIATE_TEST_SUITE_P(, LevelIcon,
                         ::testing::Values(std::pair{1, "Spa_View"}, std::pair{2, "MackOver_View"},
                                           std::pair{3, "DressUp_View"}),
                         [](const auto& info) { return std::string(info.param.second); });

TEST(LevelScreen, AnyOtherActivityNumberLeavesTheScreenInPlace) {
  MenuGame g;
  ASSERT_TRUE(g.toLevels());
  // The arrows stop at page 3, so the number is set by hand and the scene change is called
  // directly, without a tap.
  isWhichLevel = 4;
  g.levels()->ReplaceScene();
  g.game.seconds(1.0);
  EXPECT_EQ(g.game.screen(), "Level_Screen");
}

TEST(LevelScreen, ReopensOnTheLastPageReachedAfterAVisitToTheCharacters) {
  MenuGame g;
  ASSERT_TRUE(g.toCharacters());
  g.tapNode(g.characters()->nextArrow);
  g.game.seconds(1.1);
  g.tapNode(g.characters()->characterSprites[2]);
  ASSERT_TRUE(g.arrive("Level_Screen"));
  for (int i = 0; i < 2; ++i) {
    g.tapNode(g.levels()->nextArrow);
    g.game.seconds(1.1);
  }
  ASSERT_EQ(isWhichLevel, 3);
  g.game.seconds(1.0);
  g.game.back();
  // The character selection shows the character chosen before.
  ASSERT_TRUE(g.arrive("Character_Selection"));
  EXPECT_EQ(isSelectedChar, 2);
  // Page 2 has a neighbour on both sides, so its sprite is centred and neither arrow is dimmed to
  // 180.
  EXPECT_NEAR(at(g.characters()->characterSprites[2]).x, 384, 0.01);
  EXPECT_EQ(g.characters()->prevArrow->opacity(), 255);
  EXPECT_EQ(g.characters()->nextArrow->opacity(), 255);

  g.tapNode(g.characters()->characterSprites[2]);
  ASSERT_TRUE(g.arrive("Level_Screen"));
  Level_Screen* s = g.levels();
  EXPECT_NEAR(at(s->iconSprites[3]).x, 384, 0.01);
  EXPECT_NEAR(at(s->iconSprites[1]).x, -1152, 0.01);
  EXPECT_EQ(s->nextArrow->opacity(), 180);
  EXPECT_EQ(s->prevArrow->opacity(), 255);
  double t0 = g.now();
  g.tapNode(s->nextArrow);
  EXPECT_TRUE(effectsSince(g.game.trace(), t0).empty());
  EXPECT_EQ(isWhichLevel, 3);
}

TEST(LevelScreen, KeepsItemChoicesThatTheCharacterSelectionClears) {
  MenuGame g;
  ASSERT_TRUE(g.toCharacters());
  // As an activity would have left them.
  isHair = 3;
  // These are set after reaching the character selection, because entering that screen clears
  // them. The three values differ, so a mix-up between items would show.
  isLips = 5;
  isShoose = 9;
  g.tapNode(g.characters()->characterSprites[1]);
  ASSERT_TRUE(g.arrive("Level_Screen"));
  EXPECT_EQ(isHair, 3);
  EXPECT_EQ(isLips, 5);
  EXPECT_EQ(isShoose, 9);

  g.tapNode(g.levels()->characterButton);
  ASSERT_TRUE(g.waitForScreen("Character_Selection"));
  // All twelve choices are checked, although just three were given a value above.
  for (int v : {isHair, isEyeBall, isEyeLash, isEyeBro, isLips, isBlush, isEyeShadow, isEaring,
                isNecklash, isDress, isShoose, isBag})
    EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace menus_test
