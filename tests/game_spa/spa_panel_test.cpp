/*
 * Plays the tool panel with simulated touches: paging with the arrows, picking tools up and
 * putting them back, and what a page change throws away. Timing matters throughout, since touches
 * are off while a page slides or a released tool glides home; the tests therefore let about 0.85 s
 * or 0.35 s pass before the next touch. Tests with several cases run TearDown and SetUp for each
 * one, so counts and positions start afresh.
 */
#include "SpaFixture.h"
#include "game/core/Layout.h"
#include "game/core/ObjClass.h"

namespace spa_test {
namespace {

TEST_F(SpaTest, NextArrowPagesToTheLastPageAndDimsThere) {
  enter();
  for (int page = 1; page <= 5; ++page) {
    tap(nextTap());
    EXPECT_FALSE(inputOn()) << "touches are off during the slide";
    seconds(0.85);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(spa->currentPage, page);
    EXPECT_EQ(spa->prevArrow->opacity(), 255);
    // The pages move like a strip: after the tap to page 2, page 2 stands at x 0 and page 1 at
    // -768.
    EXPECT_EQ(spa->panelPages[page]->position(), Vec2(0, 0));
    EXPECT_EQ(spa->panelPages[page - 1]->position(), Vec2(-768, 0));
  }
  EXPECT_EQ(spa->nextArrow->opacity(), 150);
  // The dimmed arrow must ignore this tap, so the page stays 5 instead of running past the last
  // one.
  tap(nextTap());
  seconds(0.85);
  EXPECT_EQ(spa->currentPage, 5);

  tap(prevTap());
  seconds(0.85);
  EXPECT_EQ(spa->currentPage, 4);
  EXPECT_EQ(spa->nextArrow->opacity(), 255);
  // Going back returns page 5 to the right-hand side, where the next forward slide expects it.
  EXPECT_EQ(spa->panelPages[5]->position(), Vec2(768, 0));
  EXPECT_EQ(spa->panelPages[4]->position(), Vec2(0, 0));
}

TEST_F(SpaTest, AnArrowStillPulsingIgnoresATap) {
  enter();
  tap(nextTap());
  // Touches normally stay off during the slide, which would hide the arrow's own guard. Five
  // frames later, about 0.08 s, the pulse is still running; after another 0.4 s it is over.
  spa->Touch_Enable();  // only the pulse guards the arrow now
  frames(5);
  tap(nextTap());
  EXPECT_EQ(spa->currentPage, 1);
  seconds(0.4);
  tap(nextTap());
  EXPECT_EQ(spa->currentPage, 2);
}

TEST_F(SpaTest, WithTheBannerSqueezingTheScreenToolsArePickedUpWhereTheyAreDrawn) {
  // The fixture has already been set up once, so it is rebuilt for adsOnline to be in place when
  // SetUp runs.
  TearDown();
  adsOnline = true;
  SetUp();
  ObjClass::scaleAfterAd();  // as the title screen does
  seconds(3.0);              // the banner fills and shows
  enter();
  // Without a real squeeze, screen and layer points would coincide and the rest would prove
  // nothing.
  ASSERT_LT(spa->scaleY(), 0.99f);
  // Where the icon and the arrow are on the glass, not where they would be unsqueezed.
  tap(spa->convertToWorldSpace(nextTap()));
  seconds(0.85);
  ASSERT_EQ(spa->currentPage, 1);
  Vec2 brush = spa->convertToWorldSpace(spa->maskBrushIcon->position());
  down(brush);
  EXPECT_TRUE(spa->toolActive);
  EXPECT_EQ(spa->currentTool, 4);
  // The press is given in screen points but touchPoint is kept in the layer's own points, so the
  // conversion has to bring it back to the icon. The tolerance absorbs float rounding.
  EXPECT_NEAR(spa->touchPoint.x, spa->maskBrushIcon->position().x, 0.01f);
  EXPECT_NEAR(spa->touchPoint.y, spa->maskBrushIcon->position().y, 0.01f);
  up(brush);
}

TEST_F(SpaTest, DimmedTowelIsNotPickedUp) {
  enter();
  tap(spa->towelIconA->position());
  EXPECT_FALSE(spa->toolActive);
  EXPECT_EQ(spa->towelIconA->opacity(), 150);
  EXPECT_EQ(effects("tap button.mp3"), 0u);
}

TEST_F(SpaTest, FirstPickUpOfSoapOrBrushLaysItsCream) {
  struct Case {
    int page;
    int tool;
    const char* picture;
    Vec2 maskAt;
  };
  for (Case c : {Case{0, 1, "Soap_Mask.png", layout::point(389, 522)},
                 Case{1, 4, "Pink_Mask.png", layout::point(392, 532)}}) {
    SCOPED_TRACE(c.picture);
    TearDown();
    SetUp();
    enter();
    pageTo(c.page);
    pickUp(c.tool == 1 ? spa->soapIcon : spa->maskBrushIcon);
    EXPECT_TRUE(spa->toolActive);
    EXPECT_EQ(spa->currentTool, c.tool);
    EXPECT_EQ(spa->maskSprite->textureName(), c.picture);
    EXPECT_EQ(spa->maskSprite->position(), c.maskAt);
    EXPECT_TRUE(spa->maskSprite->isVisible());
    EXPECT_EQ(spa->maskSprite->opacity(), 255);
    // The snapshot stands in for the face until the next frame.
    EXPECT_FALSE(spa->characterLayer->isVisible());
    frames(1);
    EXPECT_TRUE(spa->characterLayer->isVisible());
    // One tap sound for the pick-up and one for each arrow tap on the way: 1 on page 0, 2 on page
    // 1.
    EXPECT_EQ(effects("tap button.mp3"), c.page + 1u);
    up(spa->touchPoint);
  }
}

TEST_F(SpaTest, PimpleRemoverPointsTheHintAtTheFirstPimpleUntilOneIsGone) {
  enter();
  pageTo(4);
  pickUp(spa->pimpleRemoverIcon);
  EXPECT_EQ(spa->hintArrow->position(), spa->pimpleSprites[0]->position());
  EXPECT_EQ(spa->hintArrow->position(), layout::point(260, 474));

  // Take pimple 3 off, put the tool back, pick it up again: the hint stays away.
  Vec2 finger = fingerFor(10, spa->pimplePositions[3]);
  move(finger);
  EXPECT_EQ(spa->removedPimpleCount, 1);
  // The parked arrow keeps hopping slightly, so this tests for a huge y instead of equality with
  // the far point.
  EXPECT_GT(spa->hintArrow->position().y, 1e7f);
  up(finger);
  seconds(0.35);
  pickUp(spa->pimpleRemoverIcon);
  EXPECT_GT(spa->hintArrow->position().y, 1e7f);
}

// Picked up, the pimple and dark-circle removers put the hint arrow on their spot, and there
// it shows and keeps hopping in place (5 points high) while the tool is held.
TEST_F(SpaTest, HintArrowShowsAndHopsWhereAToolPointsIt) {
  struct Case {
    int page;
    // A pointer to member, not a sprite pointer, because every case rebuilds the screen; it is
    // resolved against the new spa at pick-up.
    zw::Sprite* Spa_View::*icon;
    Vec2 spot;
  };
  for (const Case& c : {Case{4, &Spa_View::pimpleRemoverIcon, {260, 474}},
                        Case{5, &Spa_View::circleRemoverIcon, {330, 523}}}) {
    SCOPED_TRACE(c.page);
    TearDown();
    SetUp();
    enter();
    pageTo(c.page);
    frames(23);  // the arrow's endless hop is somewhere in the middle of a jump
    pickUp(spa->*c.icon);
    const Vec2 spot = layout::point(c.spot.x, c.spot.y);
    EXPECT_EQ(spa->hintArrow->position(), spot);
    EXPECT_TRUE(spa->hintArrow->isVisibleInTree());
    float lowest = 1e9f, highest = -1e9f;
    // Two seconds of frames, sampled one by one to catch both ends of the hop; x must never drift.
    for (int i = 0; i < 120; ++i) {
      frames(1);
      const Vec2 at = spa->hintArrow->position();
      EXPECT_EQ(at.x, spot.x) << i;
      lowest = std::min(lowest, at.y);
      highest = std::max(highest, at.y);
    }
    // The pick-up can catch the hop at any height, so the range may lie up to 5 points to either
    // side of the spot. Caught 2 points up, for example, it would run from -2 to +3. Only the span
    // of 5 is fixed.
    EXPECT_GE(lowest, spot.y - 5.01f);
    EXPECT_LE(highest, spot.y + 5.01f);
    EXPECT_NEAR(highest - lowest, 5, 0.1);
    up(spa->touchPoint);
  }
}

TEST_F(SpaTest, SliceTakenOffTheRightEyeGoesBackToThePlate) {
  enter();
  pageTo(2);
  pickUp(spa->cucumberIcons[1]);
  // Aimed 4 and 3 points off the mark on purpose, so that resting exactly on the eye proves the
  // slice snapped there.
  Vec2 finger = spa->cucumberTargets[1] - Vec2{0, 20} + Vec2{4, 3};
  move(finger);
  up(finger);
  ASSERT_EQ(spa->placedSliceCount, 1);
  ASSERT_EQ(spa->cucumberTools[1]->position(), layout::point(495, 580));
  // A covered eye's target is moved to the far point, which keeps the other slice from landing on
  // it.
  EXPECT_EQ(spa->cucumberTargets[1], layout::farPoint());
  seconds(0.3);

  // Tapping a slice that lies on an eye takes it off: the count drops at once and the eye's target
  // comes back, free for another slice.
  tap(spa->cucumberTools[1]->position());
  EXPECT_EQ(spa->placedSliceCount, 0);
  EXPECT_EQ(spa->cucumberTargets[1], layout::point(495, 580));
  EXPECT_EQ(spa->cucumberTargets[0], layout::point(284, 580));
  // The icon is still fading in at 0.15 s and is whole by 0.35 s, when the tool lies invisible on
  // top of it.
  seconds(0.15);
  EXPECT_LT(spa->cucumberIcons[1]->opacity(), 255);
  seconds(0.2);
  EXPECT_EQ(spa->cucumberIcons[1]->opacity(), 255);
  EXPECT_EQ(spa->cucumberTools[1]->position(), spa->cucumberIcons[1]->position());
  EXPECT_EQ(spa->cucumberTools[1]->opacity(), 0);
}

TEST_F(SpaTest, PagingDiscardsTheCreamTheDropsAndTheSlices) {
  enter();
  // A half-rubbed soap cream.
  pickUp(spa->soapIcon);
  Vec2 start = spa->touchPoint;
  glide(start, fingerFor(1, spa->probePositions[5]), 10, 1);
  up(spa->touchPoint);
  ASSERT_GT(spa->rubbedProbeCount, 0);
  seconds(0.35);

  tap(nextTap());
  // Checked before any time passes: the tap itself discards the cream, not the end of the slide.
  EXPECT_FALSE(spa->maskSprite->isVisible());
  EXPECT_EQ(spa->maskSprite->opacity(), 0);
  EXPECT_EQ(spa->rubbedProbeCount, 0);
  for (int k = 0; k < 54; ++k) EXPECT_EQ(spa->probeSprites[k]->opacity(), 255) << k;
  seconds(0.85);

  // Both slices on the eyes, then paging away.
  tap(nextTap());
  seconds(0.85);
  layBothSlices();
  ASSERT_EQ(spa->placedSliceCount, 2);
  // The cucumber step is now waiting to finish. Paging must cancel it, or it would complete on
  // another page with no slices laid.
  ASSERT_TRUE(spa->isScheduled("Kakumber_Done"));
  tap(prevTap());
  EXPECT_EQ(spa->placedSliceCount, 0);
  EXPECT_FALSE(spa->isScheduled("Kakumber_Done"));
  for (int i = 0; i < 2; ++i) {
    // On a page change the slices go straight to the far point instead of gliding back to the
    // plate, and both eye targets are restored for the next visit.
    EXPECT_EQ(spa->cucumberTools[i]->position(), layout::farPoint());
    EXPECT_EQ(spa->cucumberIcons[i]->opacity(), 255);
  }
  EXPECT_EQ(spa->cucumberTargets[0], layout::point(284, 580));
  EXPECT_EQ(spa->cucumberTargets[1], layout::point(495, 580));
}

}  // namespace
}  // namespace spa_test
