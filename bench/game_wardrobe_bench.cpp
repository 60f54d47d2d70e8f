// Cost of building the makeover's scene (90 thumbnails, 90 lock badges, the picture stack, the
// panel and the overlays): cold, as on the first visit with nothing in the texture cache, and
// warm, as on every later visit. Only the build is timed; the scene is freed outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/services/FileUtils.h"
#include "game/app/Globals.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeover/MackOver_View.h"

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

}  // namespace

BENCHMARK(BM_MakeoverSceneCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeoverSceneWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DressUpSceneWarm)->Unit(benchmark::kMicrosecond);
