#include "platform/common/GameSession.h"

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/core/Globals.h"

namespace zw {
namespace {
GameApp* gLaunched = nullptr;  // made by launchGame, freed with the session that started it
}  // namespace

GLContextAttrs launchGame() {
  if (!gLaunched) {
    // A later call skips this and just returns the attributes again, so a player may ask before
    // start does.
    gLaunched = zw_game_init();
    gLaunched->initGLContextAttrs();
  }
  return GLView::glContextAttrs();
}

GameSession::GameSession(const SessionConfig& config, std::unique_ptr<AudioBackend> audio,
                         std::unique_ptr<GLView> view)
    : config_(config) {
  // Made current first, so that what the setup below records lands in this session's trace.
  Trace::setCurrent(&trace_);
  if (!config_.traceFile.empty()) trace_.openFile(config_.traceFile);
  trace_.setKeepEvents(config_.keepTrace);
  seedRandom(config_.seed);
  resetGlobalsToLaunchValues();

  FileUtils& files = FileUtils::instance();
  files.setSearchPaths({config_.assetsDir});
  files.setWritablePath(config_.writableDir);
  TextureCache::instance().clear();
  UserDefault::instance().reload();

  resetServices();
  ads().setOnline(config_.adsOnline);
  ads().setInterstitialCap(config_.interstitialCap);
  // The host activity's two static methods; what they do is the player's business.
  host().provide(AppActivityClassName, "popup1", "()V");
  host().provide(AppActivityClassName, "ShareImageAndroidJNI", "(Ljava/lang/String;)V");

  AudioEngine::instance().reset();
  if (!audio) {
    auto rec = std::make_unique<RecordingAudioBackend>();
    // A borrowed pointer: ownership moves on to the audio engine below.
    recording_ = rec.get();
    audio = std::move(rec);
  }
  AudioEngine::instance().setBackend(std::move(audio));

  director_ = std::make_unique<Director>();
  if (!view) view = std::make_unique<GLView>("Zorbelwick", config_.frame);
  director_->setOpenGLView(std::move(view));
  if (config_.adOverlay) {
    overlay_ = std::make_unique<AdOverlay>(ads());
    overlay_->setScreen(director_->frameSize(), director_->winSize(), config_.pixelsPerDp);
  }
  director_->setPostDraw([this](Renderer& r) {
    if (overlay_) overlay_->draw(r);
    if (playerDraw_) playerDraw_(r);
  });
}

GameSession::~GameSession() {
  if (director_) {
    director_->setPostDraw({});
    if (renderer_ && director_->renderer() == renderer_.get()) director_->setRenderer(nullptr);
  }
  overlay_.reset();
  director_.reset();
  renderer_.reset();
  zw_game_shutdown();
  gLaunched = nullptr;
  AudioEngine::instance().reset();
  resetServices();
  TextureCache::instance().clear();
  Trace::setCurrent(nullptr);
}

bool GameSession::start() {
  launchGame();
  app_ = gLaunched;
  return app_->applicationDidFinishLaunching();
}

void GameSession::setStepHooks(std::function<void()> before, std::function<void()> after) {
  beforeStep_ = std::move(before);
  afterStep_ = std::move(after);
}

int GameSession::advance(double elapsed) {
  // The one pause is the engine's frame loop, which the game's background handler stops. The
  // steps are still counted while it is stopped, for the player's per-step work (a script's
  // waits are the player's time).
  const bool running = director_->isAnimating();
  if (running && savedTextures_) {
    // A frame after coming back: the context stayed, or surfaceCreated restored what was read.
    if (renderer_) renderer_->dropSavedRenderTextures();
    savedTextures_ = false;
  }
  if (!(elapsed >= 0) || !std::isfinite(elapsed)) elapsed = kStep;
  // A frame a little short of a step still takes it, so a 60 Hz screen whose frame times
  // wobble around 1/60 s steps once a frame; the lag may go that little below zero.
  constexpr double kSlack = kStep / 20;
  lag_ = std::min(lag_ + elapsed, kMaxSteps * kStep);
  int steps = 0;
  while (lag_ >= kStep - kSlack && steps < kMaxSteps) {
    lag_ -= kStep;
    ++steps;
  }
  for (int i = 0; i < steps; ++i) step(i == steps - 1);
  if (steps == 0 && running) director_->drawFrame();
  return steps;
}

void GameSession::frame() {
  step(true);
}

void GameSession::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void GameSession::step(bool draw) {
  if (beforeStep_) beforeStep_();
  followAd();
  // Asked each step: the hook before it may have sent the app away or brought it back.
  if (director_->isAnimating()) {
    if (overlay_) {
      overlay_->setScreen(director_->frameSize(), director_->winSize(), config_.pixelsPerDp);
      overlay_->update(kStep);
    }
    if (underAd_) {
      if (draw) director_->drawFrame();  // the game as it was, under the ad's countdown
    } else {
      ads().advance(kStep);
      if (draw)
        director_->tick(kStep);
      else
        director_->step(kStep);
      followAd();
    }
  }
  if (afterStep_) afterStep_();
}

void GameSession::followAd() {
  const bool up = overlay_ && overlay_->isBlocking();
  if (up == underAd_) return;
  underAd_ = up;
  // The ad's window takes the screen: a finger on the game acts on nothing, even lifted later.
  if (up) director_->eventDispatcher().cancelAllTouches();
  AudioEngine::instance().setInterrupted(up);
}

void GameSession::setPixelsPerDp(float pixelsPerDp) {
  if (pixelsPerDp <= 0) return;
  // Stored because frame passes it on again; otherwise the next frame would restore the old
  // density.
  config_.pixelsPerDp = pixelsPerDp;
  if (overlay_) overlay_->setScreen(director_->frameSize(), director_->winSize(), pixelsPerDp);
}

// While a full-window ad is up, touches belong to it (the game's were cancelled when it came).
// Each way in follows the ad before (something outside the game may have shown one) and after.
void GameSession::touch(TouchPhase phase, Vec2 d, int id) {
  followAd();
  EventDispatcher& input = director_->eventDispatcher();
  switch (phase) {
    case TouchPhase::Began:
      if (!underAd_) input.touchDown(id, d);
      break;
    case TouchPhase::Moved:
      input.touchMove(id, d);
      break;
    case TouchPhase::Ended:
      if (input.isTouchDown(id) || !overlay_ || !overlay_->touchEnded(d)) input.touchUp(id, d);
      break;
    case TouchPhase::Cancelled:
      input.touchCancel(id, d);
      break;
  }
  followAd();
}

void GameSession::backKey() {
  followAd();
  if (!overlay_ || !overlay_->backKey()) director_->eventDispatcher().keyReleased(keycode::kBack);
  followAd();
}

void GameSession::background() {
  if (away_) return;
  away_ = true;
  traceRecord(TraceEvent("app").str("state", "background"));
  // The host may let the context go while the app is away; surfaceCreated restores these.
  if (renderer_ && config_.contextMayBeLost) {
    renderer_->saveRenderTextures();
    savedTextures_ = true;
  }
  if (app_)
    app_->applicationDidEnterBackground();
  else
    director_->stopAnimation();  // not started: no handler, the same pause
}

void GameSession::foreground() {
  if (!away_) return;
  away_ = false;
  lag_ = 0;  // the time away is not the game's
  traceRecord(TraceEvent("app").str("state", "foreground"));
  if (app_)
    app_->applicationWillEnterForeground();
  else
    director_->startAnimation();
}

bool GameSession::surfaceCreated() {
  // The last context, if any, has gone with every GL object in it: its renderer forgets them
  // without a GL call and hands on the render textures it knew, to be made again here.
  std::vector<RenderTarget*> targets;
  if (renderer_) {
    director_->setRenderer(nullptr);
    targets = renderer_->abandonContext();
    renderer_.reset();
  }
  renderer_ = GLRenderer::create();
  if (!renderer_) {
    log("session: no renderer in this GL context: nothing will be drawn");
    return false;
  }
  // Pictures upload again from their kept pixels, render textures from what was read back.
  renderer_->setKeepPixels(config_.contextMayBeLost);
  renderer_->restoreRenderTextures(targets);
  director_->setRenderer(renderer_.get());
  return true;
}

void GameSession::surfaceLost() {
  // Kept, not attached: it draws nothing more, and still knows the render textures for the
  // next context (what it deletes meanwhile goes to a context that is gone, which ignores it).
  if (renderer_) director_->setRenderer(nullptr);
}

// The running scene itself is not asked: the first child with a non-empty name, in child order,
// gives the answer.
std::string GameSession::screenName() const {
  Scene* s = director_->runningScene();
  if (!s) return "";
  for (const auto& c : s->children())
    if (!c->name().empty()) return c->name();
  return "";
}

}  // namespace zw
