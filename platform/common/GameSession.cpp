#include "platform/common/GameSession.h"

#include "engine/audio/AudioEngine.h"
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
    gLaunched = zw_game_init();
    gLaunched->initGLContextAttrs();
  }
  return GLView::glContextAttrs();
}

GameSession::GameSession(const SessionConfig& config, std::unique_ptr<AudioBackend> audio,
                         std::unique_ptr<GLView> view)
    : config_(config) {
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
  if (director_) director_->setPostDraw({});
  overlay_.reset();
  director_.reset();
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

void GameSession::frame(double dt) {
  if (background_) return;
  ads().advance(dt);
  if (overlay_) {
    overlay_->setScreen(director_->frameSize(), director_->winSize(), config_.pixelsPerDp);
    overlay_->update(dt);
  }
  director_->tick(dt);
}

void GameSession::setPixelsPerDp(float pixelsPerDp) {
  if (pixelsPerDp <= 0) return;
  config_.pixelsPerDp = pixelsPerDp;
  if (overlay_) overlay_->setScreen(director_->frameSize(), director_->winSize(), pixelsPerDp);
}

void GameSession::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) frame(dt);
}

// While a full-window ad is up, touches belong to it; one that began on the game ends there.
void GameSession::touchDown(Vec2 d, int id) {
  if (overlay_ && overlay_->isBlocking()) return;
  director_->eventDispatcher().touchDown(id, d);
}
void GameSession::touchMove(Vec2 d, int id) {
  director_->eventDispatcher().touchMove(id, d);
}
void GameSession::touchUp(Vec2 d, int id) {
  bool toGame = director_->eventDispatcher().isTouchDown(id);
  if (!toGame && overlay_ && overlay_->touchEnded(d)) return;
  director_->eventDispatcher().touchUp(id, d);
}
void GameSession::touchCancel(Vec2 d, int id) {
  director_->eventDispatcher().touchCancel(id, d);
}
void GameSession::backKey() {
  if (overlay_ && overlay_->backKey()) return;
  director_->eventDispatcher().keyReleased(keycode::kBack);
}

void GameSession::background() {
  if (background_) return;
  background_ = true;
  traceRecord(TraceEvent("app").str("state", "background"));
  if (app_) app_->applicationDidEnterBackground();
}

void GameSession::foreground() {
  if (!background_) return;
  background_ = false;
  traceRecord(TraceEvent("app").str("state", "foreground"));
  if (app_) app_->applicationWillEnterForeground();
}

std::string GameSession::screenName() const {
  Scene* s = director_->runningScene();
  if (!s) return "";
  for (const auto& c : s->children())
    if (!c->name().empty()) return c->name();
  return "";
}

}  // namespace zw
