// Paging the category panel with the arrows and changing the category with the icons.
#include "game/makeover/MackOver_View.h"
#include "game_makeover/WardrobeFixture.h"

namespace wardrobe_test {
namespace {

using MakeoverPanel = WardrobeFixture;

// A point inside icon 0 (page 0), icon 2 (page 1) and icon 6 (page 3) alike, as each lies on its
// own page: only the opacity tells the icon on show from the others.
constexpr zw::Vec2 kSharedIconSpot{216, 130};

TEST_F(MakeoverPanel, NextArrowPagesToPageFourAndPreviousArrowBackToZero) {
  MackOver_View* v = enter<MackOver_View>(1.1);
  for (int page = 1; page <= 4; ++page) {
    tapNode(v->nextArrow);
    wait(0.8);
    EXPECT_EQ(v->currentPage, page);
    EXPECT_EQ(v->panelPages[page]->position(), zw::Vec2(0, 0));
    EXPECT_EQ(v->panelPages[page - 1]->position(), zw::Vec2(-768, 0));
    for (int c = 0; c < 9; ++c)
      EXPECT_EQ(v->categoryIcons[c]->opacity(), c / 2 == page ? 255 : 250) << "icon " << c;
  }
  EXPECT_EQ(v->nextArrow->opacity(), 150);
  EXPECT_EQ(v->prevArrow->opacity(), 255);
  EXPECT_EQ(effects("tap button.mp3"), 4u);

  // A dimmed arrow neither pages nor sounds.
  tapNode(v->nextArrow);
  wait(0.8);
  EXPECT_EQ(v->currentPage, 4);
  EXPECT_EQ(effects("tap button.mp3"), 4u);

  for (int page = 3; page >= 0; --page) {
    tapNode(v->prevArrow);
    wait(0.8);
    EXPECT_EQ(v->currentPage, page);
    EXPECT_EQ(v->panelPages[page]->position(), zw::Vec2(0, 0));
    EXPECT_EQ(v->panelPages[page + 1]->position(), zw::Vec2(768, 0));
  }
  EXPECT_EQ(v->prevArrow->opacity(), 150);
  EXPECT_EQ(v->nextArrow->opacity(), 255);
  // Paging never changes the category on show.
  EXPECT_EQ(v->currentCategory, 0);
  EXPECT_TRUE(v->itemLists[0]->isVisible());
}

TEST_F(MakeoverPanel, TapsWithinPointEightSecondsOfAnArrowAreNotDelivered) {
  MackOver_View* v = enter<MackOver_View>(1.1);
  tapNode(v->nextArrow);
  wait(0.5);
  EXPECT_FALSE(inputOn());
  tapNode(v->nextArrow);
  tapNode(v->itemButtons[0][8]);
  EXPECT_EQ(v->currentPage, 1);
  EXPECT_EQ(isHair, 0);
  EXPECT_EQ(effects("tap button.mp3"), 1u);

  wait(0.3);
  EXPECT_TRUE(inputOn());
  tapNode(v->nextArrow);
  EXPECT_EQ(v->currentPage, 2);
}

TEST_F(MakeoverPanel, IconOnShowDoesNothingAndIconsOfHiddenPagesAreIgnored) {
  MackOver_View* v = enter<MackOver_View>(1.1);
  tap(kSharedIconSpot);
  EXPECT_EQ(v->currentCategory, 0);
  EXPECT_EQ(effects("tap button.mp3"), 0u);
  EXPECT_GT(v->categoryIcons[0]->runningActionCount(), 0);  // still jumping

  tapNode(v->nextArrow);
  wait(0.8);
  tap(kSharedIconSpot);
  EXPECT_EQ(v->currentCategory, 2);
}

TEST_F(MakeoverPanel, IconChangesTheListAndTheJumpingIcon) {
  MackOver_View* v = enter<MackOver_View>(1.1);
  tapNode(v->categoryIcons[1]);
  EXPECT_EQ(v->currentCategory, 1);
  EXPECT_EQ(effects("tap button.mp3"), 1u);
  EXPECT_FALSE(v->itemLists[0]->isVisible());
  EXPECT_TRUE(v->itemLists[1]->isVisible());
  EXPECT_EQ(v->categoryIcons[0]->runningActionCount(), 0);
  EXPECT_GT(v->categoryIcons[1]->runningActionCount(), 0);
  // The stopped jump leaves icon 0 on its place, not in mid-air.
  EXPECT_EQ(v->categoryIcons[0]->position(), zw::Vec2(216, 119));

  // The new list slides at a constant speed to its bottom end in 3 s.
  zw::ui::ListView* list = v->itemLists[1];
  EXPECT_TRUE(list->isScrolling());
  wait(3.0);
  EXPECT_FLOAT_EQ(list->innerContainerY(), list->bottomEndY());
}

}  // namespace
}  // namespace wardrobe_test
