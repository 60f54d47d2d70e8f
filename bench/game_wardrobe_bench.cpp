// Cost of building the makeover's scene (90 thumbnails, 90 lock badges, the picture stack, the
// panel and the overlays): cold, as on the first visit with nothing in the texture cache, and
// warm, as on every later visit. Only the build is timed; the scene is freed outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/services/FileUtils.h"
#include "game/core/Globals.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeover/MackOver_View.h"
#include "game/overlays/Hand_Indication.h"

namespace {

struct BenchWorld {
  BenchWorld() {
    zw::setLogToStderr(false);
    zw::FileUtils::instance().setSearchPaths({ZW_ASSET_DIR});
    director = std::make_unique<zw::Director>();
    director->setOpenGLView(std::make_unique<zw::GLView>("bench", zw::Size{768, 1024}));
    director->openGLView()->setDesignResolutionSize(768, 1024, zw::ResolutionPolicy::ExactFit);
    resetGlobalsToLaunchValues();
  }
  ~BenchWorld() {
    director.reset();
    zw::TextureCache::instance().clear();
  }
  std::unique_ptr<zw::Director> director;
};

template <class Screen>
void buildScene(benchmark::State& state, bool cold) {
  BenchWorld world;
  zw::TextureCache& cache = zw::TextureCache::instance();
  cache.clear();
  if (!cold) Screen::createScene().reset();  // fills the cache once
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      cache.clear();
      state.ResumeTiming();
    }
    std::unique_ptr<zw::Scene> scene = Screen::createScene();
    benchmark::DoNotOptimize(scene.get());
    state.PauseTiming();
    scene.reset();
    zw::drainReleasedNodes();
    state.ResumeTiming();
  }
  state.counters["textures"] = static_cast<double>(cache.textureCount());
}

void BM_MakeoverSceneCold(benchmark::State& state) {
  buildScene<MackOver_View>(state, true);
}
void BM_MakeoverSceneWarm(benchmark::State& state) {
  buildScene<MackOver_View>(state, false);
}
void BM_DressUpSceneWarm(benchmark::State& state) {
  buildScene<DressUp_View>(state, false);
}

/// One frame of the makeover, its scene walked but drawn by nobody, with N finished bursts on
/// its overlay: each item pick leaves one there, and a frame must not pay for those.
void BM_MakeoverFrameWithFinishedBursts(benchmark::State& state) {
  BenchWorld world;
  zw::NullRenderer nothing;
  world.director->setRenderer(&nothing);
  world.director->runWithScene(MackOver_View::createScene());
  const int bursts = static_cast<int>(state.range(0));
  for (int i = 0; i < bursts; ++i) {
    MV_Indication[i % 2]->Particle({384, 512}, 0.1f, false);
    world.director->tick(1.0 / 60);
  }
  for (int i = 0; i < 600; ++i) world.director->tick(1.0 / 60);  // every burst is over
  for (auto _ : state) world.director->tick(1.0 / 60);
  state.counters["nodes"] = static_cast<double>(world.director->runningScene()->subtreeSize());
  world.director->setRenderer(nullptr);
}

}  // namespace

BENCHMARK(BM_MakeoverFrameWithFinishedBursts)->Arg(0)->Arg(240)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeoverSceneCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeoverSceneWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DressUpSceneWarm)->Unit(benchmark::kMicrosecond);
