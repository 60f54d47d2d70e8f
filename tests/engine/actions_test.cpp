/*
 * Checks the timing and end values of actions by attaching them to plain nodes and stepping the
 * director frame by frame. Each test, or each case in a table, builds its own harness, so no
 * action, listener or frame count carries over. The harness runs 60 frames a second: a 1.0 s
 * action is still listed after 59 frames and gone after the 60th, and several tests look on both
 * sides of that edge. The easing curves are also called directly, without a node.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "support/EngineHarness.h"

using namespace zw;

TEST(Actions, JumpOfTwoHopsLandsExactlyWhereItStarted) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* n = layer->addChild(Node::create());
  n->setPosition(550, 472);
  n->runAction(JumpBy(1.0, {0, 0}, 20, 2));
  float highest = 0;
  // Each hop takes half a second, so the tops come at frames 15 and 45, both within the 59 frames
  // sampled.
  for (int i = 0; i < 59; ++i) {
    h.frames(1);
    highest = std::max(highest, n->position().y - 472);
  }
  EXPECT_EQ(n->runningActionCount(), 1);
  EXPECT_NEAR(highest, 20, 0.5);
  h.frames(1);
  EXPECT_EQ(n->runningActionCount(), 0);
  // Compared for equality, not nearness: a bit of hop height left over at the end would shift a
  // node with every jump it makes.
  EXPECT_EQ(n->position(), Vec2(550, 472));
}

TEST(Actions, SequenceWithZeroLengthStepsFinishesWithTheMove) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* n = layer->addChild(Node::create());
  n->setPosition(100, 100);
  // Actions have to run on a hidden node too; if hiding paused them, the y check after 59 frames
  // would fail.
  n->setVisible(false);
  n->runAction(
      Sequence(FadeTo(0, 255), MoveBy(1.0, {0, -30}), FadeTo(0, 0), MoveTo(0, {100, 100})));
  h.frames(1);
  EXPECT_EQ(n->opacity(), 255);  // the first 0 s step ran in the first frame
  h.frames(58);
  EXPECT_EQ(n->runningActionCount(), 1);
  EXPECT_LT(n->position().y, 100);
  h.frames(1);  // frame 60: the move ends and both 0 s steps with it
  EXPECT_EQ(n->runningActionCount(), 0);
  EXPECT_EQ(n->opacity(), 0);
  // The move alone would leave the node at y = 70. Being back at 100 shows that the last 0 s step
  // ran, and ran after the move.
  EXPECT_EQ(n->position(), Vec2(100, 100));
}

TEST(Actions, RepeatForeverKeepsAnExactPeriod) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* n = layer->addChild(Node::create());
  int calls = 0;
  uint64_t lastFrame = 0;
  // A period of 0.35 s is not a whole number of frames: leftovers must carry over.
  n->runAction(RepeatForever(Sequence(DelayTime(0.35), CallFunc([&] {
                                        ++calls;
                                        lastFrame = h.director->frameCount();
                                      }))));
  h.frames(2100);  // 35 s = 100 periods
  // The hundredth call is due in frame 2100 itself, the last one stepped. A period that came out
  // slightly long would leave 99 calls, and one that came out short would put the last call in an
  // earlier frame.
  EXPECT_EQ(calls, 100);
  EXPECT_EQ(lastFrame, 2100u);
}

TEST(Actions, RotateRepeatForeverTurnsSevenHundredTwentyInTenSeconds) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* n = layer->addChild(Node::create());
  n->runAction(RepeatForever(RotateBy(10.0, 720)));
  h.seconds(5.0);
  // 72 degrees a second for 5 s. The angle is expected to read 360, so it must not be wrapped back
  // to 0 after a full turn.
  EXPECT_NEAR(n->rotation(), 360, 0.01);
}

TEST(Actions, EasingEndpointsAreExact) {
  struct Case {
    float (*fn)(float);
    const char* name;
  };
  // The back curves leave the 0 to 1 range on the way, so the ends are pinned separately: a curve
  // that missed 1 would make an eased move stop beside its target.
  for (Case c : {Case{ease::backIn, "backIn"}, Case{ease::backOut, "backOut"},
                 Case{ease::backInOut, "backInOut"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.fn(0), 0, 1e-6);
    EXPECT_NEAR(c.fn(1), 1, 1e-6);
  }
  EXPECT_LT(ease::backIn(0.2f), 0);   // pulls back first
  EXPECT_GT(ease::backOut(0.8f), 1);  // overshoots at the end
  EXPECT_NEAR(ease::backInOut(0.5f), 0.5f, 1e-6);

  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* n = layer->addChild(Node::create());
  n->setPosition(1000, 601);
  n->runAction(EaseBackInOut(MoveTo(1.0, {694, 601})));
  h.seconds(1.0);
  // The curve is allowed an error of 1e-6 at its end, but the node is not: the finished move has
  // to leave it on the target itself.
  EXPECT_EQ(n->position(), Vec2(694, 601));
}

TEST(Actions, SpawnEndsWithItsLongestAndStopAllActionsStops) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* n = layer->addChild(Node::create());
  n->runAction(Spawn(ScaleTo(0.5, 2.0f), RotateTo(1.0, 90)));
  h.seconds(0.5);
  EXPECT_EQ(n->scaleX(), 2.0f);
  // A spawn counts as one action however many it holds, and it stays until the 1.0 s turn is done,
  // although the scaling has already ended.
  EXPECT_EQ(n->runningActionCount(), 1);
  h.seconds(0.5);
  EXPECT_EQ(n->runningActionCount(), 0);
  EXPECT_FLOAT_EQ(n->rotation(), 90);

  // One endless and one finite action, so stopping is shown to work on both kinds halfway through.
  n->runAction(RepeatForever(JumpBy(1.0, {0, 0}, 10, 2)));
  n->runAction(MoveBy(5, {100, 0}));
  EXPECT_EQ(n->runningActionCount(), 2);
  n->stopAllActions();
  EXPECT_EQ(n->runningActionCount(), 0);
}

TEST(Actions, RotateToTakesTheShortWay) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* n = layer->addChild(Node::create());
  n->setRotation(10);
  n->runAction(RotateTo(0.2, 0));
  h.frames(6);
  // Halfway through the 12 frames the angle must lie between 0 and 10. Turning the long way, up
  // towards 360, would already be above 10.
  EXPECT_GT(n->rotation(), 0);
  EXPECT_LT(n->rotation(), 10);
  h.frames(6);
  EXPECT_FLOAT_EQ(n->rotation(), 0);
}

// Whatever starts an action, its first step is in the next frame: a 0.1 s move ends 0.1 s (six
// frames) after it started, from a touch between frames as from a timer, an every-frame
// callback or another action's callback during one.
TEST(Actions, AnActionEndsItsDurationAfterWhateverStartedIt) {
  using Arm = void (*)(test::EngineHarness&, Layer*, std::function<void()>);
  // Each entry's arm function sets up one way of calling start. It takes start by value because
  // the timers and the action callback fire only after arm has returned.
  const struct {
    const char* starter;
    Arm arm;
  } cases[] = {
      {"touch",
       [](test::EngineHarness& h, Layer* layer, std::function<void()> start) {
         auto l = std::make_unique<TouchListener>();
         l->onBegan = [start](Touch*) {
           start();
           return true;
         };
         h.director->eventDispatcher().addTouchListener(layer, std::move(l));
         h.frames(7);
         h.down({300, 300});
       }},
      {"one-shot timer",
       [](test::EngineHarness&, Layer* layer, std::function<void()> start) {
         layer->scheduleOnce("go", start, 0.25f);
       }},
      {"every-frame timer",
       [](test::EngineHarness&, Layer* layer, std::function<void()> start) {
         layer->schedule("each", [start, n = 0](float) mutable {
           if (++n == 9) start();
         });
       }},
      {"action callback",
       [](test::EngineHarness&, Layer* layer, std::function<void()> start) {
         layer->runAction(Sequence(DelayTime(0.2), CallFunc(start)));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.starter);
    test::EngineHarness h;
    Layer* layer = h.runLayer();
    Node* n = layer->addChild(Node::create());
    // -1 marks "never happened", so a starter that fails to fire is caught by the assertion below
    // instead of passing as a time.
    double startedAt = -1, endedAt = -1;
    c.arm(h, layer, [&] {
      startedAt = h.director->totalTime();
      n->runAction(
          Sequence(MoveBy(0.1, {60, 0}), CallFunc([&] { endedAt = h.director->totalTime(); })));
    });
    h.frames(40);
    ASSERT_GE(startedAt, 0);
    // The tolerance is far below one frame (about 0.0167 s), so starting or ending a single frame
    // off fails.
    EXPECT_NEAR(endedAt - startedAt, 0.1, 1e-9);
    EXPECT_EQ(n->position(), Vec2(60, 0));
  }
}

// A value set while a relative action runs holds: the action goes on adding its change there.
TEST(Actions, RelativeActionsAddTheirChangeToWhereverTheNodeIsSet) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();

  Node* mover = layer->addChild(Node::create());
  mover->runAction(MoveBy(1.0, {60, 0}));
  Node* turner = layer->addChild(Node::create());
  turner->runAction(RotateBy(1.0, 90));
  h.frames(30);
  EXPECT_NEAR(mover->position().x, 30, 1e-3);
  EXPECT_NEAR(turner->rotation(), 45, 1e-3);
  mover->setPosition(100, 200);
  turner->setRotation(-50);
  h.frames(30);
  // Half of each change was still to come when the values were set: 100 + 30 = 130 across, and -50
  // + 45 = -5 degrees.
  EXPECT_EQ(mover->position(), Vec2(130, 200));
  EXPECT_FLOAT_EQ(turner->rotation(), -5);

  // An endless jump in place, parked far away, then placed on screen mid-hop: from there it
  // moves frame by frame exactly as the same jump does on a node nobody moved.
  const Vec2 far{100000000.0f, 100000000.0f}, spot{260, 474};
  Node* arrow = layer->addChild(Node::create());
  Node* reference = layer->addChild(Node::create());
  // Near 100000000 neighbouring floats are 8 apart, so a 5-unit hop cannot be stored faithfully in
  // the position. Progress read back from the node would be wrong here.
  arrow->setPosition(far);
  for (Node* n : {arrow, reference}) n->runAction(RepeatForever(JumpBy(1.0, {0, 0}, 5, 2)));
  h.frames(13);
  arrow->setPosition(spot);
  const float hopAtPlacement = reference->position().y;
  // Guards the setup: placed at ground level, the arrow would not test a mid-hop move.
  ASSERT_GT(hopAtPlacement, 1);
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 120; ++i) {
    h.frames(1);
    EXPECT_EQ(arrow->position().x, spot.x) << i;
    // The spot stands for the height reached at placement, not for the ground, so the arrow dips
    // below it when the reference node lands.
    EXPECT_NEAR(arrow->position().y - spot.y, reference->position().y - hopAtPlacement, 1e-3) << i;
    lowest = std::min(lowest, reference->position().y);
    highest = std::max(highest, reference->position().y);
  }
  // Over 120 frames, which is four hops, each landing must return to 0 without building up a
  // drift.
  EXPECT_EQ(lowest, 0);
  EXPECT_NEAR(highest, 5, 0.1);
}
