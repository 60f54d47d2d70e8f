// Building each screen's scene, as a scene change does: cold (empty texture cache, every
// picture read from disk) and warm (pictures cached, as on a later visit). Only the build is
// timed; freeing the scene happens outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/services/FileUtils.h"
#include "game/core/Globals.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeover/MackOver_View.h"
#include "game/menus/Character_Selection.h"
#include "game/menus/Level_Screen.h"
#include "game/menus/Main_Screen.h"
#include "game/spa/Spa_View.h"

namespace {

template <class Screen>
void build(benchmark::State& state) {
  const bool cold = state.range(0) == 0;
  zw::setLogToStderr(false);
  zw::FileUtils::instance().setSearchPaths({ZW_ASSET_DIR});
  zw::AudioEngine::instance().reset();
  resetGlobalsToLaunchValues();
  auto director = std::make_unique<zw::Director>();
  director->setOpenGLView(std::make_unique<zw::GLView>("bench", zw::Size{768, 1024}));
  director->openGLView()->setDesignResolutionSize(768, 1024, zw::ResolutionPolicy::ExactFit);
  zw::TextureCache& cache = zw::TextureCache::instance();
  cache.clear();
  Screen::createScene().reset();  // the first build pays one-off costs either way
  zw::drainReleasedNodes();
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
  director.reset();
  cache.clear();
}

}  // namespace

// Arg 0: cold, 1: warm.
BENCHMARK_TEMPLATE(build, Main_Screen)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(build, Character_Selection)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(build, Level_Screen)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(build, Spa_View)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(build, MackOver_View)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(build, DressUp_View)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
