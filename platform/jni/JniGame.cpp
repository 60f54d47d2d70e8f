#include "platform/jni/JniGame.h"

#include <GLES2/gl2.h>

#include <random>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/services/Services.h"
#include "platform/common/PlayerSetup.h"
#include "platform/common/ViewMapping.h"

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

JniGame::JniGame() = default;

void JniGame::setHost(std::unique_ptr<HostBridge> host) {
  host_ = std::move(host);
}

JniGame::~JniGame() = default;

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
  // Before the game starts there is nothing to make; start() makes the renderer.
  dropHostGlErrors();
  if (session_) session_->surfaceCreated();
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
  c.adOverlay = false;        // the host's ad SDK draws its ads over the GL view
  c.keepTrace = false;        // nobody reads it; kept, it would grow for as long as the app runs
  c.contextMayBeLost = true;  // a paused GLSurfaceView may let its context go
  session_ = std::make_unique<GameSession>(c, std::make_unique<SilentAudioBackend>());
  installAdNetwork(&ads_);
  installHostBridge(host_.get());
  dropHostGlErrors();
  session_->surfaceCreated();
  if (!session_->start()) log("jni: the game did not start");
}

void JniGame::drawFrame(double dt) {
  if (!onGameThread("drawFrame") || !session_) return;
  if (GLRenderer* renderer = session_->renderer()) {
    // The host decides where the frame goes: a window's framebuffer is 0, an offscreen one not.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    renderer->setFrameFramebuffer(static_cast<uint32_t>(target));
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
  session_->advance(dt);
}

void JniGame::touches(Phase phase, const std::vector<Finger>& fingers) {
  static constexpr const char* kCalls[] = {"touchesBegan", "touchesMoved", "touchesEnded",
                                           "touchesCancelled"};
  if (!onGameThread(kCalls[static_cast<int>(phase)]) || !session_) return;
  // The GL view is the surface, and the frame fills it.
  const Size frame = session_->director().frameSize();
  const Rect box{0, 0, frame.width, frame.height};
  for (const Finger& f : fingers)
    session_->touch(phase, viewToDesign(f.view, box, session_->director().winSize()), f.id);
}

void JniGame::backPressed() {
  if (onGameThread("backPressed") && session_) session_->backKey();
}

void JniGame::pause() {
  if (onGameThread("pause") && session_) session_->background();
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
