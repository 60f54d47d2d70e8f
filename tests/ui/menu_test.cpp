/*
 * Tests how a menu with one image button places itself, takes touches and calls back. The fixture
 * builds the item, moves it into a menu on the test layer, and records each callback's sender in
 * `taps`. Taps sent through `h` end up either there or in `layerTouches`, the count for the layer
 * beneath, so many tests check both to see who got the touch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Menu.h"

using namespace zw;
using zw::ui::Menu;
using zw::ui::MenuItemImage;

namespace {
class MenuTest : public test::UiTest {
 protected:
  // A 120 x 60 item in its own menu at (300, 400): its box is (240..360, 370..430).
  void SetUp() override {
    UiTest::SetUp();
    auto it = MenuItemImage::create("120x60.png", "120x60_pressed.png",
                                    [this](Node* sender) { taps.push_back(sender); });
    // Taken before the move below, since `it` gives up the item there and the tests still need to
    // reach it.
    item = it.get();
    menu = layer->addChild(Menu::create(std::move(it)), 5);
    menu->setPosition(300, 400);
  }
  Menu* menu = nullptr;
  MenuItemImage* item = nullptr;
  std::vector<Node*> taps;
};
}  // namespace

TEST_F(MenuTest, MenuPositionIsWhereItsItemsCentreSits) {
  EXPECT_EQ(item->position(), Vec2(0, 0));
  // (60, 30) is the middle of the 120 x 60 item in its own coordinates, so the menu's position is
  // the item's centre and not its corner.
  EXPECT_EQ(item->convertToWorldSpace({60, 30}), Vec2(300, 400));
  menu->runAction(MoveTo(0.5f, {100, 900}));
  h.seconds(0.5);
  EXPECT_EQ(item->convertToWorldSpace({60, 30}), Vec2(100, 900));
}

TEST_F(MenuTest, TapOnTheItemCallsBackWithTheItemAsSender) {
  h.tap({355, 425});
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], item);
  EXPECT_EQ(layerTouches, 0);
  h.tap({365, 400});  // just outside the box
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_EQ(layerTouches, 1);
}

TEST_F(MenuTest, PressedPictureWhileHeldAndNoCallbackWhenReleasedOutside) {
  h.down({300, 400});
  EXPECT_TRUE(item->isSelected());
  EXPECT_EQ(item->shownPicture().textureName(), "120x60_pressed.png");
  // x = 500 is well past the right edge at 360. Leaving the box drops the selection at once,
  // before the finger lifts.
  h.move({500, 400});
  EXPECT_FALSE(item->isSelected());
  h.up({500, 400});
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(item->shownPicture().textureName(), "120x60.png");
}

TEST_F(MenuTest, DisabledMenuIgnoresTaps) {
  menu->setEnabled(false);
  h.tap({300, 400});
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(layerTouches, 1);  // it falls through to the screen below

  // Switched off while held: the release does nothing.
  menu->setEnabled(true);
  h.down({300, 400});
  menu->setEnabled(false);
  // Disabling the menu clears the pressed state right away and does not wait for the release.
  EXPECT_FALSE(item->isSelected());
  h.up({300, 400});
  EXPECT_TRUE(taps.empty());

  menu->setEnabled(true);
  h.tap({300, 400});
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(MenuTest, TopmostOfStackedMenusTakesTheTap) {
  // As a closed settings panel stacks its buttons: the higher z-order is drawn last, asked first.
  std::vector<Node*> under;
  auto it = MenuItemImage::create("120x60.png", "", [&under](Node* s) { under.push_back(s); });
  // Added after the fixture's menu but with z-order 1 against 5, so the z-order must decide and
  // not the order of adding.
  Menu* lower = layer->addChild(Menu::create(std::move(it)), 1);
  lower->setPosition(300, 400);
  h.tap({300, 400});
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_TRUE(under.empty());
}

TEST_F(MenuTest, ScaledItemIsHitByItsScaledBox) {
  item->setScale(0.5f, 2.0f);  // box 60 x 120 around (300, 400)
  // Inside the unscaled box (240..360) but outside the scaled one (270..330).
  h.tap({340, 400});
  EXPECT_TRUE(taps.empty());
  // The reverse case: y = 455 is above the unscaled top edge at 430 but below the scaled one at
  // 460.
  h.tap({320, 455});
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(MenuTest, SetNormalImageChangesThePictureButNotTheSize) {
  item->setNormalImage("100x80.png");
  EXPECT_EQ(item->normalImage(), "100x80.png");
  EXPECT_EQ(item->shownPicture().textureName(), "100x80.png");
  EXPECT_EQ(item->contentSize(), Size(120, 60));
  // Each side is limited on its own: the height of 80 comes down to 60, while the width of 100
  // already fits into 120 and stays.
  EXPECT_EQ(item->shownPicture().contentSize(), Size(100, 60));
  EXPECT_EQ(item->pressedImage(), "120x60_pressed.png");
}

TEST_F(MenuTest, HiddenMenuAndDisabledItemTakeNoTouch) {
  menu->setVisible(false);
  h.tap({300, 400});
  menu->setVisible(true);
  item->setEnabled(false);
  h.tap({300, 400});
  EXPECT_TRUE(taps.empty());
  // Both taps reach the layer: one past the hidden menu, one past the disabled item.
  EXPECT_EQ(layerTouches, 2);
}

TEST_F(MenuTest, TouchWhoseEndWasLostWhileInputWasOffDoesNotLeaveTheMenuDeaf) {
  EventDispatcher& input = h.director->eventDispatcher();
  h.down({300, 400});
  input.setEnabled(false);  // e.g. a screen switching input off while a finger is down
  h.up({300, 400});
  input.setEnabled(true);
  EXPECT_TRUE(taps.empty());
  // A menu still waiting for the end of the first touch would ignore this one.
  h.tap({300, 400});
  EXPECT_EQ(taps.size(), 1u);
}
