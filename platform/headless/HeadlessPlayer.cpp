#include "platform/headless/HeadlessPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Image.h"
#include "platform/common/GameSession.h"
#include "platform/headless/BenchMode.h"
#include "platform/headless/ContactSheet.h"
#include "platform/headless/HeadlessGL.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/ScriptRunner.h"

namespace zw::headless {
namespace {

constexpr double kFrame = 1.0 / 60;

struct Options {
  std::string script, shots, trace, writable, assets = ZW_DEFAULT_ASSET_DIR;
  uint64_t seed = 1;
  long frames = -1;
  Size frame{768, 1024};
  bool offline = false;
};

const char* kUsage =
    "usage: zorbelwick --headless [options]\n"
    "  --script FILE    play this input script (default: the built-in demo visit)\n"
    "  --shots DIR      save `shot` frames here (default: headless-shots)\n"
    "  --trace FILE     write the event trace as JSON lines\n"
    "  --seed N         seed of the random sources (default 1)\n"
    "  --writable DIR   the game's writable folder (default: a fresh headless-writable/)\n"
    "  --assets DIR     the asset pack (default: the build's)\n"
    "  --frames N       play exactly N frames (stop early, or go on after the script)\n"
    "  --frame WxH      frame size in pixels (default 768x1024)\n"
    "  --offline        the simulated ad network has no connection\n"
    "Script lines (design coordinates, y up): wait S | tap X Y | down X Y | move X Y S | up |\n"
    "  back | shot NAME.png | ads online | ads offline | background | foreground | # comment\n";

bool parseArgs(int argc, char** argv, Options& o, bool& help) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") continue;
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--shots") {
      if (!value(o.shots)) return false;
    } else if (a == "--trace") {
      if (!value(o.trace)) return false;
    } else if (a == "--writable") {
      if (!value(o.writable)) return false;
    } else if (a == "--assets") {
      if (!value(o.assets)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      o.seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--frames") {
      if (!value(v)) return false;
      o.frames = std::strtol(v.c_str(), nullptr, 10);
    } else if (a == "--frame") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
        return false;
      o.frame = {static_cast<float>(w), static_cast<float>(h)};
    } else if (a == "--offline") {
      o.offline = true;
    } else {
      std::fprintf(stderr, "zorbelwick: unknown option %s\n", a.c_str());
      return false;
    }
  }
  return true;
}

// Frames stop at --frames when given; shots read the frame just drawn.
class Player {
 public:
  Player(GameSession& s, HeadlessGL& gl, const Options& o)
      : s_(s),
        gl_(gl),
        o_(o),
        runner_(
            s, [this] { frame(); }, [this](const std::string& n) { shot(n); }) {}

  bool done() const {
    return o_.frames >= 0 && s_.frameCount() >= static_cast<uint64_t>(o_.frames);
  }
  void frame() {
    if (!done()) s_.frame(kFrame);
  }
  void run(const ScriptCommand& c) { runner_.run(c); }

  void shot(const std::string& name) {
    if (o_.shots.empty()) return;
    Image img;
    std::string path = o_.shots + "/" + name;
    bool ok = gl_.readFrame(img) && savePng(path, img, 6);
    traceRecord(TraceEvent("file").str("path", "shots/" + name).boolean("ok", ok));
    if (!ok)
      zw::log("headless: could not save the shot %s", path.c_str());
    else
      shots_.push_back(path);
  }

  const std::vector<std::string>& shots() const { return shots_; }

 private:
  GameSession& s_;
  HeadlessGL& gl_;
  const Options& o_;
  ScriptRunner runner_;
  std::vector<std::string> shots_;
};

}  // namespace

int runHeadless(int argc, char** argv) {
  if (wantsBench(argc, argv)) return runBench(argc, argv);
  Options o;
  bool help = false;
  if (!parseArgs(argc, argv, o, help)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }

  std::string text;
  bool demo = o.script.empty();
  if (demo) {
    text = demoScript();
    if (o.shots.empty()) o.shots = "headless-shots";
  } else {
    std::ifstream in(o.script);
    if (!in) {
      std::fprintf(stderr, "zorbelwick: cannot read the script %s\n", o.script.c_str());
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  std::vector<ScriptCommand> commands;
  ScriptError err;
  if (!parseScript(text, commands, err)) {
    std::fprintf(stderr, "zorbelwick: %s: %s\n", demo ? "demo" : o.script.c_str(),
                 err.message.c_str());
    return 2;
  }

  std::error_code ec;
  if (o.writable.empty()) {
    // The default folder starts empty every run, so a replay gives the same trace.
    o.writable = "headless-writable";
    std::filesystem::remove_all(o.writable, ec);
  }
  if (!o.shots.empty()) std::filesystem::create_directories(o.shots, ec);

  SessionConfig c;
  c.frame = o.frame;
  c.assetsDir = o.assets;
  c.writableDir = o.writable;
  c.seed = o.seed;
  c.traceFile = o.trace;
  c.adsOnline = !o.offline;
  GameSession session(c);
  auto gl = HeadlessGL::create(o.frame);
  if (!gl) {
    std::fprintf(stderr, "zorbelwick: no GL context (EGL surfaceless) could be made\n");
    return 1;
  }
  gl->attach(session.director());
  if (!session.start()) {
    std::fprintf(stderr, "zorbelwick: the game did not start\n");
    return 1;
  }

  Player player(session, *gl, o);
  for (const ScriptCommand& cmd : commands) {
    if (player.done()) break;
    player.run(cmd);
  }
  while (o.frames >= 0 && !player.done()) player.frame();

  if (demo && !player.shots().empty()) {
    std::string sheet = o.shots + "/contact-sheet.png";
    if (writeContactSheet(player.shots(), sheet)) std::printf("contact sheet: %s\n", sheet.c_str());
  }
  gl->detach();
  return 0;
}

}  // namespace zw::headless
