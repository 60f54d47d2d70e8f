/*
 * Steps the director frame by frame through the test harness and checks when scenes are built,
 * shown and freed, and when input is shut off. A layer that reports its own destruction shows the
 * exact frame on which an old scene goes. For changes that wait for assets, a fixture installs a
 * pack the test switches to ready and a renderer that counts the loading indicator's quads. The
 * trace then confirms which screen and loading events were reported.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Services.h"
#include "support/EngineHarness.h"

using namespace zw;

namespace {
// The destructor writes through the pointer, so the flag must still exist when the layer is freed.
struct Tracked : Layer {
  bool* destroyed;
  explicit Tracked(bool* d) : destroyed(d) {}
  ~Tracked() override { *destroyed = true; }
};

// Layers made with make_unique have not been initialised, so init() runs here. The name goes on
// the layer, not the scene, which is why tests read it from children()[0]. Only ownership moves,
// so a raw pointer taken beforehand stays valid.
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
  // The call only queues the change: the old scene survives until the next frame begins, so code
  // running inside it can finish.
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
  // Timer and listener are attached before the layer is on stage; neither may act until the scene
  // runs.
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
  // The count reaches exactly 1, so the tap made during the fade was dropped and not held back for
  // delivery.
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
                               // This removes the node whose action is being stepped. The next
                               // line still uses it, so the step must keep the node alive until
                               // the callback returns.
                               layer->removeAllChildren();
                               button->setPosition(1, 1);
                             }),
                             MoveBy(1.0, {5, 5})));
  // The 0.1 s jump takes about six frames of 1/60 s; the rest cover the callback and the
  // replacement at the start of the following frame. The MoveBy left in the sequence must go with
  // its node, hence no actions remain.
  h.frames(8);
  EXPECT_TRUE(oldGone);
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
  // One step for one frame: the ten frames skipped while stopped are not made up.
  EXPECT_EQ(n, 4);
}

namespace {
// A pack that arrives when the test says so, and remembers what the game waited for.
struct LatePack : AssetAvailability {
  // One flag answers for every screen, whatever name is asked about.
  bool ready = false;
  std::vector<std::string> waits;
  bool isReady(const std::string&) override { return ready; }
  void waitFor(const std::string& screen) override { waits.push_back(screen); }
};

// Counts what a frame draws with the indicator's disc picture.
struct DiscCounter : NullRenderer {
  // Reset as each frame begins, so a test reads the count of the latest frame, summed over its
  // draw calls.
  size_t discs = 0;
  void beginFrame(Size, Size) override { discs = 0; }
  void drawQuads(const TexturePtr& t, BlendFunc, const Quad*, size_t n) override {
    if (t && t->name() == "<loading-disc>") discs += n;
  }
};

struct WaitFixture {
  test::EngineHarness h;
  LatePack pack;
  DiscCounter renderer;
  int builds = 0;
  WaitFixture() {
    installAssetAvailability(&pack);
    h.director->setRenderer(&renderer);
    h.director->runWithScene(sceneWith(std::make_unique<Layer>(), "Old"));
    h.frames(1);
  }
  // Members are destroyed in reverse order, so the renderer and pack die before the harness. The
  // director and the global hook must drop their pointers first.
  ~WaitFixture() {
    h.director->setRenderer(nullptr);
    installAssetAvailability(nullptr);
  }
  // The count rises when the factory is called, not when it is made, so a test can tell that a
  // waiting change has built nothing yet. The lambda holds the fixture's address and must not
  // outlive it.
  Director::SceneFactory factory(const char* name) {
    return [this, name] {
      ++builds;
      return sceneWith(std::make_unique<Layer>(), name);
    };
  }
};
}  // namespace

TEST(Director, ChangeToAScreenWhoseAssetsAreInIsTheSameAsReplaceScene) {
  test::EngineHarness h;
  h.director->runWithScene(sceneWith(std::make_unique<Layer>(), "Old"));
  bool built = false;
  // No pack is installed in this test, so nothing has to be waited for and the factory runs inside
  // the call.
  h.director->replaceSceneWhenReady("New", [&] {
    built = true;
    return sceneWith(std::make_unique<Layer>(), "New");
  });
  EXPECT_TRUE(built);  // at the call, as before
  h.frames(1);
  EXPECT_EQ(h.director->runningScene()->children()[0]->name(), "New");
  EXPECT_EQ(h.trace.count("loading"), 0u);
}

TEST(Director, ChangeWaitsOnTheOldSceneWithTheIndicatorAndNoInputThenGoesOnTheFrameTheAssetsArrive) {
  WaitFixture f;
  bool tapped = false;
  Layer* old = static_cast<Layer*>(f.h.director->runningScene()->children()[0].get());
  auto listener = std::make_unique<TouchListener>();
  listener->onBegan = [&](Touch*) { return tapped = true; };
  f.h.director->eventDispatcher().addTouchListener(old, std::move(listener));

  f.h.director->replaceSceneWhenReady("New", f.factory("New"), SceneTransition::fade(1.0));
  f.h.frames(30);
  EXPECT_EQ(f.builds, 0);
  EXPECT_EQ(f.h.director->runningScene()->children()[0].get(), old);
  EXPECT_EQ(f.h.director->waitingFor(), "New");
  // One entry after 30 frames: the pack is told once when the wait starts, not on each frame.
  EXPECT_EQ(f.pack.waits, std::vector<std::string>{"New"});
  EXPECT_EQ(f.renderer.discs, 9u);  // the dark disc and its ring of eight dots
  f.h.tap({100, 100});
  EXPECT_FALSE(tapped);  // a tap while waiting is not kept for later either

  f.pack.ready = true;
  // A single frame has to notice the assets, build the scene, start the fade and stop drawing the
  // indicator.
  f.h.frames(1);
  EXPECT_EQ(f.builds, 1);
  EXPECT_EQ(f.h.director->runningScene()->children()[0]->name(), "New");
  EXPECT_EQ(f.renderer.discs, 0u);
  EXPECT_TRUE(f.h.director->isInTransition());  // through the fade it was asked for
  EXPECT_EQ(f.pack.waits, (std::vector<std::string>{"New", ""}));
  auto loading = f.h.trace.find("loading");
  ASSERT_EQ(loading.size(), 2u);
  EXPECT_EQ(loading[0]->getStr("state"), "wait");
  EXPECT_EQ(loading[1]->getStr("state"), "ready");
  EXPECT_EQ(loading[1]->getStr("screen"), "New");
  // Longer than the 1.0 s fade, so the old scene is freed and its pointer must not be used from
  // here on.
  f.h.seconds(1.1);
  f.h.tap({100, 100});
  EXPECT_FALSE(tapped);  // the old scene has gone; input is open again
  EXPECT_FALSE(f.h.director->eventDispatcher().isBlocked());
}

TEST(Director, AnotherChangeEndsTheWaitAndAWaitedSceneThatDoesNotBuildLeavesTheOldOne) {
  WaitFixture f;
  f.h.director->replaceSceneWhenReady("New", f.factory("New"));
  f.h.frames(2);
  f.h.director->replaceScene(sceneWith(std::make_unique<Layer>(), "Back"));
  f.h.frames(1);
  EXPECT_EQ(f.h.director->runningScene()->children()[0]->name(), "Back");
  EXPECT_EQ(f.h.director->waitingFor(), "");
  EXPECT_FALSE(f.h.director->eventDispatcher().isBlocked());
  // The assets arrive after the wait was cancelled; the dropped factory must not run and replace
  // the scene called "Back".
  f.pack.ready = true;
  f.h.frames(2);
  EXPECT_EQ(f.builds, 0);
  EXPECT_EQ(f.h.trace.find("loading").back()->getStr("state"), "cancelled");

  // Back to not ready, or the factory would run during the call and the waiting path would go
  // untested. It returns null, and the failed build must still end the wait and unblock input.
  f.pack.ready = false;
  f.h.director->replaceSceneWhenReady("Broken", [] { return std::unique_ptr<Scene>(); });
  f.pack.ready = true;
  f.h.frames(2);
  EXPECT_EQ(f.h.director->runningScene()->children()[0]->name(), "Back");
  EXPECT_FALSE(f.h.director->eventDispatcher().isBlocked());
}
