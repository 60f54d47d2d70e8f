// The slices, the steamer, the pimple remover, the clipper, the dark-circle remover, the rub
// sounds and the release.
#include "SpaFixture.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "game/core/Layout.h"

namespace spa_test {
namespace {

/// Parked at the far point (the hint arrow's endless hop moves it a hair there).
bool parked(const zw::Node* n) {
  return n->position().x > 1e7f && n->position().y > 1e7f;
}

TEST_F(SpaTest, SlicesSnapToTheFreeEyeInTheToolsOrderAndClearTheCirclesAfterThreeSeconds) {
  enter();
  pageTo(2);
  const Vec2 left = layout::point(284, 580), right = layout::point(495, 580);

  // Slice 1 tries the right eye first; over the left eye it takes the left one.
  pickUp(spa->cucumberIcons[1]);
  move(sliceFinger(left));
  EXPECT_FALSE(spa->toolActive);
  EXPECT_EQ(spa->cucumberTools[1]->position(), left);
  EXPECT_EQ(spa->cucumberTools[1]->localZOrder(), 10);
  EXPECT_EQ(spa->cucumberTargets[0], layout::farPoint());
  EXPECT_EQ(lastBurst()->position(), left);
  up(sliceFinger(left));
  seconds(0.3);

  // Slice 0 finds the left eye taken and snaps to the right one only there.
  pickUp(spa->cucumberIcons[0]);
  move(sliceFinger(left));
  EXPECT_TRUE(spa->toolActive);
  EXPECT_EQ(spa->placedSliceCount, 1);
  EXPECT_FALSE(spa->isScheduled("Kakumber_Done"));
  move(sliceFinger(right));
  EXPECT_FALSE(spa->toolActive);
  EXPECT_EQ(spa->cucumberTools[0]->position(), right);
  EXPECT_EQ(spa->cucumberTools[0]->localZOrder(), 9);
  EXPECT_EQ(spa->placedSliceCount, 2);
  EXPECT_TRUE(spa->isScheduled("Kakumber_Done"));
  EXPECT_EQ(lastBurst()->position(), right);
  up(sliceFinger(right));

  seconds(2.9);
  EXPECT_TRUE(spa->darkCircleLeft->isVisible());
  EXPECT_EQ(logs("Appriciation...."), 0u);
  seconds(0.15);
  EXPECT_FALSE(spa->darkCircleLeft->isVisible());
  EXPECT_FALSE(spa->darkCircleRight->isVisible());
  EXPECT_EQ(logs("Appriciation...."), 1u);
  EXPECT_EQ(spa->placedSliceCount, 0);
  EXPECT_EQ(spa->cucumberTargets[0], left);
  EXPECT_EQ(spa->cucumberTargets[1], right);
  seconds(0.35);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(spa->cucumberTools[i]->position(), spa->cucumberIcons[i]->position());
    EXPECT_EQ(spa->cucumberIcons[i]->opacity(), 255);
  }

  // Next time they snap to the same points as the first time.
  pickUp(spa->cucumberIcons[0]);
  move(sliceFinger(left));
  EXPECT_EQ(spa->cucumberTools[0]->position(), left);
}

TEST_F(SpaTest, TakingASliceOffCancelsTheCucumberStep) {
  enter();
  pageTo(2);
  layBothSlices();
  ASSERT_TRUE(spa->isScheduled("Kakumber_Done"));
  seconds(1.0);
  tap(spa->cucumberTools[0]->position());
  EXPECT_FALSE(spa->isScheduled("Kakumber_Done"));
  EXPECT_EQ(spa->placedSliceCount, 1);
  EXPECT_EQ(spa->cucumberTargets[0], layout::point(284, 580));
  seconds(3.5);
  EXPECT_TRUE(spa->darkCircleLeft->isVisible());
  EXPECT_TRUE(spa->darkCircleRight->isVisible());
  EXPECT_EQ(logs("Appriciation...."), 0u);
}

TEST_F(SpaTest, ASliceGlidingBackToThePlateIsNotTakenOff) {
  enter();
  pageTo(2);
  layBothSlices();
  seconds(2.7);  // 3.0 s since the second slice lay down: the step ends, the slices fly home
  frames(3);
  ASSERT_EQ(logs("Appriciation...."), 1u);
  ASSERT_NE(spa->cucumberTools[1]->position(), spa->cucumberIcons[1]->position());
  // A quick tap on a slice on its way home.
  size_t taps = effects("tap button.mp3");
  tap(spa->cucumberTools[1]->position());
  EXPECT_EQ(spa->placedSliceCount, 0);
  EXPECT_EQ(effects("tap button.mp3"), taps);
  EXPECT_EQ(spa->cucumberTargets[1], layout::point(495, 580));

  // The step can be played again to its end.
  seconds(0.5);
  layBothSlices();
  EXPECT_EQ(spa->placedSliceCount, 2);
  EXPECT_TRUE(spa->isScheduled("Kakumber_Done"));
  seconds(3.0);
  EXPECT_EQ(logs("Appriciation...."), 2u);
}

TEST_F(SpaTest, ALoopingToolSoundStopsWhenTheScreenGoesWhileItIsHeld) {
  for (int page : {0, 3}) {
    SCOPED_TRACE(page);
    TearDown();
    SetUp();
    enter();
    pageTo(page);
    pickUp(page == 0 ? spa->showerIconA : spa->steamerIcon);
    ASSERT_EQ(audio->loopingEffects().size(), 1u);
    // The back key while dragging: input goes off, so the release never arrives.
    seconds(2.0);
    key(zw::keycode::kBack);
    harness->director().replaceScene(zw::Scene::create());
    frames(2);
    EXPECT_TRUE(audio->loopingEffects().empty());
  }
}

TEST_F(SpaTest, SteamerPraisesAfterFiveSecondsHeldAndNotBefore) {
  enter();
  pageTo(3);
  pickUp(spa->steamerIcon);
  EXPECT_EQ(effects("steam machine.mp3"), 1u);
  ASSERT_EQ(audio->loopingEffects().size(), 1u);
  seconds(4.9);
  up(spa->touchPoint);
  EXPECT_TRUE(audio->loopingEffects().empty());
  EXPECT_FALSE(spa->isScheduled("Steam_Done"));
  seconds(0.35);
  EXPECT_EQ(logs("Appriciation...."), 0u);

  // The next pick-up starts the five seconds again.
  pickUp(spa->steamerIcon);
  seconds(4.9);
  EXPECT_EQ(logs("Appriciation...."), 0u);
  seconds(0.1);
  EXPECT_EQ(logs("Appriciation...."), 1u);
  EXPECT_EQ(lastBurst()->position(), spa->maskSprite->position());
  // It keeps steaming until let go.
  EXPECT_EQ(audio->loopingEffects().size(), 1u);
  seconds(1.0);
  EXPECT_EQ(logs("Appriciation...."), 1u);
  up(spa->touchPoint);
  EXPECT_TRUE(audio->loopingEffects().empty());
}

TEST_F(SpaTest, SixPimplesRemovedOneByOneEndWithPraise) {
  enter();
  pageTo(4);
  pickUp(spa->pimpleRemoverIcon);
  for (int k = 0; k < 6; ++k) {
    move(fingerFor(10, spa->pimplePositions[k]));
    frames(1);
    EXPECT_EQ(spa->removedPimpleCount, k + 1);
    EXPECT_EQ(spa->pimpleSprites[k]->opacity(), 0);
    EXPECT_EQ(spa->pimpleParticle->position(), spa->pimplePositions[k]);
    EXPECT_EQ(effects("pimple remove.mp3"), k + 1u);
    EXPECT_EQ(logs("Appriciation...."), k == 5 ? 1u : 0u);
  }
  EXPECT_EQ(lastBurst()->position(), spa->maskSprite->position());
  seconds(0.1);
  EXPECT_EQ(chimes(), 1u);
  // Nothing left to take: more moves do nothing.
  move(fingerFor(10, spa->pimplePositions[0]));
  EXPECT_EQ(spa->removedPimpleCount, 6);
  EXPECT_EQ(effects("pimple remove.mp3"), 6u);
}

TEST_F(SpaTest, TwelveHairsPluckedWithTheClipperPausingBetween) {
  enter();
  pageTo(5);
  pickUp(spa->browClipperIcon);
  std::vector<Vec2> hairs;
  for (int i = 0; i < 6; ++i) {
    hairs.push_back(spa->leftHairPositions[i]);
    hairs.push_back(spa->rightHairPositions[i]);
  }

  move(fingerFor(11, hairs[0]));
  const int first = spa->pluckedHairCount;
  EXPECT_GE(first, 1);
  EXPECT_EQ(spa->browClipperTool->textureName(), "Use_EyeClipper2_2.png");
  // Within 0.1 s the closed clipper plucks nothing.
  frames(3);
  move(fingerFor(11, hairs[2]));
  EXPECT_EQ(spa->pluckedHairCount, first);
  frames(4);
  EXPECT_EQ(spa->browClipperTool->textureName(), "Use_EyeClipper2_1.png");
  EXPECT_FALSE(spa->clipperBusy);

  // One move may pluck every hair its contact covers; each open-clipper move on a hair plucks.
  for (size_t i = 1; i < hairs.size(); ++i) {
    zw::Sprite* hair = i % 2 ? spa->rightHairSprites[i / 2] : spa->leftHairSprites[i / 2];
    if (hair->opacity() != 255) continue;
    int before = spa->pluckedHairCount;
    move(fingerFor(11, hairs[i]));
    EXPECT_GT(spa->pluckedHairCount, before) << i;
    EXPECT_EQ(hair->opacity(), 250) << i;
    seconds(0.12);
  }
  EXPECT_EQ(spa->pluckedHairCount, 12);
  EXPECT_EQ(effects("eyebrow hair pick.mp3"), 12u);
  EXPECT_EQ(logs("Appriciation...."), 1u);
  EXPECT_EQ(lastBurst()->position(), layout::point(389, 607));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(spa->leftHairSprites[i]->opacity(), 250);
    EXPECT_EQ(spa->rightHairSprites[i]->opacity(), 250);
  }
  // Closed for good until it is put back; the hairs have fallen off the bottom.
  seconds(1.5);
  EXPECT_TRUE(spa->clipperBusy);
  EXPECT_EQ(spa->browClipperTool->textureName(), "Use_EyeClipper2_2.png");
  EXPECT_EQ(spa->leftHairSprites[0]->position(), Vec2(spa->leftHairPositions[0].x, -200));
  up(spa->touchPoint);
  EXPECT_EQ(spa->browClipperTool->textureName(), "Use_EyeClipper2_1.png");
  EXPECT_EQ(logs("Appriciation...."), 1u);
}

TEST_F(SpaTest, DarkCircleGoesOnTheFiftyFirstTouchingMove) {
  enter();
  pageTo(5);
  pickUp(spa->circleRemoverIcon);
  EXPECT_EQ(spa->hintArrow->position(), layout::point(330, 523));
  Vec2 finger = fingerFor(12, spa->darkCircleLeft->position());
  for (int n = 1; n <= 50; ++n) {
    move(finger + Vec2{n % 2 ? 1.0f : -1.0f, 0});
    frames(1);
  }
  EXPECT_TRUE(parked(spa->hintArrow));
  EXPECT_EQ(spa->darkCircleLeft->opacity(), 5);
  EXPECT_TRUE(spa->darkCircleLeft->isVisible());
  EXPECT_EQ(lastBurst(), nullptr);
  move(finger);
  EXPECT_FALSE(spa->darkCircleLeft->isVisible());
  ASSERT_NE(lastBurst(), nullptr);
  EXPECT_EQ(lastBurst()->position(), spa->darkCircleLeft->position());
  EXPECT_TRUE(spa->darkCircleRight->isVisible());
  EXPECT_EQ(spa->darkCircleRight->opacity(), 255);
  EXPECT_EQ(logs("Appriciation...."), 0u);
  // More moves over the gone circle add nothing.
  for (int n = 0; n < 5; ++n) move(finger + Vec2{static_cast<float>(n), 0});
  seconds(0.2);
  EXPECT_EQ(chimes(), 1u);

  // With the left one gone the hint points at the right one next time.
  up(finger);
  seconds(0.35);
  pickUp(spa->circleRemoverIcon);
  EXPECT_EQ(spa->hintArrow->position(), layout::point(530, 521));
}

TEST_F(SpaTest, ADarkCircleTheCucumbersClearedFadesWithoutABurst) {
  enter();
  pageTo(2);
  layBothSlices();
  seconds(3.0);
  ASSERT_FALSE(spa->darkCircleLeft->isVisible());
  pageTo(5);
  size_t chimed = chimes();
  pickUp(spa->circleRemoverIcon);
  // Neither circle is visible: the hint is not moved by this pick-up.
  EXPECT_GT(spa->hintArrow->position().y, 1e7f);
  Vec2 finger = fingerFor(12, spa->darkCircleLeft->position());
  for (int n = 1; n <= 60; ++n) {
    move(finger + Vec2{n % 2 ? 1.0f : -1.0f, 0});
    frames(1);
  }
  EXPECT_EQ(spa->darkCircleLeft->opacity(), 5);
  EXPECT_EQ(chimes(), chimed);
}

TEST_F(SpaTest, RubSoundPlaysAtMostOncePerLockTime) {
  struct Case {
    int page;
    int tool;
    const char* sound;
    double lock;
  };
  for (Case c : {Case{0, 1, "Cream_mask.mp3", 1.06}, Case{5, 12, "EyeDarkCercleRmv.mp3", 1.82}}) {
    SCOPED_TRACE(c.sound);
    TearDown();
    SetUp();
    enter();
    pageTo(c.page);
    pickUp(c.tool == 1 ? spa->soapIcon : spa->circleRemoverIcon);
    // A steady rub away from anything it could finish.
    Vec2 spot{700, 300};
    for (int f = 0; f < 240; ++f) {
      move(spot + Vec2{f % 2 ? 3.0f : -3.0f, 0});
      frames(1);
    }
    std::vector<double> t = effectTimes(c.sound);
    ASSERT_GE(t.size(), 2u);
    EXPECT_LE(t.size(), static_cast<size_t>(4.0 / c.lock) + 1);
    for (size_t i = 1; i < t.size(); ++i) {
      EXPECT_GE(t[i] - t[i - 1], c.lock - 1e-6);
      EXPECT_LE(t[i] - t[i - 1], c.lock + 2.0 / 60);
    }
    up(spot);
  }
}

TEST_F(SpaTest, AReleaseWithNothingHeldDoesNothing) {
  enter();
  size_t before = harness->trace().events().size();
  down({600, 800});
  move({610, 790});
  up({610, 790});
  EXPECT_TRUE(inputOn());
  EXPECT_FALSE(spa->isScheduled("Touch_Enable"));
  // Not a sound, not a log line: nothing at all happened.
  EXPECT_EQ(harness->trace().events().size(), before);
}

}  // namespace
}  // namespace spa_test
