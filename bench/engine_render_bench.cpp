// GL renderer costs on EGL/llvmpipe at 768 x 1024: a frame of 10,000 sprites, saving a
// screenshot at several zlib levels, and loading 200 PNGs through the texture cache.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/SpritesAt60.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "platform/headless/HeadlessGL.h"

using namespace zw;

namespace {

/// A soft-edged disc of a colour: what a cartoon sprite looks like to the rasteriser.
Image disc(int size, uint8_t r, uint8_t g, uint8_t b) {
  Image img{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  const float c = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x - c, y - c) / c;
      float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = r;
      p[1] = static_cast<uint8_t>(g * (0.6f + 0.4f * y / size));
      p[2] = b;
      p[3] = static_cast<uint8_t>(a * 255);
    }
  return img;
}

/// Director + headless GL at 768 x 1024, with pictures in a temporary search folder.
struct Stage {
  Director director;
  std::unique_ptr<HeadlessGL> gl;
  std::filesystem::path dir;
  Layer* layer = nullptr;

  explicit Stage(const std::string& tag) {
    setLogToStderr(false);
    director.setOpenGLView(std::make_unique<GLView>("bench", Size{768, 1024}));
    director.openGLView()->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    dir = std::filesystem::temp_directory_path() / ("zw_render_bench_" + tag);
    std::filesystem::create_directories(dir);
    FileUtils::instance().setSearchPaths({dir.string()});
    FileUtils::instance().setWritablePath((dir / "out").string());
    TextureCache::instance().clear();
    gl = HeadlessGL::create();
    // What these measure is a whole frame's drawing, as a window draws every frame; a scene
    // that stands still would otherwise be drawn once (see FrameDamage).
    if (gl) gl->renderer().setFrameKeepsPixels(false);
    auto scene = Scene::create();
    auto l = Layer::create();
    l->init();
    layer = scene->addChild(std::move(l));
    director.runWithScene(std::move(scene));
  }
  ~Stage() {
    director.setRenderer(nullptr);
    layer->removeAllChildren();
    drainReleasedNodes();
    TextureCache::instance().clear();
    gl.reset();
    std::filesystem::remove_all(dir);
  }
  void addSprites(int count, int textures, int size, bool grouped) {
    for (int t = 0; t < textures; ++t)
      savePng((dir / ("s" + std::to_string(t) + ".png")).string(),
              disc(size, static_cast<uint8_t>(40 * t), 200, static_cast<uint8_t>(255 - 30 * t)));
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < count; ++i) {
      // Grouped: children in runs of one texture, as a screen built layer by layer is.
      int t = grouped ? i * textures / count : i % textures;
      Sprite* s = layer->addChild(Sprite::create("s" + std::to_string(t) + ".png"));
      s->setPosition(static_cast<float>(next() % 768), static_cast<float>(next() % 1024));
      s->setRotation(static_cast<float>(next() % 360));
    }
  }
};

double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/// Times frames: wall-clock p99 and the CPU time of all threads (llvmpipe's workers included),
/// which depends less on what else the machine is doing.
struct FrameTimer {
  std::vector<double> wall;
  double cpu = 0;
  template <class F>
  void frame(F&& f) {
    const double c0 = processCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    cpu += processCpuMs() - c0;
  }
  void report(benchmark::State& state) {
    std::sort(wall.begin(), wall.end());
    if (wall.empty()) return;
    state.counters["p99_ms"] = wall[std::min(wall.size() - 1, wall.size() * 99 / 100)];
    state.counters["cpu_ms"] = cpu / static_cast<double>(wall.size());
  }
};

void frames(benchmark::State& state, bool grouped) {
  Stage stage(grouped ? "grouped" : "mixed");
  if (!stage.gl) {
    state.SkipWithError("no EGL context");
    return;
  }
  stage.addSprites(10000, 8, static_cast<int>(state.range(0)), grouped);
  stage.director.tick(1.0 / 60);
  FrameTimer timer;
  for (auto _ : state)
    timer.frame([&] {
      stage.director.tick(1.0 / 60);
      stage.gl->context().finish();  // llvmpipe draws asynchronously; count the drawing too
    });
  timer.report(state);
  const FrameStats& st = stage.gl->renderer().lastFrameStats();
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["quads"] = st.quads;
  state.counters["overdraw"] = st.pixels / (768.0 * 1024);
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

/// 10,000 rotated sprites over 8 textures, children grouped by texture (arg: sprite size).
static void BM_Frame10kSpritesGrouped(benchmark::State& state) {
  frames(state, true);
}
BENCHMARK(BM_Frame10kSpritesGrouped)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The same with textures interleaved child by child: the batcher's worst case.
static void BM_Frame10kSpritesInterleaved(benchmark::State& state) {
  frames(state, false);
}
BENCHMARK(BM_Frame10kSpritesInterleaved)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A busy screen: a backdrop and 11 full-canvas picture layers with alpha (a dressed-up
/// character is built this way), 60 icons and a scissored strip.
static void BM_FrameBusyScreen(benchmark::State& state) {
  Stage stage("busy");
  if (!stage.gl) {
    state.SkipWithError("no EGL context");
    return;
  }
  Image layerPic = disc(512, 200, 120, 90);
  Image full{768, 1024, std::vector<uint8_t>(768 * 1024 * 4, 0)};
  for (int y = 0; y < 512; ++y)
    std::copy_n(&layerPic.rgba[static_cast<size_t>(y) * 512 * 4], 512 * 4,
                &full.rgba[((static_cast<size_t>(y) + 256) * 768 + 128) * 4]);
  Image back = disc(64, 90, 200, 250);
  for (size_t i = 3; i < back.rgba.size(); i += 4) back.rgba[i] = 255;
  savePng((stage.dir / "back.png").string(), back);
  savePng((stage.dir / "layer.png").string(), full);
  Sprite* bg = stage.layer->addChild(Sprite::create("back.png"), -1);
  bg->setScale(12, 16);
  bg->setPosition(384, 512);
  for (int i = 0; i < 11; ++i) {
    Sprite* s = stage.layer->addChild(Sprite::create("layer.png"));
    s->setPosition(384 + i, 512 - i);
  }
  stage.addSprites(60, 8, 96, true);
  stage.director.tick(1.0 / 60);
  FrameTimer timer;
  for (auto _ : state)
    timer.frame([&] {
      stage.director.tick(1.0 / 60);
      stage.gl->context().finish();
    });
  timer.report(state);
  state.counters["draw_calls"] = stage.gl->renderer().lastFrameStats().drawCalls;
}
BENCHMARK(BM_FrameBusyScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A screen-like picture on the stage: a gradient backdrop and a few hundred soft shapes; returns
/// the window-sized render texture the screenshot benchmarks capture it into.
static std::unique_ptr<RenderTexture> screenshotScene(Stage& stage) {
  Image back{768, 1024, std::vector<uint8_t>(768 * 1024 * 4)};
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 768; ++x) {
      uint8_t* p = &back.rgba[(static_cast<size_t>(y) * 768 + x) * 4];
      p[0] = static_cast<uint8_t>(120 + y / 8);
      p[1] = static_cast<uint8_t>(180 - y / 10);
      p[2] = static_cast<uint8_t>(230 - x / 12);
      p[3] = 255;
    }
  savePng((stage.dir / "back.png").string(), back);
  Sprite* bg = stage.layer->addChild(Sprite::create("back.png"), -1);
  bg->setPosition(384, 512);
  stage.addSprites(300, 8, 96, true);
  return RenderTexture::create(768, 1024);
}

/// Capture a full 768 x 1024 scene into a render texture and save it (arg: zlib level).
static void BM_SaveScreenshot(benchmark::State& state) {
  Stage stage("shot");
  if (!stage.gl) {
    state.SkipWithError("no EGL context");
    return;
  }
  auto rt = screenshotScene(stage);
  const int level = static_cast<int>(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    rt->clear(0, 0, 0, 0);
    rt->begin();
    rt->drawNode(stage.director.runningScene());
    rt->end();
    Image img;
    std::vector<uint8_t> png;
    if (!rt->readPixels(img) || !encodePng(img, png, level) ||
        !FileUtils::writeFileAtomic(FileUtils::instance().writablePath() + "ScreenShot.png",
                                    png.data(), png.size())) {
      state.SkipWithError("save failed");
      break;
    }
    bytes = png.size();
  }
  state.counters["png_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_SaveScreenshot)
    ->Arg(1)
    ->Arg(3)
    ->Arg(6)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// Encoding alone of the screenshot picture above (arg: zlib level).
static void BM_EncodeScreenshotPng(benchmark::State& state) {
  Stage stage("encode");
  if (!stage.gl) {
    state.SkipWithError("no EGL context");
    return;
  }
  auto rt = screenshotScene(stage);
  rt->clear(0, 0, 0, 0);
  rt->begin();
  rt->drawNode(stage.director.runningScene());
  rt->end();
  Image img;
  if (!rt->readPixels(img)) {
    state.SkipWithError("read failed");
    return;
  }
  std::vector<uint8_t> png;
  for (auto _ : state) {
    if (!encodePng(img, png, static_cast<int>(state.range(0)))) state.SkipWithError("failed");
  }
  state.counters["png_kB"] = static_cast<double>(png.size()) / 1024;
}
BENCHMARK(BM_EncodeScreenshotPng)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Decode and premultiply 200 PNGs of 128 x 128 through the cache, then upload them.
static void BM_Load200Pngs(benchmark::State& state) {
  Stage stage("load");
  if (!stage.gl) {
    state.SkipWithError("no EGL context");
    return;
  }
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) {
    names.push_back("p" + std::to_string(i) + ".png");
    savePng((stage.dir / names.back()).string(),
            disc(128, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 90));
  }
  for (auto _ : state) {
    state.PauseTiming();
    stage.layer->removeAllChildren();
    drainReleasedNodes();
    TextureCache::instance().clear();
    state.ResumeTiming();
    for (const std::string& n : names) stage.layer->addChild(Sprite::create(n));
    stage.director.tick(1.0 / 60);  // uploads on first draw
    stage.gl->context().finish();
  }
  state.counters["textures"] = static_cast<double>(stage.gl->renderer().textureCount());
}
BENCHMARK(BM_Load200Pngs)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The largest number of 32 x 32 rotated sprites (8 textures, grouped) the GL renderer draws
/// within a 60 Hz frame; BM_SdlSpritesAt60fps is the same scene through SDL's renderer.
static void BM_GlSpritesAt60fps(benchmark::State& state) {
  Stage stage("at60");
  if (!stage.gl) {
    state.SkipWithError("no EGL context");
    return;
  }
  int sprites = 0;
  for (auto _ : state) {
    sprites = bench::spritesWithinBudget(
        [&](int n) {
          stage.layer->removeAllChildren();
          drainReleasedNodes();
          stage.addSprites(n, 8, 32, true);
        },
        [&] {
          stage.director.tick(1.0 / 60);
          stage.gl->context().finish();
        });
  }
  state.counters["sprites"] = sprites;
}
BENCHMARK(BM_GlSpritesAt60fps)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
