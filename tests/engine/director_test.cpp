/*
 * Checks when the director swaps scenes, when it frees the old one, and what runs in between. A
 * layer that reports its own destruction stands in the outgoing scene, and the tests step frames
 * around the replacement to pin the moment it goes. The last test covers stopping and restarting
 * the frame loop.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "support/EngineHarness.h"

using namespace zw;

namespace {
// The flag belongs to the test and must outlive the layer, whose destructor writes through the
// pointer.
struct Tracked : Layer {
  bool* destroyed;
  explicit Tracked(bool* d) : destroyed(d) {}
  ~Tracked() override { *destroyed = true; }
};

// Layers made with make_unique have not been initialised, so init() is called here. The name given
// to the layer is what the trace reports as the screen. Ownership moves into the scene, so callers
// that need the layer later keep a raw pointer first.
std::unique_ptr<Scene> sceneWith(std::unique_ptr<Layer> layer, const char* name) {
  auto s = Scene::create();
  layer->init();
  layer->setName(name);
  s->addChild(std::move(layer));
  return s;
}
}  // namespace

TEST(Director, DirectReplacementFreesTheOldSceneAtTheStartOfTheNextFrame) {
  test::EngineHarness h;
  bool oldGone = false;
  h.director->runWithScene(sceneWith(std::make_unique<Tracked>(&oldGone), "Old"));
  h.frames(1);
  h.director->replaceScene(sceneWith(std::make_unique<Layer>(), "New"));
  EXPECT_FALSE(oldGone);
  h.frames(1);
  EXPECT_TRUE(oldGone);
  ASSERT_EQ(h.trace.count("scene"), 2u);
  EXPECT_EQ(h.trace.find("scene")[1]->getStr("screen"), "New");
}

TEST(Director, FadeKeepsTheNewSceneOnStageFromTheStartAndBlocksInput) {
  test::EngineHarness h;
  bool oldGone = false;
  h.director->runWithScene(sceneWith(std::make_unique<Tracked>(&oldGone), "Old"));
  auto incoming = std::make_unique<Layer>();
  Layer* in = incoming.get();
  int timerFrames = 0;
  // The timer and the listener are attached before the layer is in a scene, and both must still
  // work once it is on stage.
  in->schedule("count", [&](float) { ++timerFrames; });
  int touches = 0;
  auto l = std::make_unique<TouchListener>();
  l->onBegan = [&](Touch*) {
    ++touches;
    return true;
  };
  h.director->eventDispatcher().addTouchListener(in, std::move(l));
  h.director->replaceScene(sceneWith(std::move(incoming), "New"), SceneTransition::fade(1.0));

  h.frames(1);
  EXPECT_TRUE(in->isRunning());
  EXPECT_EQ(timerFrames, 1);  // the new scene's timers run from the fade's first frame
  EXPECT_TRUE(h.director->isInTransition());
  h.tap({384, 512});
  h.frames(57);
  EXPECT_EQ(touches, 0);
  EXPECT_FALSE(oldGone);
  h.frames(1);  // frame 60 of the fade: the old scene is freed, input opens
  EXPECT_TRUE(oldGone);
  EXPECT_FALSE(h.director->isInTransition());
  h.tap({384, 512});
  EXPECT_EQ(touches, 1);
}

TEST(Director, SceneReplacedFromInsideAnActionCallbackIsFreedSafely) {
  test::EngineHarness h;
  bool oldGone = false;
  auto first = std::make_unique<Tracked>(&oldGone);
  Tracked* layer = first.get();
  h.director->runWithScene(sceneWith(std::move(first), "Old"));
  Node* button = layer->addChild(Node::create());
  button->runAction(Sequence(JumpBy(0.1, {0, 0}, 10, 1), CallFunc([&] {
                               // The scene goes while its own action is still being stepped.
                               h.director->replaceScene(
                                   sceneWith(std::make_unique<Layer>(), "Next"));
                               layer->removeAllChildren();
                               button->setPosition(1, 1);
                             }),
                             MoveBy(1.0, {5, 5})));
  // Six frames finish the jump and fire the callback; the next one lets the pending replacement
  // take effect.
  h.frames(8);
  EXPECT_TRUE(oldGone);
  // The trailing 1 s move was still waiting in the sequence, so it must be dropped with its node
  // and not stay in the manager.
  EXPECT_EQ(h.director->actionManager().actionCount(), 0u);
}

TEST(Director, StoppedFrameLoopDoesNothing) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  int n = 0;
  layer->schedule("n", [&](float) { ++n; });
  h.frames(3);
  h.director->stopAnimation();
  h.frames(10);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(h.director->frameCount(), 3u);
  h.director->startAnimation();
  h.frames(1);
  // One call, not eleven: the ten stopped frames are not made up for after the restart.
  EXPECT_EQ(n, 4);
}
