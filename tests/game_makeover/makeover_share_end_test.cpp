// The makeover around a screenshot from its settings panel, and its end check once every
// category has been used.
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/makeover/MackOver_View.h"
#include "game/overlays/Hand_Indication.h"
#include "game/overlays/setting_panel.h"
#include "game_makeover/WardrobeFixture.h"

namespace wardrobe_test {
namespace {

// Index 8 carries no lock in any category and is on show once a list has slid to its end.
constexpr int kFreeItem = 8;

class MakeoverShareEnd : public WardrobeFixture {
 protected:
  // Pages forwards only, so a test must visit categories in rising order: one on an earlier page
  // would never be reached.
  void showCategory(MackOver_View* v, int c) {
    while (v->currentPage < c / 2) {
      tapNode(v->nextArrow);
      wait(0.8);
    }
    if (v->currentCategory != c) {
      tapNode(v->categoryIcons[c]);
      wait(3.0);
    }
  }
  /// Opens the panel and taps share (the column layout of a process that has not seen the
  /// dress-up yet).
  void share() {
    tap({51, 968});
    // The panel needs time to open before its share button can be tapped.
    wait(1.1);
    tap({51, 864});
  }
};

TEST_F(MakeoverShareEnd, ShareWhileListFourIsOnShowRestoresListFourAlone) {
  isWhichLevel = 2;
  MackOver_View* v = enter<MackOver_View>();
  showCategory(v, 4);
  ASSERT_EQ(v->currentCategory, 4);

  share();
  // Every control is back in the same frame; list 4 alone of the lists.
  EXPECT_TRUE(v->bottomPanel->isVisible());
  EXPECT_TRUE(v->sidePanel->isVisible());
  EXPECT_TRUE(v->nextArrow->isVisible());
  EXPECT_TRUE(v->prevArrow->isVisible());
  for (int p = 0; p < 5; ++p) EXPECT_TRUE(v->panelPages[p]->isVisible());
  // Category 4 differs from the opening category 0, so restoring every list, or falling back to
  // list 0, would fail here.
  for (int c = 0; c < 9; ++c) EXPECT_EQ(v->itemLists[c]->isVisible(), c == 4) << "list " << c;
  // The arrows keep their states: page 2 has both live.
  EXPECT_EQ(v->prevArrow->opacity(), 255);
  EXPECT_EQ(v->nextArrow->opacity(), 255);
}

TEST_F(MakeoverShareEnd, HideToolLeavesTheCharacterAloneAndScaleFullIgnoresTheBanner) {
  MackOver_View* v = enter<MackOver_View>();
  goOnline(false);
  h.frames(1);
  // Without a squeeze at this point, the later check for a scale of 1 would prove nothing.
  ASSERT_LT(v->scaleY(), 1.0f);
  v->Scale_Full();
  v->Hide_Tool();
  // Two frames pass with the banner still on, which shows that the full scale holds and is not
  // squeezed again by the next frame.
  h.frames(2);
  EXPECT_EQ(v->scaleY(), 1.0f);
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (zw::Node* n : {static_cast<zw::Node*>(v->bottomPanel), static_cast<zw::Node*>(v->sidePanel),
                      static_cast<zw::Node*>(v->nextArrow), static_cast<zw::Node*>(v->prevArrow)})
    EXPECT_FALSE(n->isVisible());
  for (int p = 0; p < 5; ++p) EXPECT_FALSE(v->panelPages[p]->isVisible());
  for (int c = 0; c < 9; ++c) EXPECT_FALSE(v->itemLists[c]->isVisible());
  EXPECT_TRUE(v->characterLayer->isVisible());
  EXPECT_TRUE(v->backgroundSprite->isVisible());

  v->Show_Tool();
  // Undoes Scale_Full: one frame later the banner squeezes the screen again.
  v->Scale_View();
  h.frames(1);
  EXPECT_LT(v->scaleY(), 1.0f);
  EXPECT_TRUE(v->itemLists[0]->isVisible());
}

TEST_F(MakeoverShareEnd, UsingTheNinthCategoryOpensTheEndViewOnce) {
  MackOver_View* v = enter<MackOver_View>();
  for (int c = 0; c < 9; ++c) {
    showCategory(v, c);
    tapNode(v->itemButtons[c][kFreeItem]);
    // After each of the first eight picks the flag is just 1, with no confetti and the panel
    // closed.
    if (c < 8) {
      EXPECT_EQ(v->categoryUsed[c], 1);
      EXPECT_EQ(MV_Indication[0]->completeParticle, nullptr) << "after category " << c;
      EXPECT_FALSE(MackUpSetting->isOpen);
    }
  }
  // The ninth pick runs the end check, which turns all nine flags from 1 to 3.
  for (int c = 0; c < 9; ++c) EXPECT_EQ(v->categoryUsed[c], 3);
  EXPECT_TRUE(MackUpSetting->isOpen);
  zw::ParticleSystem* confetti = MV_Indication[0]->completeParticle;
  ASSERT_NE(confetti, nullptr);
  EXPECT_EQ(confetti->position(), zw::Vec2(384, 1024));

  // Further picks never open it again during the visit.
  wait(1.0);
  // This tap takes item 9 off and the next puts item 8 on, so both kinds of pick are tried. An
  // unchanged confetti pointer means that no second end view was started.
  tapNode(v->itemButtons[8][kFreeItem]);
  tapNode(v->itemButtons[8][kFreeItem - 1]);
  EXPECT_EQ(MV_Indication[0]->completeParticle, confetti);
}

TEST_F(MakeoverShareEnd, EndCheckWaitsForEveryFlag) {
  MackOver_View* v = enter<MackOver_View>(0.1);
  // The flags are set by hand so that Done_View can be tried alone, without paging through nine
  // categories; no taps follow, so 0.1 s of settling is enough.
  for (int c = 0; c < 9; ++c) v->categoryUsed[c] = 1;
  v->categoryUsed[5] = 0;
  v->Done_View();
  EXPECT_FALSE(MackUpSetting->isOpen);
  EXPECT_EQ(MV_Indication[0]->completeParticle, nullptr);
  // A check that finds a flag missing leaves the others at 1, so the end can still come later.
  EXPECT_EQ(v->categoryUsed[0], 1);

  v->categoryUsed[5] = 1;
  v->Done_View();
  EXPECT_TRUE(MackUpSetting->isOpen);
  for (int c = 0; c < 9; ++c) EXPECT_EQ(v->categoryUsed[c], 3);
  zw::ParticleSystem* confetti = MV_Indication[0]->completeParticle;
  // With the flags at 3, a repeated call must keep the same confetti.
  v->Done_View();
  EXPECT_EQ(MV_Indication[0]->completeParticle, confetti);
}

}  // namespace
}  // namespace wardrobe_test
