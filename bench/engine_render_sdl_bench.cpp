// The yardstick for the GL renderer: SDL's own GLES2 renderer drawing the same 10,000 rotated
// sprites over 8 textures on the same llvmpipe, through SDL's offscreen video driver. Built only
// where SDL2 is found.
#ifdef ZW_BENCH_SDL
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "bench/SpritesAt60.h"

namespace {

double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/// The soft disc of the GL benchmark, premultiplied for SDL's premultiplied blend mode.
std::vector<uint8_t> disc(int size, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  const float c = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x - c, y - c) / c;
      float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(r * a);
      p[1] = static_cast<uint8_t>(g * (0.6f + 0.4f * y / size) * a);
      p[2] = static_cast<uint8_t>(b * a);
      p[3] = static_cast<uint8_t>(a * 255);
    }
  return px;
}

/// SDL's GLES2 renderer on the offscreen video driver with 8 disc textures of one size, and
/// a scene of rotated sprites over them in runs of one texture.
class SdlSpriteScene {
 public:
  /// Empty string on success, else why SDL could not be set up.
  const char* open(int size) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Linear filtering, as the GL renderer samples (SDL defaults to nearest).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return "SDL has no offscreen video";
    sdl_ = true;
    win_ = SDL_CreateWindow("bench", 0, 0, 768, 1024, SDL_WINDOW_OPENGL);
    ren_ = win_ ? SDL_CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!ren_) return "SDL has no GLES2 renderer here";
    size_ = size;
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    for (int t = 0; t < 8; ++t) {
      auto px = disc(size, static_cast<uint8_t>(40 * t), 200, static_cast<uint8_t>(255 - 30 * t));
      SDL_Texture* tex =
          SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, size, size);
      SDL_UpdateTexture(tex, nullptr, px.data(), size * 4);
      SDL_SetTextureBlendMode(tex, premultiplied);
      textures_.push_back(tex);
    }
    return "";
  }

  ~SdlSpriteScene() {
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    if (ren_) SDL_DestroyRenderer(ren_);
    if (win_) SDL_DestroyWindow(win_);
    if (sdl_) SDL_Quit();
  }

  /// The same pseudo-random sprites for the same count, as the GL benchmark places them.
  void fill(int count) {
    items_.clear();
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const float s = static_cast<float>(size_);
    for (int i = 0; i < count; ++i) {
      float x = static_cast<float>(next() % 768), y = static_cast<float>(next() % 1024);
      double angle = static_cast<double>(next() % 360);
      items_.push_back({textures_[static_cast<size_t>(i) * 8 / count],
                        {x - s / 2.0f, 1024 - y - s / 2.0f, s, s},
                        angle});
    }
  }

  void frame() {
    SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
    SDL_RenderClear(ren_);
    for (const Item& it : items_)
      SDL_RenderCopyExF(ren_, it.tex, nullptr, &it.dst, it.angle, nullptr, SDL_FLIP_NONE);
    // Reading a pixel waits for llvmpipe, as glFinish does in the GL benchmark.
    uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(ren_, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
  }

 private:
  struct Item {
    SDL_Texture* tex;
    SDL_FRect dst;
    double angle;
  };
  bool sdl_ = false;
  SDL_Window* win_ = nullptr;
  SDL_Renderer* ren_ = nullptr;
  int size_ = 0;
  std::vector<SDL_Texture*> textures_;
  std::vector<Item> items_;
};

}  // namespace

/// Same scene as BM_Frame10kSpritesGrouped/32: sprites in runs of one texture.
static void BM_SdlRendererFrame10kSprites(benchmark::State& state) {
  SdlSpriteScene scene;
  if (const char* why = scene.open(static_cast<int>(state.range(0))); *why) {
    state.SkipWithError(why);
    return;
  }
  scene.fill(10000);
  scene.frame();
  std::vector<double> wall;
  double cpu = 0;
  for (auto _ : state) {
    const double c0 = processCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    scene.frame();
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    cpu += processCpuMs() - c0;
  }
  std::sort(wall.begin(), wall.end());
  if (!wall.empty()) {
    state.counters["p99_ms"] = wall[std::min(wall.size() - 1, wall.size() * 99 / 100)];
    state.counters["cpu_ms"] = cpu / static_cast<double>(wall.size());
  }
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SdlRendererFrame10kSprites)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The largest number of sprites of BM_GlSpritesAt60fps's scene SDL's renderer draws within a
/// 60 Hz frame.
static void BM_SdlSpritesAt60fps(benchmark::State& state) {
  SdlSpriteScene scene;
  if (const char* why = scene.open(32); *why) {
    state.SkipWithError(why);
    return;
  }
  int sprites = 0;
  for (auto _ : state)
    sprites = zw::bench::spritesWithinBudget([&](int n) { scene.fill(n); }, [&] { scene.frame(); });
  state.counters["sprites"] = sprites;
}
BENCHMARK(BM_SdlSpritesAt60fps)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
