// What the player finds when the makeover opens: the face from the item choices, the panel on
// page 0, list 0 alone sliding to its end, the locks, and input that waits before it listens.
#include <cstdio>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/makeover/MackOver_View.h"
#include "game/wardrobe/ItemLists.h"
#include "game_makeover/WardrobeFixture.h"

namespace wardrobe_test {
namespace {

using Makeover = WardrobeFixture;

// The checks before the wait catch the screen 0.1 s after it opens, while list 0 is still on its
// way. With the default settle of 3.1 s the list would already have stopped and isScrolling()
// would be false.
TEST_F(Makeover, OpensOnPageZeroWithListZeroAloneAndIconsZeroAndOneLive) {
  MackOver_View* v = enter<MackOver_View>(0.1);
  EXPECT_EQ(v->currentPage, 0);
  EXPECT_EQ(v->currentCategory, 0);
  for (int c = 0; c < 9; ++c) {
    EXPECT_EQ(v->itemLists[c]->isVisible(), c == 0) << "list " << c;
    // Page p holds icons 2p and 2p+1, so page 0 has icons 0 and 1. Opacity 250 looks almost the
    // same as 255 but marks an icon whose page is not on show.
    EXPECT_EQ(v->categoryIcons[c]->opacity(), c < 2 ? 255 : 250) << "icon " << c;
    EXPECT_EQ(v->categoryUsed[c], 0);
  }
  EXPECT_EQ(v->prevArrow->opacity(), 150);
  EXPECT_EQ(v->nextArrow->opacity(), 255);
  EXPECT_EQ(v->panelPages[0]->position(), zw::Vec2(0, 0));
  // Pages still to come wait one screen width (768) to the right of page 0.
  for (int p = 1; p < 5; ++p) EXPECT_EQ(v->panelPages[p]->position(), zw::Vec2(768, 0));

  // Icon 0 jumps, the others stand still; list 0 reaches its bottom end after 3 s.
  EXPECT_GT(v->categoryIcons[0]->runningActionCount(), 0);
  EXPECT_EQ(v->categoryIcons[1]->runningActionCount(), 0);
  zw::ui::ListView* list = v->itemLists[0];
  EXPECT_TRUE(list->isScrolling());
  wait(3.0);
  EXPECT_FLOAT_EQ(list->innerContainerY(), list->bottomEndY());
}

// The loops count categories and items from 0, so items 4, 7 and 10 are i = 3, 6 and 9, and brows
// and lips are c = 3 and 4.
TEST_F(Makeover, LocksItemsFourSevenAndTenOfEveryCategoryButBrowsAndLips) {
  MackOver_View* v = enter<MackOver_View>(0.1);
  int locked = 0;
  for (int c = 0; c < 9; ++c) {
    for (int i = 0; i < 10; ++i) {
      zw::ui::Button* thumb = v->itemButtons[c][i];
      zw::Sprite* badge = v->lockBadges[c][i];
      ASSERT_NE(thumb, nullptr);
      ASSERT_NE(badge, nullptr);
      // The tag packs category and item into one number, both from 0, while the picture names
      // count from 1. For c = 2 and i = 6 the tag is 26 and the picture is MV_Thumb_3_7.png.
      EXPECT_EQ(thumb->tag(), c * 10 + i);
      char name[64];
      std::snprintf(name, sizeof name, "MV_Thumb_%d_%d.png", c + 1, i + 1);
      EXPECT_EQ(thumb->normalImage(), name);
      // The badge is a child of its thumbnail, so its position is in the thumbnail's own
      // coordinates and half the size is the centre.
      EXPECT_EQ(badge->parent(), thumb);
      EXPECT_EQ(badge->position(),
                zw::Vec2(thumb->contentSize().width / 2, thumb->contentSize().height / 2));
      bool shouldLock = c != 3 && c != 4 && (i == 3 || i == 6 || i == 9);
      EXPECT_EQ(badge->isVisible(), shouldLock) << "category " << c << " item " << i;
      EXPECT_EQ(thumb->opacity(), shouldLock ? wardrobe::kLockedOpacity : 255);
      locked += badge->isVisible();
    }
  }
  // Seven of the nine categories have three locks each: 7 * 3 = 21.
  EXPECT_EQ(locked, 21);
  EXPECT_EQ(v->itemButtons[0][0]->tag(), 0);
  EXPECT_EQ(v->itemButtons[8][9]->tag(), 89);
}

TEST_F(Makeover, ListsStackTheirThumbnailsInOneColumnAndLogEachPlace) {
  MackOver_View* v = enter<MackOver_View>(0.1);
  for (int c = 0; c < 9; ++c) {
    zw::ui::ListView* list = v->itemLists[c];
    zw::Size thumb = v->itemButtons[c][0]->contentSize();
    // The window is 100 wider than a thumbnail and 500 high, whatever the height of the ten
    // thumbnails inside it.
    EXPECT_EQ(list->contentSize(), zw::Size(thumb.width + 100, 500));
    EXPECT_EQ(list->innerContainerSize(), zw::Size(thumb.width, 10 * thumb.height));
    EXPECT_EQ(list->scrollBarOpacity(), 0);
    EXPECT_TRUE(list->isBounceEnabled());
    // y points up, so item 0 has the largest y. With thumbnails 100 high the centres run 950, 850,
    // down to 50. The value is kept as an int because the log line prints it with %d.
    int y = static_cast<int>(10 * thumb.height - thumb.height / 2);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(v->itemButtons[c][i]->position(), zw::Vec2(thumb.width / 2, y));
      char line[48];
      std::snprintf(line, sizeof line, "Position==%d==%d==%d", c, i, y);
      // The whole line has to match, and exactly once, so a list built twice would fail here.
      EXPECT_EQ(logs(line), 1u) << line;
      y -= static_cast<int>(thumb.height);
    }
  }
}

TEST_F(Makeover, FaceShowsTheItemChoicesAndTheCharacter) {
  struct Case {
    int* global;
    zw::Sprite* MackOver_View::*sprite;
    const char* pattern;
  };
  // The rows follow the category order, 0 for hair to 8 for the necklace. The file names are
  // spelled as the game asks for them, so they must not be tidied up here alone.
  const Case cases[] = {
      {&isHair, &MackOver_View::hairCrownSprite, "MV_HairCrown_Use_%d.png"},
      {&isEyeBall, &MackOver_View::eyeBallSprite, "MV_EyeBall_Use_%d.png"},
      {&isEyeLash, &MackOver_View::eyeLashSprite, "MV_EyeLash_Use_%d.png"},
      {&isEyeBro, &MackOver_View::eyeBrowSprite, "MV_EyeBro_Use_%d.png"},
      {&isLips, &MackOver_View::lipsSprite, "MV_Lips_Use_%d.png"},
      {&isBlush, &MackOver_View::blushSprite, "MV_Blush_Use_%d.png"},
      {&isEyeShadow, &MackOver_View::eyeShadowSprite, "MV_EyeShaow_Use_%d.png"},
      {&isEaring, &MackOver_View::earringSprite, "MV_Earing_Use_%d.png"},
      {&isNecklash, &MackOver_View::necklaceSprite, "MV_NeckLash_Use_%d.png"},
  };
  // Every category with a different value, including the bare default 0.
  for (int k = 0; k < 9; ++k) *cases[k].global = k;
  // The choices and the character are set before enter(), because the face is checked as the new
  // scene first shows it, with no tap in between.
  isSelectedChar = 2;
  MackOver_View* v = enter<MackOver_View>(0.1);
  for (int k = 0; k < 9; ++k) {
    char name[40];
    std::snprintf(name, sizeof name, cases[k].pattern, k);
    EXPECT_EQ((v->*cases[k].sprite)->textureName(), name);
    // The name check alone says which file was asked for; this one says that a real picture stands
    // behind it.
    EXPECT_FALSE((v->*cases[k].sprite)->texture()->isPlaceholder()) << name;
  }
  EXPECT_EQ(v->bodySprite->textureName(), "Char_Body_2.png");
  EXPECT_EQ(trace().count("missing"), 0u);
}

TEST_F(Makeover, IgnoresTouchesForOneSecondAndTheBackKeyForTwo) {
  MackOver_View* v = enter<MackOver_View>(0.5);
  tapNode(v->nextArrow);
  tapNode(v->itemButtons[0][8]);
  EXPECT_EQ(v->currentPage, 0);
  EXPECT_EQ(isHair, 0);
  EXPECT_EQ(effects("tap button.mp3"), 0u);

  // This press comes before the two seconds are up and must have no effect. The keyboard is off
  // here because it has not been switched on yet, and it still comes on by itself later.
  h.back();
  EXPECT_FALSE(v->isKeyboardEnabled());
  wait(1.6);  // 2.1 s after the build
  ASSERT_TRUE(v->isKeyboardEnabled());
  ASSERT_TRUE(inputOn());
  h.back();
  // Now the keyboard is off because the press was taken, and touch input goes off with it.
  EXPECT_FALSE(v->isKeyboardEnabled());
  EXPECT_FALSE(inputOn());
}

}  // namespace
}  // namespace wardrobe_test
