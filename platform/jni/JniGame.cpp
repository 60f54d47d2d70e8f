#include "platform/jni/JniGame.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <random>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/services/Services.h"
#include "platform/common/PlayerSetup.h"

namespace zw::jni {
namespace {
// GL errors are sticky until read: one the host left would pass for the renderer's own and
// fail its start or a picture's upload. A lost context may repeat one forever, so the reading
// stops after a few.
void dropHostGlErrors() {
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
}
}  // namespace

JniGame::JniGame(std::unique_ptr<HostBridge> host) : host_(std::move(host)) {}

JniGame::~JniGame() {
  if (session_) session_->director().setRenderer(nullptr);
  session_.reset();
  renderer_.reset();
}

bool JniGame::onGameThread(const char* call) const {
  std::thread::id game = gameThread_.load();
  if (game == std::thread::id()) {
    log("jni: %s before surfaceCreated: ignored", call);
    return false;
  }
  if (game != std::this_thread::get_id()) {
    log("jni: %s called off the thread that draws: ignored (post it to the GL thread)", call);
    return false;
  }
  return true;
}

void JniGame::surfaceCreated(const std::string& assetsDir, const std::string& writableDir) {
  gameThread_ = std::this_thread::get_id();
  if (!session_) {
    assetsDir_ = assetsDir;
    writableDir_ = writableDir;
  }
  // A second surface means a new context: the old one, and every GL object in it, is gone.
  if (session_) session_->director().setRenderer(nullptr);
  std::vector<RenderTarget*> targets;
  if (renderer_) targets = renderer_->abandonContext();
  renderer_.reset();
  dropHostGlErrors();
  renderer_ = GLRenderer::create();
  if (!renderer_) {
    log("jni: no renderer in the host's GL context: nothing will be drawn");
    return;
  }
  // Pictures are uploaded again from their kept pixels, render textures from what pause read.
  renderer_->setKeepPixels(true);
  renderer_->restoreRenderTextures(targets);
  if (session_) session_->director().setRenderer(renderer_.get());
}

void JniGame::surfaceChanged(int width, int height) {
  if (!onGameThread("surfaceChanged")) return;
  if (width <= 0 || height <= 0) {
    log("jni: surfaceChanged(%d, %d) is not a size: ignored", width, height);
    return;
  }
  Size frame{static_cast<float>(width), static_cast<float>(height)};
  if (session_)
    session_->director().openGLView()->setFrameSize(frame);
  else
    start(frame);
}

void JniGame::start(Size frame) {
  if (writableDir_.empty()) {
    log("jni: surfaceCreated named no writable folder: the game cannot start");
    return;
  }
  std::string error;
  if (!checkAssetPack(assetsDir_, error)) {
    log("jni: %s: the game cannot start", error.c_str());
    return;
  }
  SessionConfig c;
  c.frame = frame;
  c.assetsDir = assetsDir_;
  c.writableDir = writableDir_;
  c.seed = std::random_device{}();
  c.adOverlay = false;  // the host's ad SDK draws its ads over the GL view
  c.keepTrace = false;  // nobody reads it; kept, it would grow for as long as the app runs
  session_ = std::make_unique<GameSession>(c, std::make_unique<SilentAudioBackend>());
  installAdNetwork(&ads_);
  installHostBridge(host_.get());
  session_->director().setRenderer(renderer_.get());
  if (!session_->start()) log("jni: the game did not start");
}

void JniGame::drawFrame(double dt) {
  if (!onGameThread("drawFrame") || !session_) return;
  // A frame after coming back: the context stayed, or a new surface has restored what pause
  // saved.
  if (savedTextures_ && !session_->inBackground()) {
    if (renderer_) renderer_->dropSavedRenderTextures();
    savedTextures_ = false;
  }
  if (!(dt > 0)) dt = 1.0 / 60;  // also NaN
  dt = std::min(dt, kMaxFrame);
  if (renderer_) {
    // The host decides where the frame goes: a window's framebuffer is 0, an offscreen one not.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    renderer_->setFrameFramebuffer(static_cast<uint32_t>(target));
    dropHostGlErrors();
  }
  if (!session_->inBackground()) {
    std::vector<std::string> received;
    {
      std::lock_guard<std::mutex> lock(receivedMutex_);
      received.swap(received_);
    }
    for (const std::string& placement : received) ads_.received(placement);
  }
  session_->frame(dt);
}

void JniGame::touches(Phase phase, const std::vector<Finger>& fingers) {
  static constexpr const char* kCalls[] = {"touchesBegan", "touchesMoved", "touchesEnded",
                                           "touchesCancelled"};
  if (!onGameThread(kCalls[static_cast<int>(phase)]) || !session_) return;
  Director& director = session_->director();
  EventDispatcher& input = director.eventDispatcher();
  for (const Finger& f : fingers) {
    Vec2 design = director.convertToGL(f.view);
    switch (phase) {
      case Phase::Began:
        input.touchDown(f.id, design);
        break;
      case Phase::Moved:
        input.touchMove(f.id, design);
        break;
      case Phase::Ended:
        input.touchUp(f.id, design);
        break;
      case Phase::Cancelled:
        input.touchCancel(f.id, design);
        break;
    }
  }
}

void JniGame::backPressed() {
  if (onGameThread("backPressed") && session_) session_->backKey();
}

void JniGame::pause() {
  if (!onGameThread("pause") || !session_) return;
  // The host may let the context go while the app is away; the next surface restores them.
  if (renderer_) {
    renderer_->saveRenderTextures();
    savedTextures_ = true;
  }
  session_->background();
}

void JniGame::resume() {
  if (onGameThread("resume") && session_) session_->foreground();
}

void JniGame::adReceived(std::string placement) {
  if (placement.empty()) {
    log("jni: adReceived without a placement: ignored");
    return;
  }
  std::lock_guard<std::mutex> lock(receivedMutex_);
  received_.push_back(std::move(placement));
}

}  // namespace zw::jni
