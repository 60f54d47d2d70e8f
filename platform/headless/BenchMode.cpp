// The whole game under load, timed on the headless GL path and drawn as the shipped players draw
// it: every frame whole, culled (a window's, a page's and a phone's framebuffer keep nothing
// from one frame to the next). Every frame is followed by a GL finish so llvmpipe's drawing is
// counted in the frame that asked for it.
#include "platform/headless/BenchMode.h"

#include <malloc.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/FileUtils.h"
#include "platform/common/GameSession.h"
#include "platform/common/InputScript.h"
#include "platform/common/PlayerSetup.h"
#include "platform/common/ScriptDriver.h"
#include "platform/common/SessionScript.h"
#include "platform/headless/HeadlessGL.h"

extern char** environ;

namespace zw::headless {
namespace {

constexpr double kFrame = 1.0 / 60;

struct BenchOptions {
  std::string assets;
  std::string writable;  ///< each session plays in a fresh folder under it
  bool shortRun = false;
  bool framesOnly = false;  // only the figures of drawn frames (a second run, fewer threads)
  std::string self;
};

double monotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Taken by the first-frame probe as early as the process can: static initialisation.
const double gProcessEntryMs = monotonicMs();

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(i, v.size() - 1)];
}

double cpuMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long residentKiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

size_t countNodes(Node* n) {
  if (!n) return 0;
  size_t c = 1;
  for (const auto& child : n->children()) c += countNodes(child.get());
  return c;
}

std::vector<ScriptCommand> script(const char* text) {
  std::vector<ScriptCommand> out;
  ScriptError err;
  if (!parseScript(text, out, err)) {
    std::fprintf(stderr, "bench: built-in script: %s\n", err.message.c_str());
    std::abort();
  }
  return out;
}

/// Plays script commands against a session; every frame goes through `frame`.
class Driver {
 public:
  Driver(GameSession& s, HeadlessGL& gl) : s_(s), gl_(gl), target_(s), script_({}, target_) {}
  std::function<void()> afterFrame;
  bool render = true;

  void frame() {
    if (render != attached_) {
      if (render)
        gl_.attach(s_.director());
      else
        gl_.detach();
      attached_ = render;
    }
    s_.frame();
    if (render) gl_.context().finish();
    if (afterFrame) afterFrame();
  }

  /// The finger stays down from one run to the next (a drag goes on in the busy loop).
  void run(const std::vector<ScriptCommand>& cmds) {
    script_.load(cmds);
    playScript(script_, kFrame, [this] {
      frame();
      return true;
    });
  }

  /// Closes a full-window ad once its close button shows (a child waits for it too); true when
  /// one was up. The game stands still under an ad, so what it had started (a fade, a screen's
  /// first second without input) runs on only after the close.
  bool closeAdIfShown() {
    AdOverlay* o = s_.adOverlay();
    const bool shown = o && o->isBlocking();
    for (int i = 0; i < 600 && o && o->isBlocking(); ++i) {
      if (o->isCloseButtonShown()) {
        Vec2 p = o->closeButtonRect().origin + Vec2{50, 50};
        s_.touchDown(p);
        frame();
        s_.touchUp(p);
        frame();
      } else {
        frame();
      }
    }
    return shown;
  }

 private:
  GameSession& s_;
  HeadlessGL& gl_;
  bool attached_ = true;
  SessionScriptTarget target_;
  ScriptDriver script_;
};

// Points are where the widgets stand once the banner squeezes an activity (design y = 100 +
// 0.9023 x layer y); the menus are not squeezed.
const char* kToCharacters = "tap 550 472\nwait 2.6\n";

const char* kToLevels = "tap 384 512\nwait 2.6\n";
const char* kLevelNext = "tap 683 525\nwait 1.2\n";
const char* kToActivity = "tap 384 512\nwait 4.2\n";
// A tool let go takes the input for a moment; then the back key leaves the activity.
const char* kBackToLevels = "up\nwait 1.0\nback\nwait 2.6\n";

struct ScreenPlan {
  const char* screen;
  const char* reach;  // from the previous screen of the list
  const char* enter;  // once an interstitial on the way is closed
  const char* busy;   // repeated until the frames are counted
};

// The spa's soap circles over the face; the makeover's and the dress-up's item lists scroll
// up and down under the finger (a list starts at its top, so the finger goes down first); the
// menus page back and forth; the title runs its particles.
const ScreenPlan kPlans[] = {
    {"Main_Screen", "wait 2.5\n", "", "wait 1.0\n"},
    {"Character_Selection", kToCharacters, "", "tap 683 525\nwait 1.2\ntap 97 525\nwait 1.2\n"},
    {"Level_Screen", kToLevels, "", "tap 683 525\nwait 1.2\ntap 97 525\nwait 1.2\n"},
    {"Spa_View", kToActivity, "down 126 204\nmove 300 400 0.3\n",
     "move 450 420 0.3\nmove 450 650 0.3\nmove 300 650 0.3\nmove 300 420 0.3\n"},
    {"MackOver_View", kBackToLevels,
     "tap 683 525\nwait 1.2\ntap 384 512\nwait 4.2\ntap 697 567\nwait 0.5\ndown 697 700\n",
     "move 697 300 0.5\nmove 697 700 0.5\n"},
    {"DressUp_View", kBackToLevels,
     "tap 683 525\nwait 1.2\ntap 683 525\nwait 1.2\ntap 384 512\nwait 4.2\ntap 692 406\n"
     "wait 0.5\ndown 692 700\n",
     "move 692 300 0.5\nmove 692 700 0.5\n"},
};

/// What one screen's frames measured: wall time, CPU time of every thread (the rasteriser's
/// included; it moves less with the machine's load), overdraw, draw calls, texture memory.
struct FrameSamples {
  std::vector<double> ms, cpuMs, gameCpuMs, overdraw;  // gameCpuMs: this thread alone
  double plainOverdraw = 0;  // the last frame again, every quad drawn whole
  int drawCalls = 0;
  size_t textureBytes = 0;
};

/// One full-frame opaque picture, cleared, drawn and finished as a screen's frame is: the least
/// a frame can cost, measured beside each screen so both meet the same load.
struct Floor {
  double p50 = 0, p99 = 0, cpuP50 = 0;  // cpuP50: every thread's CPU time, the rasteriser's too
};

Floor measureFloor(HeadlessGL& gl, Size frame, int frames) {
  const TexturePtr picture = [&] {
    const int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = static_cast<uint8_t>(x);
        p[1] = static_cast<uint8_t>(y);
        p[2] = static_cast<uint8_t>(x ^ y);
        p[3] = 255;
      }
    return std::make_shared<Texture2D>("<floor>", w, h, std::move(px));
  }();
  GLRenderer& r = gl.renderer();
  const Color4B c{255, 255, 255, 255};
  const Quad q{{0, 0, 0, 1, c},
               {frame.width, 0, 1, 1, c},
               {0, frame.height, 0, 0, c},
               {frame.width, frame.height, 1, 0, c}};
  std::vector<double> ms, cpu;
  Floor f;
  for (int i = 0; i < frames + 2; ++i) {
    const double t0 = monotonicMs(), c0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    r.redrawWhole();  // the same picture every time, but the floor is a whole frame's cost
    r.beginFrame(frame, frame);
    r.drawQuad(picture, BlendFunc::premultiplied(), q);
    r.endFrame();
    gl.context().finish();
    if (i < 2) continue;  // the first ones upload the picture
    ms.push_back(monotonicMs() - t0);
    cpu.push_back(cpuMs(CLOCK_PROCESS_CPUTIME_ID) - c0);
  }
  f.p50 = percentile(ms, 0.5);
  f.p99 = percentile(ms, 0.99);
  f.cpuP50 = percentile(cpu, 0.5);
  return f;
}

void printFrameFigures(const char* figure, const char* screen, const FrameSamples& s,
                       const Floor& floor, bool reached) {
  const double p50 = percentile(s.ms, 0.5), p99 = percentile(s.ms, 0.99);
  std::printf(
      "{\"figure\":\"%s\",\"screen\":\"%s\",\"reached\":%s,\"frames\":%zu,\"p50_ms\":%.3f,"
      "\"p99_ms\":%.3f,\"max_ms\":%.3f,\"cpu_p50_ms\":%.3f,\"game_cpu_p50_ms\":%.3f,"
      "\"floor_p50_ms\":%.3f,"
      "\"floor_p99_ms\":%.3f,\"p50_floors\":%.2f,\"p99_floors\":%.2f,\"cpu_floors\":%.2f,"
      "\"overdraw_p50\":%.3f,\"overdraw_max\":%.3f,\"overdraw_plain\":%.3f,\"draw_calls\":%d,"
      "\"texture_mib\":%.2f}\n",
      figure, screen, reached ? "true" : "false", s.ms.size(), p50, p99,
      s.ms.empty() ? 0 : *std::max_element(s.ms.begin(), s.ms.end()), percentile(s.cpuMs, 0.5),
      percentile(s.gameCpuMs, 0.5), floor.p50, floor.p99, floor.p50 > 0 ? p50 / floor.p50 : 0,
      floor.p50 > 0 ? p99 / floor.p50 : 0,
      floor.cpuP50 > 0 ? percentile(s.cpuMs, 0.5) / floor.cpuP50 : 0, percentile(s.overdraw, 0.5),
      s.overdraw.empty() ? 0 : *std::max_element(s.overdraw.begin(), s.overdraw.end()),
      s.plainOverdraw, s.drawCalls, static_cast<double>(s.textureBytes) / (1024.0 * 1024.0));
  std::fflush(stdout);
}

/// Counts a screen's next `want` frames as the driver plays `busy` over and over.
FrameSamples sampleFrames(Driver& d, HeadlessGL& gl, const std::vector<ScriptCommand>& busy,
                          size_t want, Size frame) {
  FrameSamples s;
  double t0 = monotonicMs(), c0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
  double g0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
  d.afterFrame = [&] {
    const double t1 = monotonicMs(), c1 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const double g1 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    if (s.ms.size() < want) {
      const FrameStats& st = gl.renderer().lastFrameStats();
      s.ms.push_back(t1 - t0);
      s.cpuMs.push_back(c1 - c0);
      s.gameCpuMs.push_back(g1 - g0);
      s.overdraw.push_back(st.pixels / (frame.width * frame.height));
      s.drawCalls = std::max(s.drawCalls, st.drawCalls);
      s.textureBytes = std::max(s.textureBytes, gl.renderer().textureBytes());
    }
    t0 = monotonicMs();
    c0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    g0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
  };
  while (s.ms.size() < want) d.run(busy);
  d.afterFrame = nullptr;
  // What the culling saves: the same frame through the reference path.
  GLRenderer& r = gl.renderer();
  r.setReferencePath(true);
  Director::instance()->drawFrame();
  s.plainOverdraw = r.lastFrameStats().pixels / (frame.width * frame.height);
  r.setReferencePath(false);
  return s;
}

size_t countEmitters(Node* n, size_t& finished) {
  if (!n) return 0;
  size_t c = 0;
  if (auto* p = dynamic_cast<ParticleSystem*>(n)) {
    ++c;
    if (!p->isActive() && p->particleCount() == 0) ++finished;
  }
  for (const auto& child : n->children()) c += countEmitters(child.get(), finished);
  return c;
}

/// The makeover idle after 2 and after 240 picks: each pick's burst stays on the overlay once
/// it has finished, and a frame must not pay for the ones that have.
void burstsFigure(Driver& d, GameSession& session, HeadlessGL& gl, const BenchOptions& o,
                  Size frame) {
  const size_t want = o.shortRun ? 30 : 300;
  const auto idle = script("wait 0.5\n");
  // Two items of the hair list in turn: every pick puts one on and celebrates; tapping the one
  // on takes it off again, so before and after show the same picture.
  const auto pair = script("tap 697 567\nwait 0.3\ntap 697 666\nwait 0.3\n");
  const auto takeOff = script("tap 697 666\nwait 5.0\n");
  const int picks = o.shortRun ? 24 : 240;
  d.run(script("up\nwait 1.0\n"));
  d.run(pair);
  d.run(takeOff);
  const Floor floorBefore = measureFloor(gl, frame, o.shortRun ? 10 : 60);
  const FrameSamples before = sampleFrames(d, gl, idle, want, frame);
  d.render = false;
  for (int i = 2; i < picks; i += 2) d.run(pair);
  d.run(takeOff);
  d.render = true;
  d.frame();
  size_t finished = 0;
  const size_t emitters = countEmitters(session.director().runningScene(), finished);
  const Floor floorAfter = measureFloor(gl, frame, o.shortRun ? 10 : 60);
  const FrameSamples after = sampleFrames(d, gl, idle, want, frame);
  std::printf(
      "{\"figure\":\"bursts\",\"screen\":\"%s\",\"picks\":%d,\"emitters\":%zu,"
      "\"finished\":%zu,\"before_p50_ms\":%.3f,\"after_p50_ms\":%.3f,"
      "\"before_game_cpu_ms\":%.4f,\"after_game_cpu_ms\":%.4f,\"before_floor_ms\":%.3f,"
      "\"after_floor_ms\":%.3f}\n",
      session.screenName().c_str(), picks, emitters, finished, percentile(before.ms, 0.5),
      percentile(after.ms, 0.5), percentile(before.gameCpuMs, 0.5),
      percentile(after.gameCpuMs, 0.5), floorBefore.p50, floorAfter.p50);
  std::fflush(stdout);
}

/// A session that starts as on a first launch, in `folder` under the bench's writable folder.
SessionConfig sessionConfig(const BenchOptions& o, const std::string& folder) {
  SessionConfig c;
  c.assetsDir = o.assets;
  c.writableDir = o.writable + "/" + folder;
  std::error_code ec;
  std::filesystem::remove_all(c.writableDir, ec);
  c.seed = 1;
  return c;
}

/// The size libpng's own writer gives a picture at its defaults (zlib's default level).
size_t defaultLevelPngBytes(const Image& img) {
  png_image p;
  std::memset(&p, 0, sizeof p);
  p.version = PNG_IMAGE_VERSION;
  p.width = static_cast<png_uint_32>(img.width);
  p.height = static_cast<png_uint_32>(img.height);
  p.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&p, nullptr, &size, 0, img.rgba.data(), 0, nullptr)) return 0;
  std::vector<uint8_t> buf(size);
  if (!png_image_write_to_memory(&p, buf.data(), &size, 0, img.rgba.data(), 0, nullptr)) return 0;
  return size;
}

/// 600 frames of every screen in a busy state, then 300 more as the headless player replays
/// them (drawing only what changed: how fast a script plays, not what a child sees), and the
/// screenshot of an activity.
bool busyScreens(const BenchOptions& o) {
  GameSession session(sessionConfig(o, "busy"));
  auto gl = HeadlessGL::create(Size{768, 1024});
  if (!gl) return false;
  gl->attach(session.director());
  GLRenderer& renderer = gl->renderer();
  const bool replayKeepsPixels = renderer.frameKeepsPixels();
  renderer.setFrameKeepsPixels(false);
  if (!session.start()) return false;
  Driver d(session, *gl);
  const size_t want = o.shortRun ? 60 : 600;
  for (const ScreenPlan& plan : kPlans) {
    d.run(script(plan.reach));
    // Interstitials come on the way to the activities; a child closes them.
    d.closeAdIfShown();
    d.run(script(plan.enter));
    const bool reached = session.screenName() == plan.screen;
    if (!reached)
      std::fprintf(stderr, "bench: %s not reached (on %s)\n", plan.screen,
                   session.screenName().c_str());
    const Size frame = session.director().frameSize();
    const Floor floor = measureFloor(*gl, frame, o.shortRun ? 10 : 120);
    const FrameSamples samples = sampleFrames(d, *gl, script(plan.busy), want, frame);
    printFrameFigures("frame", plan.screen, samples, floor, reached);
    renderer.setFrameKeepsPixels(replayKeepsPixels);
    const FrameSamples replay = sampleFrames(d, *gl, script(plan.busy), want / 2, frame);
    printFrameFigures("replay", plan.screen, replay, floor, reached);
    renderer.setFrameKeepsPixels(false);
    if (std::strcmp(plan.screen, "MackOver_View") == 0) burstsFigure(d, session, *gl, o, frame);

    if (std::strcmp(plan.screen, "DressUp_View") == 0) {
      // The share's capture and save, as the settings panel does it, and the size the
      // default zlib level would give the same picture.
      std::vector<double> save;
      size_t fileBytes = 0, referenceBytes = 0;
      for (int i = 0; i < (o.shortRun ? 3 : 30); ++i) {
        double s0 = monotonicMs();
        Size win = session.director().winSize();
        auto rt = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        rt->begin();
        rt->drawNode(session.director().runningScene());
        rt->end();
        bool ok = rt->saveToFile("ScreenShot.png");
        save.push_back(monotonicMs() - s0);
        if (!ok) return false;
        if (i == 0) {
          Image img;
          rt->readPixels(img);
          referenceBytes = defaultLevelPngBytes(img);
          fileBytes =
              std::filesystem::file_size(FileUtils::instance().writablePath() + "ScreenShot.png");
        }
      }
      // Where the time goes: drawing, reading back, encoding, writing.
      double drawMs = 0, readMs = 0, encodeMs = 0, writeMs = 0;
      {
        Size win = session.director().winSize();
        auto rt = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        double s0 = monotonicMs();
        rt->begin();
        rt->drawNode(session.director().runningScene());
        rt->end();
        gl->context().finish();
        double s1 = monotonicMs();
        Image img;
        rt->readPixels(img);
        double s2 = monotonicMs();
        std::vector<uint8_t> png;
        encodePng(img, png, RenderTexture::kPngLevel);
        double s3 = monotonicMs();
        FileUtils::writeFileAtomic(FileUtils::instance().writablePath() + "Probe.png", png.data(),
                                   png.size());
        double s4 = monotonicMs();
        drawMs = s1 - s0;
        readMs = s2 - s1;
        encodeMs = s3 - s2;
        writeMs = s4 - s3;
      }
      std::printf(
          "{\"figure\":\"screenshot\",\"p50_ms\":%.3f,\"max_ms\":%.3f,\"bytes\":%zu,"
          "\"reference_bytes\":%zu,\"ratio\":%.3f,\"draw_ms\":%.3f,\"read_ms\":%.3f,"
          "\"encode_ms\":%.3f,\"write_ms\":%.3f}\n",
          percentile(save, 0.5), *std::max_element(save.begin(), save.end()), fileBytes,
          referenceBytes, static_cast<double>(fileBytes) / static_cast<double>(referenceBytes),
          drawMs, readMs, encodeMs, writeMs);
      std::fflush(stdout);
    }
  }
  gl->detach();
  return true;
}

struct TripCounts {
  size_t nodes = 0, textures = 0, gpuTextures = 0, timers = 0, actions = 0, listeners = 0;
  long rssKiB = 0;
};

/// Title -> characters -> activities -> spa -> makeover -> dress-up -> back to the title, as a
/// child taps it; frames are drawn only on the screens' settled frames, so a hundred trips take
/// seconds, yet every screen's textures go to the GPU each trip.
bool roundTrips(const BenchOptions& o) {
  GameSession session(sessionConfig(o, "trips"));
  auto gl = HeadlessGL::create(Size{768, 1024});
  if (!gl) return false;
  gl->attach(session.director());
  if (!session.start()) return false;
  Driver d(session, *gl);
  auto settle = [&](const char* text) {
    d.render = false;
    d.run(script(text));
    if (d.closeAdIfShown()) d.run(script("wait 2.6\n"));  // the screen settles after the ad
    d.render = true;
    d.frame();
  };
  settle("wait 2.5\n");
  auto counts = [&] {
    TripCounts c;
    Director& dir = session.director();
    c.nodes = countNodes(dir.runningScene());
    c.textures = TextureCache::instance().textureCount();
    c.gpuTextures = gl->renderer().textureCount();
    c.timers = dir.scheduler().timerCount();
    c.actions = dir.actionManager().actionCount();
    c.listeners = dir.eventDispatcher().listenerCount();
    // Freed heap the allocator keeps for reuse is not growth; hand it back before reading.
    malloc_trim(0);
    c.rssKiB = residentKiB();
    return c;
  };
  const int trips = o.shortRun ? 3 : 100;
  std::vector<TripCounts> after;
  bool onTrack = true;
  for (int t = 0; t < trips && onTrack; ++t) {
    settle(kToCharacters);
    settle(kToLevels);
    const char* activities[] = {"Spa_View", "MackOver_View", "DressUp_View"};
    for (int a = 0; a < 3; ++a) {
      for (int page = 0; page < a; ++page) settle(kLevelNext);
      settle(kToActivity);
      onTrack = onTrack && session.screenName() == activities[a];
      settle("back\nwait 2.6\n");
    }
    settle("back\nwait 2.6\nback\nwait 2.6\n");
    onTrack = onTrack && session.screenName() == "Main_Screen";
    // The session's in-memory trace records every sound and log line by design; it is the
    // harness's, not the game's, so it does not count as the game's growth.
    session.trace().clear();
    after.push_back(counts());
  }
  const TripCounts& a = after.front();
  const TripCounts& b = after.back();
  std::printf(
      "{\"figure\":\"round_trips\",\"trips\":%zu,\"on_track\":%s,\"nodes\":[%zu,%zu],"
      "\"textures\":[%zu,%zu],\"gpu_textures\":[%zu,%zu],\"timers\":[%zu,%zu],"
      "\"actions\":[%zu,%zu],\"listeners\":[%zu,%zu],\"rss_kib\":[%ld,%ld],\"rss_growth\":%.4f}\n",
      after.size(), onTrack ? "true" : "false", a.nodes, b.nodes, a.textures, b.textures,
      a.gpuTextures, b.gpuTextures, a.timers, b.timers, a.actions, b.actions, a.listeners,
      b.listeners, a.rssKiB, b.rssKiB,
      static_cast<double>(b.rssKiB - a.rssKiB) / static_cast<double>(a.rssKiB));
  std::fflush(stdout);
  gl->detach();
  return true;
}

/// The child of the first-frame figure: starts the game, draws one frame, prints when.
int firstFrameProbe(const BenchOptions& o) {
  setLogToStderr(false);
  GameSession session(sessionConfig(o, "probe"));
  auto gl = HeadlessGL::create(Size{768, 1024});
  if (!gl) return 1;
  gl->attach(session.director());
  if (!session.start()) return 1;
  session.frame();
  gl->context().finish();
  std::printf("%.3f %.3f\n", monotonicMs(), gProcessEntryMs);
  std::fflush(stdout);
  // Teardown is not part of the figure; leave without it.
  std::_Exit(0);
}

/// Spawns the player and times from just before the spawn to the end of its first frame.
bool firstFrame(const BenchOptions& o) {
  std::vector<double> total, inProcess;
  const int runs = o.shortRun ? 2 : 10;
  for (int i = 0; i < runs; ++i) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    // `--headless` first, so the window's binary hands the probe to its headless player too.
    std::vector<std::string> args = {o.self,   "--headless", "--bench-first-frame",      "--assets",
                                     o.assets, "--data",     o.writable + "/first-frame"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const double start = monotonicMs();
    int rc = posix_spawn(&pid, o.self.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      return false;
    }
    char buf[128] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    double done = 0, entry = 0;
    if (n <= 0 || std::sscanf(buf, "%lf %lf", &done, &entry) != 2) return false;
    total.push_back(done - start);
    inProcess.push_back(done - entry);
  }
  std::printf(
      "{\"figure\":\"first_frame\",\"runs\":%zu,\"p50_ms\":%.3f,\"max_ms\":%.3f,"
      "\"from_main_p50_ms\":%.3f}\n",
      total.size(), percentile(total, 0.5), *std::max_element(total.begin(), total.end()),
      percentile(inProcess, 0.5));
  std::fflush(stdout);
  return true;
}

}  // namespace

int runBench(const PlayerOptions& options) {
  PreparedRun run;
  std::string error;
  if (!prepareRun(options, {}, run, error)) {
    std::fprintf(stderr, "zorbelwick: %s\n", error.c_str());
    return 2;
  }
  BenchOptions o;
  o.assets = run.assetsDir;
  o.writable = run.writableDir;
  o.shortRun = options.shortRun;
  std::error_code ec;
  o.self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  o.framesOnly = options.framesOnly;
  if (options.firstFrameProbe) return firstFrameProbe(o);
  for (const std::string& note : run.notes) std::fprintf(stderr, "zorbelwick: %s\n", note.c_str());
  setLogToStderr(false);
  if (o.framesOnly) return busyScreens(o) ? 0 : 1;
  bool ok = firstFrame(o);
  ok = busyScreens(o) && ok;
  ok = roundTrips(o) && ok;
  return ok ? 0 : 1;
}

}  // namespace zw::headless
