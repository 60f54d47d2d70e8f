// Cost of one frame of the spa's three effects at once (bubbles, shower jet, steam): stepping
// and building the quads of every particle, drawn through a renderer that accepts and drops.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace zw;

namespace {
// Totals the quads passed in by the draw calls, so the benchmark can report how many particles
// were really drawn rather than how many were asked for.
class CountingRenderer : public NullRenderer {
 public:
  void drawQuads(const TexturePtr&, BlendFunc, const Quad* q, size_t n) override {
    quads += n;
    // Makes the quad pointer count as used, although nothing here reads the quads.
    benchmark::DoNotOptimize(q);
  }
  size_t quads = 0;
};

ParticleConfig effect(int max, float life, bool radius) {
  ParticleConfig c;
  c.maxParticles = max;
  // Births over one mean lifetime add up to the maximum, which keeps the pool about full: 250
  // particles living 4 s need 62.5 a second.
  c.emissionRate = max / life;
  c.life = life;
  c.lifeVariance = life / 4;
  c.angle = 90;
  c.angleVariance = 30;
  c.speed = 200;
  c.speedVariance = 50;
  c.gravity = {0, -100};
  c.radialAccel = 10;
  c.tangentialAccel = 5;
  c.sourceVariance = {40, 10};
  c.startSize = 30;
  c.startSizeVariance = 10;
  c.finishSize = 5;
  c.startSpin = 0;
  c.endSpin = 360;
  c.startColor = {1, 1, 1, 1};
  c.finishColor = {0.5f, 0.7f, 1, 0};
  // Only the mode and the radius fields differ; the speed, gravity and acceleration values above
  // stay set in both cases.
  if (radius) {
    c.mode = ParticleConfig::Mode::Radius;
    c.maxRadius = 300;
    c.minRadius = 20;
    c.rotatePerSecond = 45;
  }
  return c;
}
}  // namespace

static void BM_SpaEffectsFrame(benchmark::State& state) {
  setLogToStderr(false);
  const int perEmitter = static_cast<int>(state.range(0));
  Director director;
  director.setOpenGLView(std::make_unique<GLView>("bench"));
  CountingRenderer renderer;
  director.setRenderer(&renderer);
  auto tex = std::make_shared<Texture2D>("p", 32, 32, std::vector<uint8_t>(32 * 32 * 4, 255));
  auto scene = Scene::create();
  Layer* layer = scene->addChild(Layer::create());
  auto bubbles = ParticleSystem::createWithConfig(effect(perEmitter, 4, true), tex);
  bubbles->setPosition(384, 0);
  bubbles->setScale(0.9f);
  layer->addChild(std::move(bubbles));
  // The shower hangs under this node, so its position is an offset from (400, 600).
  Node* tool = layer->addChild(Node::create());
  tool->setPosition(400, 600);
  auto shower = ParticleSystem::createWithConfig(effect(perEmitter, 1.5f, false), tex);
  shower->setPosition(0, 185);
  shower->setScale(-1, 1);
  tool->addChild(std::move(shower));
  auto steam = ParticleSystem::createWithConfig(effect(perEmitter, 2, false), tex);
  steam->setPosition(200, 300);
  layer->addChild(std::move(steam));
  director.runWithScene(std::move(scene));
  // 600 steps of 1/60 s are 10 simulated seconds, two and a half mean lifetimes of the
  // longest-lived effect (4 s).
  for (int i = 0; i < 600; ++i) director.tick(1.0 / 60);  // warm up to a full pool
  // Drops the warm-up's quads, which would otherwise inflate the per-frame average below.
  renderer.quads = 0;
  for (auto _ : state) director.tick(1.0 / 60);
  state.counters["particles/frame"] =
      benchmark::Counter(static_cast<double>(renderer.quads) / state.iterations());
}
// The argument is the maximum per emitter, so 250 allows up to 750 particles across the three.
BENCHMARK(BM_SpaEffectsFrame)->Arg(250)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
