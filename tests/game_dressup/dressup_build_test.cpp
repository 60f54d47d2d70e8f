// What the player finds when the dress-up opens: the full-length character with the makeover's
// face, category 0 on show with its button rocking, the locks, and the row layout of the panel.
#include <cstdio>
#include <string>

#include "engine/scene/Sprite.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeover/MackOver_View.h"
#include "game/overlays/setting_panel.h"
#include "game/spa/Spa_View.h"
#include "game/wardrobe/ItemLists.h"
#include "game_makeover/WardrobeFixture.h"

namespace wardrobe_test {
namespace {

using DressUp = WardrobeFixture;

// Fills the single integer conversion in `pattern`, so a table row can carry a whole file name.
// The buffer holds 47 characters plus the terminator; snprintf would cut a longer name short, and
// the comparison with the real texture name would then fail.
std::string picture(const char* pattern, int n) {
  char buf[48];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

// The 0.1 passed to enter keeps the first look early: the opening slide must still be running for
// the isScrolling check, and the later wait(3.0) lets it finish at the bottom end.
TEST_F(DressUp, OpensOnCategoryZeroWithItsListAloneAndItsButtonRocking) {
  DressUp_View* v = enter<DressUp_View>(0.1);
  EXPECT_EQ(v->currentCategory, 0);
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(v->itemLists[c]->isVisible(), c == 0) << "list " << c;
    EXPECT_EQ(v->categoryButtons[c]->runningActionCount() > 0, c == 0) << "button " << c;
    EXPECT_EQ(v->categoryButtons[c]->tag(), c);
    // Tags count from 0 but picture names from 1, so button 0 shows DV_PanalIcon_1.png.
    EXPECT_EQ(v->categoryButtons[c]->normalImage(), picture("DV_PanalIcon_%d.png", c + 1));
    EXPECT_EQ(v->categoryUsed[c], 0);
  }
  EXPECT_TRUE(v->categoryList->isVisible());
  EXPECT_TRUE(v->itemLists[0]->isScrolling());

  // The rock: up to 10 degrees in 0.2 s, back to 0 in 0.2 s, again and again.
  wait(0.1);
  EXPECT_GT(v->categoryButtons[0]->rotation(), 0.0f);
  EXPECT_LE(v->categoryButtons[0]->rotation(), 10.0f);
  wait(3.0);
  zw::ui::ListView* list = v->itemLists[0];
  EXPECT_FLOAT_EQ(list->innerContainerY(), list->bottomEndY());
}

TEST_F(DressUp, LocksItemsFourSevenAndTenOfEveryCategory) {
  DressUp_View* v = enter<DressUp_View>(0.1);
  int locked = 0;
  for (int c = 0; c < 6; ++c) {
    // Item 0's size stands for the whole category: the inner height of 10 * thumb.height holds
    // only while its ten thumbnails are equally tall.
    zw::Size thumb = v->itemButtons[c][0]->contentSize();
    EXPECT_EQ(v->itemLists[c]->contentSize(), zw::Size(thumb.width + 100, 620));
    EXPECT_EQ(v->itemLists[c]->innerContainerSize(), zw::Size(thumb.width, 10 * thumb.height));
    for (int i = 0; i < 10; ++i) {
      // The tag packs category and item into one number, for example 59 for category 5, item 9.
      // This stays unique because an item index is below 10.
      EXPECT_EQ(v->itemButtons[c][i]->tag(), c * 10 + i);
      char name[64];
      std::snprintf(name, sizeof name, "DV_Thumb_%d_%d.png", c + 1, i + 1);
      EXPECT_EQ(v->itemButtons[c][i]->normalImage(), name);
      // Indices 3, 6 and 9 are the fourth, seventh and tenth items counted from one.
      bool shouldLock = i == 3 || i == 6 || i == 9;
      EXPECT_EQ(v->lockBadges[c][i]->isVisible(), shouldLock) << "category " << c << " item " << i;
      EXPECT_EQ(v->itemButtons[c][i]->opacity(), shouldLock ? wardrobe::kLockedOpacity : 255);
      locked += v->lockBadges[c][i]->isVisible();
    }
  }
  // Six categories with three locks each.
  EXPECT_EQ(locked, 18);
  // The category list lays its buttons out like the item lists, without logging them.
  zw::Size button = v->categoryButtons[0]->contentSize();
  EXPECT_EQ(v->categoryList->contentSize(), zw::Size(button.width + 100, 620));
  // The cast drops the fraction of the first button's centre before the steps down are subtracted.
  // With a height of 101, say, 606 - 50.5 = 555.5 becomes 555, and the sixth button sits at 555 -
  // 505 = 50, not 50.5.
  EXPECT_EQ(v->categoryButtons[5]->position().y,
            static_cast<int>(6 * button.height - button.height / 2) - 5 * button.height);
  EXPECT_EQ(logs("Position==5==9==" +
                 std::to_string(static_cast<int>(v->itemButtons[5][9]->position().y))),
            1u);
}

TEST_F(DressUp, ShowsTheMakeoversFaceAndTheOutfitChoices) {
  // Pairs a global with a pointer to the member sprite that shows it, so the table can be written
  // before any view exists and applied to `v` later.
  struct Case {
    int* global;
    zw::Sprite* DressUp_View::*sprite;
    const char* pattern;
  };
  const Case cases[] = {
      {&isEyeBall, &DressUp_View::eyeBallSprite, "DV_Char_Eyeball_%d.png"},
      {&isEyeLash, &DressUp_View::eyeLashSprite, "DV_EyeLash_Use_%d.png"},
      {&isEyeBro, &DressUp_View::eyeBrowSprite, "DV_EyeBro_Use_%d.png"},
      {&isLips, &DressUp_View::lipsSprite, "DV_Lips_Use_%d.png"},
      {&isBlush, &DressUp_View::blushSprite, "DV_Blush_Use_%d.png"},
      {&isEyeShadow, &DressUp_View::eyeShadowSprite, "DV_EyeShaow_Use_%d.png"},
      {&isHair, &DressUp_View::hairCrownSprite, "DV_HairCrown_Use_%d.png"},
      {&isDress, &DressUp_View::dressSprite, "DV_Dress_Use_%d.png"},
      {&isNecklash, &DressUp_View::necklaceSprite, "DV_NeckLash_Use_%d.png"},
      {&isEaring, &DressUp_View::earringSprite, "DV_Earing_Use_%d.png"},
      {&isBag, &DressUp_View::bagSprite, "DV_Bag_Use_%d.png"},
      {&isShoose, &DressUp_View::shoesSprite, "DV_Shoese_Use_%d.png"},
  };
  // The makeover put lips 5 on; everything else a different value, the bare 0 included.
  for (int k = 0; k < 12; ++k) *cases[k].global = k % 11;
  // Has to follow the loop, which has just given isLips 3. The loop's values run from 0 to 10, and
  // the twelfth row, isShoose, wraps round to 0.
  isLips = 5;
  isSelectedChar = 3;
  DressUp_View* v = enter<DressUp_View>(0.1);
  // Compares with what the globals hold now, so a view that rewrote a global and drew the new
  // value would still pass here; the literal lips name below would catch that for isLips.
  for (const Case& k : cases)
    EXPECT_EQ((v->*k.sprite)->textureName(), picture(k.pattern, *k.global));
  EXPECT_EQ(v->lipsSprite->textureName(), "DV_Lips_Use_5.png");
  EXPECT_EQ(v->bodySprite->textureName(), "DV_Char_Body_3.png");
  EXPECT_EQ(v->handSprite->textureName(), "DV_Char_Hand_3.png");
  EXPECT_EQ(v->handFrontSprite->textureName(), "DV_Char_HandFront_3.png");
}

TEST_F(DressUp, SetsTheRowLayoutForEveryPanelBuiltAfterIt) {
  // Starting from 1 proves that the 0 seen next comes from entering the dress-up.
  ASSERT_EQ(how_open, 1);
  enter<DressUp_View>(0.1);
  EXPECT_EQ(how_open, 0);
  EXPECT_EQ(DressUpSetting->slotPositions[2], zw::Vec2(145, 968));

  // The three views are entered in one test because how_open has to carry over from the dress-up;
  // its place first in the order is what the later panels' slot positions depend on.
  enter<MackOver_View>(0.1);
  EXPECT_EQ(how_open, 0);
  EXPECT_EQ(MackUpSetting->slotPositions[2], zw::Vec2(145, 968));

  enter<Spa_View>(0.1);
  EXPECT_EQ(how_open, 0);
  // An ASSERT, so that a null panel ends the test before the next line dereferences it.
  ASSERT_NE(SpaSetting, nullptr);
  EXPECT_EQ(SpaSetting->slotPositions[2], zw::Vec2(145, 968));
}

}  // namespace
}  // namespace wardrobe_test
