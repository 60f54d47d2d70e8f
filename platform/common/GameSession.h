// One run of the real game, as every player and the game tests start it: assets and writable
// folder, services, audio backend, the trace, the Director and its view, then the game's own
// start-up hook and start-up handler. It is the one way in for every player: touches and keys
// in design points, displayed frames, leaving the screen and coming back, the GL surface made
// and lost. A player owns only its loop and its platform's calls.
//
// Time: the game's logic always advances in steps of exactly kStep (every per-frame rule of the
// game was written for 60 a second). A player hands in the time of each displayed frame; the
// session runs as many whole steps as it holds (none, one or more; the rest waits for the next
// frame, and a long stall gives at most kMaxSteps) and draws once. On a screen faster than 60 Hz
// a frame with no step draws the same state again: the game's pictures change in whole steps,
// so an in-between state would need every node's last two states to blend, and the same input
// would no longer give the same pictures at every rate.
//
// A full-window ad is, as on a phone, another window over the game's: while one is up the game's
// steps stop (no game time passes for it or its ad network, its sound holds as in the
// background), the touches it held are cancelled when the ad comes up, and what it had started
// completes after the close. The ad's own countdown and close button run meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Trace.h"
#include "engine/render/GLRenderer.h"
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
  /// The GL context may be taken away (phones, browsers): pictures keep their pixels, so a
  /// renderer in the next context uploads them again; costs their size in memory.
  bool contextMayBeLost = false;
};

/// The native start-up hook and the game's GL-context request, once, as loading the library runs
/// them on a phone before any GL surface exists: what a player reads to make its context. The
/// next session to start uses the GameApp this made.
GLContextAttrs launchGame();

class GameSession {
 public:
  /// The game's logic step, and the most steps one displayed frame runs (a stall, a tab that
  /// was starved: the game slows down instead of leaping).
  static constexpr double kStep = 1.0 / 60;
  static constexpr int kMaxSteps = 4;

  /// Installs services and audio (recording unless a backend is given) and creates the Director.
  explicit GameSession(const SessionConfig& config, std::unique_ptr<AudioBackend> audio = nullptr,
                       std::unique_ptr<GLView> view = nullptr);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// The start-up handler (after launchGame, which it runs when the player has not).
  bool start();

  // ---- Frames. While the app is in the background the game neither steps nor draws.
  /// A displayed frame, `elapsed` seconds of the player's clock after the last one (not finite
  /// or negative: one step): the steps that time holds, then one drawing. Returns the steps.
  int advance(double elapsed);
  /// One step, drawn: what tests and the headless player run.
  void frame();
  void frames(int n);
  /// Called before and after every step, whatever the screen's rate, in the background too (a
  /// script's waits are the player's time): a script's input goes in before a step, a player's
  /// per-step work after it.
  void setStepHooks(std::function<void()> before, std::function<void()> after);

  // ---- Input in design coordinates (y up), as the player has mapped it from its view.
  enum class TouchPhase { Began, Moved, Ended, Cancelled };
  void touch(TouchPhase phase, Vec2 design, int id = 0);
  void touchDown(Vec2 design, int id = 0) { touch(TouchPhase::Began, design, id); }
  void touchMove(Vec2 design, int id = 0) { touch(TouchPhase::Moved, design, id); }
  void touchUp(Vec2 design, int id = 0) { touch(TouchPhase::Ended, design, id); }
  /// The touch is taken away (the player's own dialog came up): it acts on nothing.
  void touchCancel(Vec2 design, int id = 0) { touch(TouchPhase::Cancelled, design, id); }
  /// The back key (a full-window ad takes it while it is up).
  void backKey();

  // ---- The app leaves the screen / comes back: the game's background and foreground handlers,
  // which stop and start the engine's frame loop. Render textures are read back on leaving when
  // the context may be lost.
  void background();
  void foreground();
  bool inBackground() const { return away_; }
  /// True while a full-window ad holds the game.
  bool underAd() const { return underAd_; }

  // ---- The GL surface.
  /// A GL context is current on this thread (the first one, or a new one after the last was
  /// lost): a renderer in it, with every picture and render texture of the last one back. False
  /// (one log line) when no renderer starts; nothing is drawn then.
  bool surfaceCreated();
  /// The GL context has gone, with every object in it: nothing is drawn until surfaceCreated.
  void surfaceLost();
  /// The renderer surfaceCreated made (null before; still there, drawing nothing, after
  /// surfaceLost).
  GLRenderer* renderer() const { return renderer_.get(); }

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
  /// Steps the game ran (none in the background or under a full-window ad).
  uint64_t frameCount() const { return director_->frameCount(); }

 private:
  /// One step; drawn when `draw`.
  void step(bool draw);

  SessionConfig config_;
  Trace trace_;
  std::unique_ptr<Director> director_;
  RecordingAudioBackend* recording_ = nullptr;
  GameApp* app_ = nullptr;
  std::unique_ptr<AdOverlay> overlay_;
  std::unique_ptr<GLRenderer> renderer_;
  std::function<void(Renderer&)> playerDraw_;
  std::function<void()> beforeStep_, afterStep_;
  double lag_ = 0;              // displayed time not yet stepped
  bool away_ = false;           // the app is in the background
  bool savedTextures_ = false;  // render textures read back on leaving
  bool underAd_ = false;        // a full-window ad holds the game
  /// Follows the ad overlay after every way in: an ad come up cancels the game's touches and
  /// holds its sound; an ad gone lets the sound go on.
  void followAd();
};

}  // namespace zw
