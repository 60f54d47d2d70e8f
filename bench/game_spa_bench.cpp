// Cost of one move of a 300-point erase stroke with the soap on the spa: 300 stamps created and
// drawn into the face snapshot in one pass, through the real GL renderer. The "gpu" variant
// also waits for the GPU to finish the pass.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/services/FileUtils.h"
#include "game/core/Globals.h"
#include "game/spa/Spa_View.h"
#include "platform/headless/HeadlessGL.h"

namespace {

void strokeMoves(benchmark::State& state, bool waitForGpu) {
  zw::setLogToStderr(false);
  resetGlobalsToLaunchValues();
  zw::FileUtils::instance().setSearchPaths({ZW_ASSET_DIR});
  zw::AudioEngine::instance().reset();
  zw::Director director;
  director.setOpenGLView(std::make_unique<zw::GLView>("bench", zw::Size{768, 1024}));
  director.openGLView()->setDesignResolutionSize(768, 1024, zw::ResolutionPolicy::ExactFit);
  auto gl = zw::HeadlessGL::create();
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  auto scene = Spa_View::createScene();
  Spa_View* spa = static_cast<Spa_View*>(scene->children().front().get());
  director.runWithScene(std::move(scene));
  for (int i = 0; i < 70; ++i) director.tick(1.0 / 60);  // input on

  zw::EventDispatcher& input = director.eventDispatcher();
  input.touchDown(0, spa->soapIcon->position());
  director.tick(1.0 / 60);
  // Low across the screen, clear of every probe, so the cream never finishes.
  const zw::Vec2 a{200, 150}, b{500, 150};
  input.touchMove(0, a);
  bool toB = true;
  for (auto _ : state) {
    input.touchMove(0, toB ? b : a);
    toB = !toB;
    if (waitForGpu) gl->context().finish();
  }
  if (!spa->toolActive) state.SkipWithError("the soap left the hand");
  state.counters["stamps/move"] = 300;
  input.touchUp(0, a);
}

void BM_SpaEraseStroke300(benchmark::State& state) {
  strokeMoves(state, false);
}
void BM_SpaEraseStroke300Gpu(benchmark::State& state) {
  strokeMoves(state, true);
}

}  // namespace

BENCHMARK(BM_SpaEraseStroke300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaEraseStroke300Gpu)->Unit(benchmark::kMicrosecond);
