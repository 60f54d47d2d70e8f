// One run of the real game, as every player and the game tests start it: assets and writable
// folder, services, audio backend, the trace, the Director and its view, then the game's own
// start-up hook and start-up handler. Frames advance the simulated ad network and tick the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "engine/services/FakeServices.h"
#include "platform/common/AdOverlay.h"

class GameApp;

namespace zw {

struct SessionConfig {
  Size frame{768, 1024};    ///< frame size of the view in pixels
  std::string assetsDir;    ///< the asset pack
  std::string writableDir;  ///< created when missing
  uint64_t seed = 1;        ///< the random sources
  std::string traceFile;    ///< also write the trace here (JSON lines); "" for memory only
  bool adsOnline = true;
  double interstitialCap = 60;  ///< least seconds of play between two interstitials (0: none)
  bool adOverlay = true;        ///< full-window ads take the input until closed (players)
  float pixelsPerDp = 1;        ///< frame pixels per device-independent pixel
  bool keepTrace = true;        ///< keep every event in memory too (tests read it; players don't)
};

/// The native start-up hook and the game's GL-context request, once, as loading the library runs
/// them on a phone before any GL surface exists: what a player reads to make its context. The
/// next session to start uses the GameApp this made.
GLContextAttrs launchGame();

class GameSession {
 public:
  /// Installs services and audio (recording unless a backend is given) and creates the Director.
  explicit GameSession(const SessionConfig& config, std::unique_ptr<AudioBackend> audio = nullptr,
                       std::unique_ptr<GLView> view = nullptr);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// The start-up handler (after launchGame, which it runs when the player has not).
  bool start();
  /// One frame of dt seconds (nothing happens while the app is in the background).
  void frame(double dt);
  void frames(int n, double dt = 1.0 / 60);

  // Input in design coordinates (y up), as the player has mapped it from its window.
  void touchDown(Vec2 design, int id = 0);
  void touchMove(Vec2 design, int id = 0);
  void touchUp(Vec2 design, int id = 0);
  /// The touch is taken away (the player's own dialog came up): it acts on nothing.
  void touchCancel(Vec2 design, int id = 0);
  /// The back key (a full-window ad takes it while it is up).
  void backKey();
  /// The app leaves the screen / comes back (the game's background and foreground handlers).
  void background();
  void foreground();
  bool inBackground() const { return background_; }

  Director& director() { return *director_; }
  Trace& trace() { return trace_; }
  FakeAdNetwork& ads() { return defaultFakeAds(); }
  FakeHostBridge& host() { return defaultFakeHost(); }
  FakeReviewPrompt& review() { return defaultFakeReview(); }
  FakeUrlOpener& urls() { return defaultFakeUrls(); }
  FakeMessageBox& messages() { return defaultFakeMessages(); }
  /// Drawn over the game and its ads in every frame (a player's own dialogs).
  void setPlayerDraw(std::function<void(Renderer&)> draw) { playerDraw_ = std::move(draw); }
  /// The simulated ads on screen (null when the session runs without them).
  AdOverlay* adOverlay() { return overlay_.get(); }
  /// How many frame pixels one device-independent pixel now covers (the window or the page
  /// was resized, or moved to a screen of another density).
  void setPixelsPerDp(float pixelsPerDp);
  /// The recording backend, when the session made one (null otherwise).
  RecordingAudioBackend* recordedAudio() const { return recording_; }
  const SessionConfig& config() const { return config_; }
  /// The name of the screen on stage ("" when none).
  std::string screenName() const;
  /// Frames ticked while in the foreground.
  uint64_t frameCount() const { return director_->frameCount(); }

 private:
  SessionConfig config_;
  Trace trace_;
  std::unique_ptr<Director> director_;
  RecordingAudioBackend* recording_ = nullptr;
  GameApp* app_ = nullptr;
  std::unique_ptr<AdOverlay> overlay_;
  std::function<void(Renderer&)> playerDraw_;
  bool background_ = false;
};

}  // namespace zw
