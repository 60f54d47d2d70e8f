// Tapping thumbnails in the makeover: putting items on and taking them off, the bursts, the
// locks and their video ad, drags that scroll, and the praise.
#include <cstdio>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/makeover/MackOver_View.h"
#include "game/overlays/Hand_Indication.h"
#include "game_makeover/WardrobeFixture.h"

namespace wardrobe_test {
namespace {

// The bottom thumbnails are the ones on show once a list has slid to its end.
constexpr int kFreeItem = 8;    // item 9, never locked
constexpr int kLockedItem = 9;  // item 10, locked but in the brows and lips

// Starts from a screen that has settled, so the list on show is at its bottom end and items 9 and
// 10 can be tapped.
class MakeoverItems : public WardrobeFixture {
 protected:
  /// Pages to the category's page and taps its icon, then waits for its list to settle.
  void showCategory(MackOver_View* v, int c) {
    // Two categories share a page, so c / 2 is the page: category 7 is on page 3, three taps from
    // page 0. Input is off for 0.8 s after an arrow, and a tap made sooner would be lost.
    while (v->currentPage < c / 2) {
      tapNode(v->nextArrow);
      wait(0.8);
    }
    while (v->currentPage > c / 2) {
      tapNode(v->prevArrow);
      wait(0.8);
    }
    // Paging leaves the category as it was, and the icon of the category on show does nothing, so
    // the tap and the wait are needed only for a change. The 3 s let the new list slide to its
    // end.
    if (v->currentCategory != c) {
      tapNode(v->categoryIcons[c]);
      wait(3.0);
    }
  }
  // Without a particle the answer is (-1, -1), which matches no place in kCases, so a burst that
  // never came fails the comparison instead of crashing the test.
  zw::Vec2 burstAt(int overlay) const {
    zw::ParticleSystem* p = MV_Indication[overlay]->burstParticle;
    return p ? p->position() : zw::Vec2(-1, -1);
  }
};

// One row of the table test. The global holds the worn item counted from 1, with 0 for none, and
// the same number fills the %d of the pattern.
struct CategoryCase {
  int c;
  int* global;
  zw::Sprite* MackOver_View::*sprite;
  const char* pattern;
  zw::Vec2 first, second;  // second (0, 0): one burst only
};

// Keep the rows in category order: the test walks them in one makeover and expects the end of it
// at category 8. The bursts of categories 1, 2 and 6 share the same two places, one at each eye.
const CategoryCase kCases[] = {
    {0, &isHair, &MackOver_View::hairCrownSprite, "MV_HairCrown_Use_%d.png", {369, 792}, {}},
    {1, &isEyeBall, &MackOver_View::eyeBallSprite, "MV_EyeBall_Use_%d.png", {295, 577}, {503, 576}},
    {2, &isEyeLash, &MackOver_View::eyeLashSprite, "MV_EyeLash_Use_%d.png", {295, 577}, {503, 576}},
    {3, &isEyeBro, &MackOver_View::eyeBrowSprite, "MV_EyeBro_Use_%d.png", {299, 662}, {493, 662}},
    {4, &isLips, &MackOver_View::lipsSprite, "MV_Lips_Use_%d.png", {403, 409}, {}},
    {5, &isBlush, &MackOver_View::blushSprite, "MV_Blush_Use_%d.png", {266, 452}, {527, 450}},
    {6,
     &isEyeShadow,
     &MackOver_View::eyeShadowSprite,
     "MV_EyeShaow_Use_%d.png",
     {295, 577},
     {503, 576}},
    {7, &isEaring, &MackOver_View::earringSprite, "MV_Earing_Use_%d.png", {218, 436}, {565, 436}},
    {8, &isNecklash, &MackOver_View::necklaceSprite, "MV_NeckLash_Use_%d.png", {382, 201}, {}},
};

std::string picture(const char* pattern, int n) {
  char buf[48];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

TEST_F(MakeoverItems, ATapPutsTheItemOnWithItsBurstsAndASecondTakesItOff) {
  MackOver_View* v = enter<MackOver_View>();
  for (const CategoryCase& k : kCases) {
    SCOPED_TRACE("category " + std::to_string(k.c));
    showCategory(v, k.c);
    // The trace keeps growing through all nine categories, so each round compares with the counts
    // taken at its start.
    size_t chimes = effects("Correct Put.mp3"), asks = asked("Correct Put.mp3");
    size_t taps = effects("tap button.mp3");

    tapNode(v->itemButtons[k.c][kFreeItem]);
    // Index 8 is item 9, so the global becomes 9 and the picture ends in Use_9.png.
    EXPECT_EQ(*k.global, kFreeItem + 1);
    EXPECT_EQ((v->*k.sprite)->textureName(), picture(k.pattern, kFreeItem + 1));
    EXPECT_EQ(effects("tap button.mp3"), taps + 1);
    wait(0.2);
    // A default Vec2 equals (0, 0), the table's mark for a single burst.
    bool paired = k.second != zw::Vec2();
    // A pair's two bursts chime in one frame: asked twice, heard once.
    EXPECT_EQ(asked("Correct Put.mp3"), asks + (paired ? 2 : 1));
    EXPECT_EQ(effects("Correct Put.mp3"), chimes + 1);
    EXPECT_EQ(burstAt(0), k.first);
    if (paired) {
      EXPECT_EQ(burstAt(1), k.second);
    }

    tapNode(v->itemButtons[k.c][kFreeItem]);
    wait(0.2);
    EXPECT_EQ(*k.global, 0);
    EXPECT_EQ((v->*k.sprite)->textureName(), picture(k.pattern, 0));
    EXPECT_EQ(asked("Correct Put.mp3"), asks + (paired ? 2 : 1));  // no burst for taking off
    // The category still counts as used although its item was just taken off.
    EXPECT_EQ(v->categoryUsed[k.c], k.c == 8 ? 3 : 1);             // the ninth ends the makeover
  }
}

TEST_F(MakeoverItems, AnotherItemOfTheSameCategoryReplacesTheWornOne) {
  MackOver_View* v = enter<MackOver_View>();
  tapNode(v->itemButtons[0][kFreeItem]);
  tapNode(v->itemButtons[0][kFreeItem - 1]);
  // The second tap was on index 7, which is item 8, so the expected value is kFreeItem itself and
  // not kFreeItem + 1.
  EXPECT_EQ(isHair, kFreeItem);
  EXPECT_EQ(v->hairCrownSprite->textureName(), picture("MV_HairCrown_Use_%d.png", kFreeItem));
}

TEST_F(MakeoverItems, LockedItemOfflineShowsOnlyTheMessageBox) {
  MackOver_View* v = enter<MackOver_View>();
  ASSERT_FALSE(Addloaded);
  tapNode(v->itemButtons[0][kLockedItem]);
  ASSERT_EQ(messages().shown().size(), 1u);
  EXPECT_EQ(messages().shown()[0].message, "Please Check Your Internet Connection...😌");
  EXPECT_EQ(messages().shown()[0].title, "Internet Connection..");
  // The refused tap still sounds, but it neither wears the item nor marks the category as used.
  EXPECT_EQ(effects("tap button.mp3"), 1u);
  EXPECT_EQ(isHair, 0);
  EXPECT_TRUE(v->lockBadges[0][kLockedItem]->isVisible());
  EXPECT_EQ(adShows("rewarded") + adShows("gameover"), 0u);
  EXPECT_EQ(v->categoryUsed[0], 0);
  // Gives a late burst or praise time to turn up before checking that there was none.
  wait(0.3);
  EXPECT_EQ(praises(), 0u);
  EXPECT_EQ(effects("Correct Put.mp3"), 0u);
}

TEST_F(MakeoverItems, LockedItemOnlineAsksForTheAdRemovesTheLockAndTheNextTapPutsItOn) {
  struct Case {
    bool rewardedReady;
    const char* shown;
  };
  for (Case k : {Case{true, "rewarded"}, Case{false, "gameover"}}) {
    SCOPED_TRACE(k.shown);
    // The first round leaves item 10 on, and isHair would then not be 0 after the second round's
    // unlocking tap. The new scene has its locks back.
    resetItemChoices();
    MackOver_View* v = enter<MackOver_View>();
    goOnline(k.rewardedReady);
    ASSERT_TRUE(Addloaded);
    // With no rewarded video ready, the full-screen "gameover" placement is shown in its place,
    // and the lock goes all the same.
    size_t rewarded = adShows("rewarded"), full = adShows("gameover");

    tapNode(v->itemButtons[0][kLockedItem]);
    EXPECT_EQ(adShows("rewarded") - rewarded, k.rewardedReady ? 1u : 0u);
    EXPECT_EQ(adShows("gameover") - full, k.rewardedReady ? 0u : 1u);
    EXPECT_FALSE(v->lockBadges[0][kLockedItem]->isVisible());
    // The tap that opens the lock does not put the item on; that takes the second tap.
    EXPECT_EQ(isHair, 0);
    EXPECT_TRUE(messages().shown().empty());

    tapNode(v->itemButtons[0][kLockedItem]);
    EXPECT_EQ(isHair, kLockedItem + 1);
  }
}

TEST_F(MakeoverItems, BrowsAndLipsHaveNoLocks) {
  MackOver_View* v = enter<MackOver_View>();
  showCategory(v, 4);
  tapNode(v->itemButtons[4][kLockedItem]);
  EXPECT_EQ(isLips, 10);
  // The game is offline here, so a lock would have brought up the message box.
  EXPECT_TRUE(messages().shown().empty());
}

TEST_F(MakeoverItems, ADragOnAListScrollsItAndPicksNothing) {
  MackOver_View* v = enter<MackOver_View>();
  zw::ui::ListView* list = v->itemLists[0];
  // The list has to be at rest by now, or its opening slide alone would change this value and the
  // check below would prove nothing.
  float before = list->innerContainerY();
  zw::Vec2 start = centreOf(v->itemButtons[0][kFreeItem]);
  h.down(start);
  for (int f = 1; f <= 20; ++f) {
    h.frames(1);
    h.move(start - zw::Vec2(0, 10.0f * f));  // pulls the list down, towards its top end
  }
  // Lifts the finger where the last move left it: 20 steps of 10 make 200.
  h.up(start - zw::Vec2(0, 200));
  h.frames(1);
  EXPECT_NE(list->innerContainerY(), before);
  EXPECT_EQ(logs("Button clicked ENDED"), 0u);
  EXPECT_EQ(isHair, 0);
  EXPECT_EQ(effects("tap button.mp3"), 0u);
}

TEST_F(MakeoverItems, OneUnlockedPickInFourIsPraised) {
  MackOver_View* v = enter<MackOver_View>();
  // Seeded after the screen is built, so random draws made while it opens do not shift the
  // sequence.
  zw::seedRandom(20240611);
  constexpr int kPicks = 400;
  // The same thumbnail goes on and off in turn, and both kinds of tap count as picks: one in four
  // of 400 is 100, and 71 to 129 pass. If only putting on drew the praise, about 50 would be
  // expected.
  for (int n = 0; n < kPicks; ++n) tapNode(v->itemButtons[0][kFreeItem]);
  size_t praised = praises();
  EXPECT_GT(praised, kPicks / 4 - 30);
  EXPECT_LT(praised, kPicks / 4 + 30);

  // A locked tap never draws the praise.
  trace().clear();
  // Offline the lock stays through all 40 taps. At one chance in four, 40 draws would almost
  // surely give at least one praise.
  for (int n = 0; n < 40; ++n) tapNode(v->itemButtons[0][kLockedItem]);
  EXPECT_EQ(praises(), 0u);
}

}  // namespace
}  // namespace wardrobe_test
