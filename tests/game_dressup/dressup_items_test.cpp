// Playing the dress-up: changing the category, putting items on and taking them off, the locks,
// the end view once all six categories are used, the screenshot hooks and plain touches.
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/dressup/DressUp_View.h"
#include "game/overlays/Hand_Indication.h"
#include "game/overlays/setting_panel.h"
#include "game_makeover/WardrobeFixture.h"

namespace wardrobe_test {
namespace {

// The bottom thumbnails are the ones on show once a list has slid to its end.
constexpr int kFreeItem = 8;    // item 9
// Indices here count from 0 while the item globals hold the index plus one, so wearing this item
// sets its global to 10, and 0 means nothing is worn.
constexpr int kLockedItem = 9;  // item 10

class DressUpItems : public WardrobeFixture {
 protected:
  // The level is set before the view is entered, as it is on the way in from the activity list,
  // where 3 stands for the dress-up.
  DressUp_View* enterDressUp() {
    isWhichLevel = 3;
    return enter<DressUp_View>();
  }
  // Returns without a tap or a wait when the category is already on show, since that tap would
  // just sound. Otherwise the 3 seconds let the new list slide to its end, which brings the bottom
  // thumbnails to where a tap can reach them.
  void showCategory(DressUp_View* v, int c) {
    if (v->currentCategory == c) return;
    tapNode(v->categoryButtons[c]);
    wait(3.0);
  }
  // A pick is a toggle: tapping the item already worn takes it off. Tests that want something put
  // on must start from another item or from none.
  void pick(DressUp_View* v, int c, int item = kFreeItem) {
    showCategory(v, c);
    tapNode(v->itemButtons[c][item]);
  }
  // Null until the end view opens, so the tests read this pointer as the sign that the dress-up is
  // finished.
  zw::ParticleSystem* confetti() const { return DV_Indication[0]->completeParticle; }
};

TEST_F(DressUpItems, CategoryButtonChangesTheListAndTheRockingButton) {
  DressUp_View* v = enterDressUp();
  wait(0.1);  // button 0 in mid-rock
  tapNode(v->categoryButtons[3]);
  EXPECT_EQ(v->currentCategory, 3);
  EXPECT_EQ(effects("Ball Tap.mp3"), 1u);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(v->itemLists[c]->isVisible(), c == 3) << "list " << c;
  // Stopping the rock is not enough: halted in mid-swing, the button would stay tilted, so its
  // rotation must also return to 0.
  EXPECT_EQ(v->categoryButtons[0]->runningActionCount(), 0);
  EXPECT_EQ(v->categoryButtons[0]->rotation(), 0.0f);
  EXPECT_GT(v->categoryButtons[3]->runningActionCount(), 0);
  zw::ui::ListView* list = v->itemLists[3];
  EXPECT_TRUE(list->isScrolling());
  wait(3.0);
  EXPECT_FLOAT_EQ(list->innerContainerY(), list->bottomEndY());
}

TEST_F(DressUpItems, TheButtonOnShowOnlySounds) {
  DressUp_View* v = enterDressUp();
  tapNode(v->categoryButtons[0]);
  EXPECT_EQ(effects("Ball Tap.mp3"), 1u);
  EXPECT_EQ(v->currentCategory, 0);
  EXPECT_TRUE(v->itemLists[0]->isVisible());
  EXPECT_GT(v->categoryButtons[0]->runningActionCount(), 0);
}

TEST_F(DressUpItems, EarringsBurstTwiceAndEveryOtherItemOnce) {
  struct Case {
    int c;
    int* global;
    zw::Vec2 first, second;
  };
  // An empty second point marks a single burst, which is why a pair is recognised by comparing it
  // with a default Vec2.
  const Case cases[] = {
      {0, &isHair, {369, 858}, {}},     {1, &isDress, {380, 583}, {}},
      {2, &isNecklash, {372, 718}, {}}, {3, &isEaring, {338, 780}, {418, 780}},
      {4, &isBag, {245, 449}, {}},      {5, &isShoose, {382, 115}, {}},
  };
  DressUp_View* v = enterDressUp();
  for (const Case& k : cases) {
    SCOPED_TRACE("category " + std::to_string(k.c));
    showCategory(v, k.c);
    // Sounds add up over the whole loop, so both counts are taken after the category change and
    // just before the tap, and compared as differences.
    size_t chimes = effects("Correct Put.mp3"), asks = asked("Correct Put.mp3");
    tapNode(v->itemButtons[k.c][kFreeItem]);
    wait(0.2);
    EXPECT_EQ(*k.global, kFreeItem + 1);
    bool paired = k.second != zw::Vec2();
    // The earrings' two bursts chime in one frame: asked twice, heard once.
    EXPECT_EQ(asked("Correct Put.mp3") - asks, paired ? 2u : 1u);
    EXPECT_EQ(effects("Correct Put.mp3") - chimes, 1u);
    ASSERT_NE(DV_Indication[0]->burstParticle, nullptr);
    EXPECT_EQ(DV_Indication[0]->burstParticle->position(), k.first);
    if (paired) {
      ASSERT_NE(DV_Indication[1]->burstParticle, nullptr);
      EXPECT_EQ(DV_Indication[1]->burstParticle->position(), k.second);
    }
  }
}

TEST_F(DressUpItems, TakingAnItemOffCountsAsUsingItsCategory) {
  // Worn before the view is built, so the one pick below hits the same item and removes it: the
  // global goes from 9 to 0.
  isDress = kFreeItem + 1;
  DressUp_View* v = enterDressUp();
  pick(v, 1);
  EXPECT_EQ(isDress, 0);
  EXPECT_EQ(v->dressSprite->textureName(), "DV_Dress_Use_0.png");
  EXPECT_EQ(v->categoryUsed[1], 1);
  // The same delay after which a put-on item has chimed, so silence here means that no chime is
  // coming.
  wait(0.2);
  EXPECT_EQ(effects("Correct Put.mp3"), 0u);
}

TEST_F(DressUpItems, SixUsedCategoriesInAnyOrderOpenTheEndViewOnTheSixthTapOnce) {
  // The second order begins away from the category shown on entry and ends on 4, so finishing
  // cannot depend on the button order or on which category comes last.
  const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4, 5}, {5, 3, 1, 0, 2, 4}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE("order starting " + std::to_string(order[0]));
    DressUp_View* v = enterDressUp();
    for (size_t n = 0; n < order.size(); ++n) {
      // Repeated taps in a category never finish the dress-up early.
      pick(v, order[n]);
      pick(v, order[n], kFreeItem - 1);
      if (n + 1 < order.size()) {
        EXPECT_EQ(confetti(), nullptr) << "after " << n + 1 << " categories";
        EXPECT_FALSE(DressUpSetting->isOpen);
      }
    }
    ASSERT_NE(confetti(), nullptr);
    EXPECT_EQ(confetti()->position(), zw::Vec2(384, 1024));
    EXPECT_TRUE(DressUpSetting->isOpen);
    // Each category was tapped twice, yet all read 3, so this value is not a plain count of taps.
    for (int c = 0; c < 6; ++c) EXPECT_EQ(v->categoryUsed[c], 3);

    // Once per visit: later picks leave the end view alone.
    zw::ParticleSystem* first = confetti();
    pick(v, order[0]);
    pick(v, order[3]);
    EXPECT_EQ(confetti(), first);
    // The item globals outlive the view; without this the second order would start with items
    // already worn.
    resetItemChoices();
  }
}

TEST_F(DressUpItems, ALockedTapNeverCountsTowardsTheEnd) {
  DressUp_View* v = enterDressUp();
  // Categories 0 to 4 are now used, so anything that counted for category 5 would open the end
  // view at once.
  for (int c = 0; c < 5; ++c) pick(v, c);
  showCategory(v, 5);

  tapNode(v->itemButtons[5][kLockedItem]);  // offline: the message box only
  EXPECT_EQ(messages().shown().size(), 1u);
  EXPECT_EQ(v->categoryUsed[5], 0);
  EXPECT_TRUE(v->lockBadges[5][kLockedItem]->isVisible());

  goOnline(true);
  // Unlocking and wearing take separate taps: this one removes the badge but leaves the global at
  // 0 and the category unused.
  tapNode(v->itemButtons[5][kLockedItem]);  // the ad, and the lock is gone
  EXPECT_EQ(adShows("rewarded"), 1u);
  EXPECT_FALSE(v->lockBadges[5][kLockedItem]->isVisible());
  EXPECT_EQ(isShoose, 0);
  EXPECT_EQ(v->categoryUsed[5], 0);
  EXPECT_EQ(confetti(), nullptr);

  // The same thumbnail now acts as a free item: the global becomes 9 + 1 = 10 and the sixth
  // category completes the dress-up.
  tapNode(v->itemButtons[5][kLockedItem]);
  EXPECT_EQ(isShoose, kLockedItem + 1);
  EXPECT_NE(confetti(), nullptr);
}

TEST_F(DressUpItems, ShareWhileCategoryFourIsOnShowRestoresItsListAndRock) {
  DressUp_View* v = enterDressUp();
  showCategory(v, 4);
  // The dress-up lays the panel out in a row: share is the second place.
  tap({51, 968});
  wait(1.1);
  tap({145, 968});
  EXPECT_TRUE(v->leftPanel->isVisible());
  EXPECT_TRUE(v->categoryList->isVisible());
  EXPECT_TRUE(v->rightPanel->isVisible());
  for (int c = 0; c < 6; ++c) EXPECT_EQ(v->itemLists[c]->isVisible(), c == 4) << "list " << c;
  EXPECT_GT(v->categoryButtons[4]->runningActionCount(), 0);

  // Share hides and restores the tools within one tap, so the hooks are called directly to look at
  // the state in between. The character layer must stay visible for the picture, and the hooks are
  // undone in reverse order.
  v->Scale_Full();
  v->Hide_Tool();
  EXPECT_FALSE(v->leftPanel->isVisible());
  EXPECT_FALSE(v->categoryList->isVisible());
  EXPECT_FALSE(v->rightPanel->isVisible());
  for (int c = 0; c < 6; ++c) EXPECT_FALSE(v->itemLists[c]->isVisible());
  EXPECT_TRUE(v->characterLayer->isVisible());
  v->Show_Tool();
  v->Scale_View();
}

TEST_F(DressUpItems, ATouchOutsideTheButtonsOnlyLogsItsPoint) {
  DressUp_View* v = enterDressUp();
  tap({384, 600});
  EXPECT_EQ(logs("Vec2(POSX*384,POSY*600)"), 1u);
  EXPECT_EQ(v->touchPoint, zw::Vec2(384, 600));
  EXPECT_EQ(effects("Ball Tap.mp3"), 0u);
  EXPECT_EQ(v->currentCategory, 0);
}

TEST_F(DressUpItems, BackKeyWorksFromTwoSecondsOn) {
  auto scene = DressUp_View::createScene();
  // Fetched before the scene is moved away, since the local pointer is empty afterwards; the view
  // itself stays alive in the director's scene.
  auto* v = static_cast<DressUp_View*>(scene->children().front().get());
  h.director().replaceScene(std::move(scene));
  wait(1.5);
  h.back();
  EXPECT_TRUE(inputOn());
  // 1.5 s plus 0.6 s makes 2.1 s, just past the two-second mark, so the two back presses fall on
  // either side of it.
  wait(0.6);
  ASSERT_TRUE(v->isKeyboardEnabled());
  h.back();
  // Input and keyboard both go off once the key is accepted, so a further press cannot start a
  // second exit.
  EXPECT_FALSE(inputOn());
  EXPECT_FALSE(v->isKeyboardEnabled());
}

}  // namespace
}  // namespace wardrobe_test
