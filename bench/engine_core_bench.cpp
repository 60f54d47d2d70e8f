// Cost of one Director tick with 10,000 nodes on stage and 1,000 running actions (no drawing).
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace zw;

// Fills one layer with 10,000 plain nodes, gives some of them an endless action, then times
// director.tick at a fixed 1/60 s step; all setup stays outside the timed loop.
static void BM_TickTenThousandNodes(benchmark::State& state) {
  setLogToStderr(false);
  Director director;
  director.setOpenGLView(std::make_unique<GLView>("bench"));
  auto scene = Scene::create();
  auto layer = Layer::create();
  Layer* root = scene->addChild(std::move(layer));
  for (int i = 0; i < 10000; ++i) {
    Node* n = root->addChild(Node::create(), i % 7);
    n->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1024));
    // Nodes 0, 10, ... 9990 qualify, giving 1,000 actions; RepeatForever keeps each 1.1 s sequence
    // (66 ticks) from running out during timing.
    if (i % 10 == 0)
      n->runAction(
          RepeatForever(Sequence(MoveBy(0.5, {10, 0}), RotateBy(0.5, 90), DelayTime(0.1))));
  }
  director.runWithScene(std::move(scene));
  for (auto _ : state) director.tick(1.0 / 60);
  state.counters["actions"] = static_cast<double>(director.actionManager().actionCount());
}
BENCHMARK(BM_TickTenThousandNodes)->Unit(benchmark::kMicrosecond);
