/*
 * Checks on which frame a node's timers fire, in what order, and when they stop. Simulated time
 * moves only when a test steps the harness, at 60 frames a second, so delays translate into exact
 * frame counts. Callbacks record into local variables, which the test compares after stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineHarness.h"

using namespace zw;

TEST(Scheduler, DueTimersRunInTheOrderTheyWereScheduled) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  std::vector<std::string> order;
  layer->scheduleOnce(
      "b", [&] { order.push_back("b"); }, 0.5f);
  // Same delay as "b" but scheduled later, so sorting by key instead of by arrival would show up
  // as a wrong order.
  layer->scheduleOnce(
      "a", [&] { order.push_back("a"); }, 0.5f);
  layer->scheduleOnce(
      "c", [&] { order.push_back("c"); }, 0.2f);
  h.frames(12);  // 0.2 s
  EXPECT_EQ(order, (std::vector<std::string>{"c"}));
  h.frames(18);  // 0.5 s: b and a are due in the same frame
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(Scheduler, OneShotNeverFiresInTheFrameThatScheduledIt) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  int fired = 0;
  uint64_t firedFrame = 0;
  // Scheduled from inside a frame with delay 0: it runs in the next frame.
  layer->scheduleOnce(
      "outer",
      [&] {
        layer->scheduleOnce(
            "inner",
            [&] {
              ++fired;
              firedFrame = h.director->frameCount();
            },
            0);
      },
      0);
  h.frames(1);
  EXPECT_EQ(fired, 0);
  h.frames(1);
  EXPECT_EQ(fired, 1);
  // Frame 1 runs the outer timer, which adds the inner one; frame 2 runs that.
  EXPECT_EQ(firedFrame, 2u);
}

TEST(Scheduler, DelayOfOneSecondFiresOnFrameSixty) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  uint64_t at = 0;
  layer->scheduleOnce(
      "t", [&] { at = h.director->frameCount(); }, 1.0f);
  // Sixty float steps of 1/60 need not add up to exactly 1.0, and that rounding must not push the
  // timer to frame 61.
  h.frames(59);
  EXPECT_EQ(at, 0u);
  h.frames(1);
  EXPECT_EQ(at, 60u);
}

TEST(Scheduler, TimersWaitWhileTheirNodeIsOffStageAndUnscheduleStops) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  auto offStage = Node::create();
  int offCount = 0, every = 0;
  offStage->schedule("count", [&](float) { ++offCount; });
  layer->schedule("every", [&](float) { ++every; });
  h.frames(10);
  EXPECT_EQ(offCount, 0);
  EXPECT_EQ(every, 10);
  layer->addChild(std::move(offStage));
  h.frames(5);
  // Counting starts on joining the stage: the ten frames spent off it are not made up, or this
  // would be 15.
  EXPECT_EQ(offCount, 5);
  layer->unschedule("every");
  h.frames(5);
  EXPECT_EQ(every, 15);
  EXPECT_FALSE(layer->isScheduled("every"));
}

TEST(Scheduler, RescheduleReplacesTheTimerWithTheSameKey) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  int a = 0, b = 0;
  layer->scheduleOnce(
      "k", [&] { ++a; }, 0.1f);
  layer->scheduleOnce(
      "k", [&] { ++b; }, 0.1f);
  // Long enough for both 0.1 s delays, so a stays 0 because its timer was replaced.
  h.seconds(0.5);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST(Scheduler, RepeatingCallbackKeepsItsOwnStateUntilItStopsItself) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  std::vector<int> seen;
  // Interval 0 means each frame; both intervals leave room for far more than three calls in the
  // second.
  for (float interval : {0.0f, 0.1f}) {
    SCOPED_TRACE(interval);
    seen.clear();
    layer->schedule(
        "count",
        [&, layer, n = 0](float) mutable {
          seen.push_back(++n);
          if (n == 3) layer->unschedule("count");  // its state must outlive this call
          seen.push_back(n);
        },
        interval);
    h.seconds(1.0);
    // n lives inside the callback, so calling a fresh copy each time would give 1, 1 over and
    // over.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_FALSE(layer->isScheduled("count"));
  }
}
