/*
 * Turns a command line into a finished run without a display. The argument-parsing entry point
 * settles usage errors and help, then hands the options to the bench or to the player. The player
 * prepares the script and folders, builds a game session, attaches an offscreen renderer and only
 * then starts the game. From there the script driver advances play through one frame callback, and
 * shots read back whatever that callback last drew.
 */
#include "platform/headless/HeadlessPlayer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Image.h"
#include "platform/common/GameSession.h"
#include "platform/common/PlayerSetup.h"
#include "platform/common/ScriptDriver.h"
#include "platform/common/SessionScript.h"
#include "platform/headless/BenchMode.h"
#include "platform/headless/ContactSheet.h"
#include "platform/headless/HeadlessGL.h"

namespace zw::headless {
namespace {

constexpr double kFrame = 1.0 / 60;

// Shots read the frame just drawn.
class ShotTaker {
 public:
  ShotTaker(HeadlessGL& gl, std::string dir) : gl_(gl), dir_(std::move(dir)) {}

  void take(const std::string& name) {
    Image img;
    std::string path = dir_ + "/" + name;
    bool ok = gl_.readFrame(img) && savePng(path, img, 6);
    // Failures are traced too, with ok false, and the path is always written under shots/, so the
    // entry does not vary with the real output folder.
    traceRecord(TraceEvent("file").str("path", "shots/" + name).boolean("ok", ok));
    if (!ok)
      zw::log("headless: could not save the shot %s", path.c_str());
    else
      saved_.push_back(path);
  }
  const std::vector<std::string>& saved() const { return saved_; }

 private:
  HeadlessGL& gl_;
  std::string dir_;
  std::vector<std::string> saved_;
};

}  // namespace

int runHeadless(int argc, char** argv) {
  PlayerOptions o;
  std::string error;
  if (!parsePlayerOptions(argc, argv, PlayerMode::Headless, o, error)) {
    std::fprintf(stderr, "zorbelwick: %s\n%s", error.c_str(), playerUsage(o.mode).c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(playerUsage(o.mode).c_str(), stdout);
    return 0;
  }
  // The argument type picks the overload that takes parsed options, so this is not recursion.
  return o.mode == PlayerMode::Bench ? runBench(o) : runHeadless(o);
}

int runHeadless(const PlayerOptions& o) {
  const bool demo = o.scriptFile.empty();
  PreparedRun run;
  std::string error;
  if (!prepareRun(o, {"", "demo", demoScript()}, run, error)) {
    std::fprintf(stderr, "zorbelwick: %s\n", error.c_str());
    return 2;
  }
  for (const std::string& note : run.notes) std::fprintf(stderr, "zorbelwick: %s\n", note.c_str());

  SessionConfig c;
  c.frame = o.frameOr();
  c.assetsDir = run.assetsDir;
  c.writableDir = run.writableDir;
  c.seed = o.seed.value_or(1);
  c.traceFile = o.traceFile;
  c.adsOnline = o.adsOnline;
  c.interstitialCap = o.interstitialCap;
  c.keepTrace = false;
  GameSession session(c);
  // Declared after the session, so on every return it is destroyed first and detaches its renderer
  // while the session still exists.
  auto gl = HeadlessGL::create(c.frame);
  if (!gl) {
    std::fprintf(stderr, "zorbelwick: no GL context (EGL surfaceless) could be made\n");
    return 1;
  }
  gl->attach(session.director());
  if (!session.start()) {
    std::fprintf(stderr, "zorbelwick: the game did not start\n");
    return 1;
  }

  ShotTaker shots(*gl, o.shotsDir);
  SessionScriptTarget target(session, [&shots](const std::string& n) { shots.take(n); });
  ScriptDriver driver(std::move(run.script), target);
  uint64_t played = 0;
  // Returns false without drawing once the limit is reached: with a limit of 120, the 121st call
  // draws nothing.
  auto frame = [&] {
    if (o.frames && played >= *o.frames) return false;
    session.frame();
    ++played;
    return true;
  };
  playScript(driver, kFrame, frame);
  if (driver.done())
    std::printf("zorbelwick: the script ended after %.2f s of play\n", driver.seconds());
  // Plays out the frames left after the script: a limit of 600 with 200 played gives 400 more.
  // Testing o.frames first matters, since without a limit frame() never returns false.
  while (o.frames && frame()) {
  }

  if (demo && !shots.saved().empty()) {
    std::string sheet = o.shotsDir + "/contact-sheet.png";
    if (writeContactSheet(shots.saved(), sheet)) std::printf("contact sheet: %s\n", sheet.c_str());
  }
  gl->detach();
  return 0;
}

}  // namespace zw::headless
