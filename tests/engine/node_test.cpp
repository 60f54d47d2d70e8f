/*
 * Pins down how scene nodes order their children, turn position, anchor, scale and rotation into
 * boxes and points, and let go of actions, timers and listeners when removed. Most tests build an
 * EngineHarness first, which supplies the Director and lets time advance frame by frame; the last
 * one builds none on purpose. The expected numbers are worked out by hand in a space whose y axis
 * points up.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "support/EngineHarness.h"

using namespace zw;

namespace {
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}
}  // namespace

TEST(Node, ChildrenDrawInZOrderThenArrival) {
  test::EngineHarness h;
  auto root = Node::create();
  Node* a = root->addChild(Node::create(), 1);
  Node* b = root->addChild(Node::create(), 0);
  Node* c = root->addChild(Node::create(), 1);
  Node* d = root->addChild(Node::create(), -1);
  // Lower z comes first: d (-1), b (0), then a and c, which share z 1 and so keep the order they
  // were added in.
  const auto& kids = root->children();
  ASSERT_EQ(kids.size(), 4u);
  EXPECT_EQ(kids[0].get(), d);
  EXPECT_EQ(kids[1].get(), b);
  EXPECT_EQ(kids[2].get(), a);
  EXPECT_EQ(kids[3].get(), c);
}

TEST(Node, SpriteBoundingBoxFollowsAnchorScaleAndRotation) {
  test::EngineHarness h;
  Node n;
  n.setContentSize({100, 50});
  n.setAnchorPoint({0.5f, 0.5f});
  n.setPosition(200, 300);
  // The position places the anchor, here the centre: 200 - 50 = 150 and 300 - 25 = 275. Scaling
  // keeps the anchor fixed, so at (2, 0.5) the corner moves to 200 - 100 = 100 and 300 - 12.5 =
  // 287.5.
  EXPECT_EQ(n.boundingBox(), Rect(150, 275, 100, 50));
  n.setScale(2, 0.5f);
  EXPECT_EQ(n.boundingBox(), Rect(100, 287.5f, 200, 25));
  n.setScale(1);
  n.setRotation(90);  // clockwise: the box stands upright around the same centre
  Rect r = n.boundingBox();
  EXPECT_NEAR(r.size.width, 50, 1e-3);
  EXPECT_NEAR(r.size.height, 100, 1e-3);
  EXPECT_NEAR(r.midX(), 200, 1e-3);
  EXPECT_NEAR(r.midY(), 300, 1e-3);
  // Clockwise rotation sends the local +x axis downwards.
  expectNear(n.convertToWorldSpace({100, 25}), {200, 250});
}

TEST(Node, LayerPositionIsItsCornerAndAnchorOnlyThePivot) {
  test::EngineHarness h;
  Layer layer;
  ASSERT_TRUE(layer.init());
  EXPECT_EQ(layer.contentSize(), Size(768, 1024));
  EXPECT_EQ(layer.boundingBox(), Rect(0, 0, 768, 1024));
  // The pivot is the middle of the top edge. Scaling y by 0.9 leaves 921.6 of 1024, so the bottom
  // rises to 102.4, while the layer's position still means its unscaled corner.
  layer.setAnchorPoint({0.5f, 1.0f});
  layer.setScaleY(0.9f);
  Rect r = layer.boundingBox();
  EXPECT_NEAR(r.maxY(), 1024, 1e-3);  // the top edge stays in place
  EXPECT_NEAR(r.minY(), 1024 * 0.1, 1e-3);
  expectNear(layer.convertToNodeSpace({384, 1024}), {384, 1024});
  expectNear(layer.convertToNodeSpace({384, 1024 * 0.1f}), {384, 0});
}

TEST(Node, ViewToGLToNodeAndBackUnderExactFit) {
  // A frame of another shape still shows the whole 768 x 1024 canvas, stretched per axis.
  test::EngineHarness h({400, 1000});
  Director& d = *h.director;
  expectNear(d.convertToGL({0, 0}), {0, 1024});
  expectNear(d.convertToGL({400, 1000}), {768, 0});
  // View y runs down and GL y runs up: x is 200 * 768 / 400 = 384, y is 1024 - 250 * 1024 / 1000 =
  // 768.
  expectNear(d.convertToGL({200, 250}), {384, 768});
  expectNear(d.convertToUI(d.convertToGL({123, 456})), {123, 456});

  auto parent = Node::create();
  parent->setPosition(100, 200);
  parent->setScale(2);
  Node* child = parent->addChild(Node::create());
  child->setPosition(10, 10);
  // The child's offset is added before the parent's scale: (5 + 10) * 2 + 100 = 130 and (5 + 10) *
  // 2 + 200 = 230.
  Vec2 world = child->convertToWorldSpace({5, 5});
  expectNear(world, {100 + 2 * 15, 200 + 2 * 15});
  expectNear(child->convertToNodeSpace(world), {5, 5});
}

TEST(Node, RemovalDuringCallbackIsFreedAtFrameEnd) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  bool destroyed = false;
  struct Probe : Node {
    bool* flag;
    explicit Probe(bool* f) : flag(f) {}
    ~Probe() override { *flag = true; }
  };
  Node* probe = layer->addChild(std::make_unique<Probe>(&destroyed));
  probe->scheduleOnce(
      "remove",
      [&] {
        // Removal takes the node off stage at once but puts off its destruction, because the
        // running callback belongs to that node.
        probe->removeFromParent();
        EXPECT_FALSE(destroyed);  // still alive inside its own callback
        EXPECT_FALSE(probe->isRunning());
      },
      0);
  h.frames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(layer->childCount(), 0u);
}

TEST(Node, DestroyingANodeDropsItsActionsTimersAndListeners) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* n = layer->addChild(Node::create());
  // One second long, so the single frame below cannot finish it; a count of 0 then comes from the
  // removal.
  n->runAction(MoveTo(1.0, {10, 10}));
  n->schedule("tick", [](float) {});
  h.director->eventDispatcher().addTouchListener(n, std::make_unique<TouchListener>());
  EXPECT_EQ(h.director->actionManager().actionCount(), 1u);
  EXPECT_EQ(h.director->scheduler().timerCount(), 1u);
  n->removeFromParent();
  h.frames(1);
  EXPECT_EQ(h.director->actionManager().actionCount(), 0u);
  EXPECT_EQ(h.director->scheduler().timerCount(), 0u);
  EXPECT_EQ(h.director->eventDispatcher().listenerCount(), 0u);
}

// Without a Director there is no clock: asking a node for an action or a timer is a programmer
// error, caught by the assertion in a debug build, and nothing at all (no crash) in a release.
TEST(Node, ActionsAndTimersWithoutADirectorFollowOneRule) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setLogToStderr(false);
  const struct {
    const char* call;
    void (*ask)(Node&);
  } calls[] = {
      {"runAction",
       [](Node& n) {
         EXPECT_EQ(n.runAction(MoveBy(1.0, {1, 1})), nullptr);
       }},
      {"schedule", [](Node& n) { n.schedule("tick", [](float) {}); }},
      {"scheduleOnce",
       [](Node& n) {
         n.scheduleOnce(
             "once", [] {}, 0.5f);
       }},
  };
  // A Director left over from elsewhere would make the calls below succeed, so the test stops here
  // if one exists.
  ASSERT_EQ(Director::instance(), nullptr);
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    auto n = Node::create();
    // In a debug build the call runs in a child process that must die with this message; in a
    // release build it simply runs here, and the two checks below show that it left nothing
    // behind.
    EXPECT_DEBUG_DEATH(c.ask(*n), "need a Director");
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_FALSE(n->isScheduled("tick"));
  }
  setLogToStderr(true);
}
