// The real game booted for a test: generated assets, recording audio, the fake ad network, host,
// review prompt, URL opener and message box, a fresh writable folder, seed 1, 1/60 s frames.
// Touch helpers take design coordinates (y up). Ads are online by default, so "home" fills 2 s
// after start-up and the banner then squeezes the screens; pass adsOnline = false to avoid that.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "platform/common/GameSession.h"
#include "support/TempDir.h"

namespace zw::test {

struct GameOptions {
  Size frame{768, 1024};
  bool adsOnline = true;
  uint64_t seed = 1;
  bool start = true;        ///< run the start-up handler in the constructor
  std::string writableDir;  ///< "" makes a fresh temporary folder
};

class GameHarness {
 public:
  explicit GameHarness(GameOptions o = {}) {
    setLogToStderr(std::getenv("ZW_TEST_LOG") != nullptr);
    if (o.writableDir.empty()) {
      ownDir_ = std::make_unique<TempDir>();
      o.writableDir = ownDir_->path;
    }
    SessionConfig c;
    c.frame = o.frame;
    c.assetsDir = ZW_ASSET_DIR;
    c.writableDir = o.writableDir;
    c.seed = o.seed;
    c.adsOnline = o.adsOnline;
    c.adOverlay = false;  // tests script the ad network directly
    session = std::make_unique<GameSession>(c);
    if (o.start) session->start();
  }
  ~GameHarness() {
    session.reset();  // before its folder goes
    ownDir_.reset();
    setLogToStderr(true);
  }

  void frames(int n) { session->frames(n); }
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
  void down(Vec2 p, int id = 0) { session->touchDown(p, id); }
  void move(Vec2 p, int id = 0) { session->touchMove(p, id); }
  void up(Vec2 p, int id = 0) { session->touchUp(p, id); }
  /// Down, one frame, up (the headless script's `tap`).
  void tap(Vec2 p) {
    down(p);
    frames(1);
    up(p);
  }
  /// Held touch moved to `to` over `seconds`, one move a frame, ending with a move onto `to`.
  void moveOver(Vec2 from, Vec2 to, double seconds, int id = 0) {
    int n = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    for (int i = 1; i <= n; ++i) {
      float f = static_cast<float>(i) / n;
      move(from + (to - from) * f, id);
      frames(1);
    }
  }
  void drag(Vec2 from, Vec2 to, double seconds) {
    down(from);
    frames(1);
    moveOver(from, to, seconds);
    up(to);
  }
  void back() { session->backKey(); }

  Director& director() { return session->director(); }
  Trace& trace() { return session->trace(); }
  std::string screen() const { return session->screenName(); }
  /// The screen layer on stage, as its class (null when another screen is on).
  template <class S>
  S* screenAs() {
    Scene* s = director().runningScene();
    if (!s) return nullptr;
    for (const auto& c : s->children())
      if (auto* p = dynamic_cast<S*>(c.get())) return p;
    return nullptr;
  }

  std::unique_ptr<GameSession> session;

 private:
  std::unique_ptr<TempDir> ownDir_;
};

}  // namespace zw::test
