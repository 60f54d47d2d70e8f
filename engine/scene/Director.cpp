/*
 * Runs the game one tick at a time and owns the change from one scene to the next. A scene
 * requested while another runs is parked in pending_, and the next run() swaps it in before
 * stepping timers and actions, so both see a settled stage. During a fade the old scene stays in
 * outgoing_ for drawing only, with input blocked. A screen whose assets are not ready is kept as a
 * factory and polled each tick until it can be built.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LoadingIndicator.h"
#include "engine/services/Services.h"

namespace zw {
namespace {
Director* gDirector = nullptr;
// Absorbs rounding in the fade countdown: ten steps of 0.1 taken from 1.0 leave about 1e-16, which
// would otherwise cost an extra frame.
constexpr double kTimeEpsilon = 1e-6;

// Relies on children being sorted by z order, as the first loop stops at the first non-negative
// one. Children at -1, 0 and 2 get 0, 2 and 3, their parent 1.
void numberInDrawOrder(Node* n, std::unordered_map<const Node*, int>& order, int& next) {
  const auto& kids = n->children();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i)
    numberInDrawOrder(kids[i].get(), order, next);
  order[n] = next++;
  for (; i < kids.size(); ++i) numberInDrawOrder(kids[i].get(), order, next);
}

std::string screenName(Scene* s) {
  if (!s) return "";
  for (const auto& c : s->children())
    if (!c->name().empty()) return c->name();
  return s->name();
}
}  // namespace

Director::Director() {
  assert(!gDirector && "one Director at a time");
  gDirector = this;
  // Only the running scene is on stage: a fading-out one takes no input.
  dispatcher_.setStageOrder([this](std::unordered_map<const Node*, int>& order) {
    int next = 0;
    if (running_) numberInDrawOrder(running_.get(), order, next);
  });
  dispatcher_.setViewMapping([this](Vec2 design) { return convertToUI(design); });
}

// Entered scenes get onExit() before any is freed; pending_ was never entered, so it gets none.
// gDirector is cleared last, so instance() still answers during the teardown.
Director::~Director() {
  if (running_) running_->onExit();
  if (outgoing_) outgoing_->onExit();
  running_.reset();
  pending_.reset();
  outgoing_.reset();
  drainReleasedNodes();
  view_.reset();
  gDirector = nullptr;
}

Director* Director::instance() {
  return gDirector;
}

void Director::setOpenGLView(std::unique_ptr<GLView> view) {
  view_ = std::move(view);
}

Size Director::winSize() const {
  return view_ ? view_->designSize() : Size{768, 1024};
}
Size Director::frameSize() const {
  return view_ ? view_->frameSize() : Size{768, 1024};
}

// Scales to design units and flips y: with a 384x512 frame and a 768x1024 design, (96, 128)
// becomes (192, 768). An empty frame returns the point as it came, avoiding a division by zero.
Vec2 Director::convertToGL(Vec2 v) const {
  Size f = frameSize(), d = winSize();
  if (f.width <= 0 || f.height <= 0) return v;
  return {v.x * d.width / f.width, (f.height - v.y) * d.height / f.height};
}

Vec2 Director::convertToUI(Vec2 gl) const {
  Size f = frameSize(), d = winSize();
  if (d.width <= 0 || d.height <= 0) return gl;
  return {gl.x * f.width / d.width, f.height - gl.y * f.height / d.height};
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  assert(!running_ && "runWithScene is for the first scene");
  running_ = std::move(scene);
  running_->onEnter();
  traceRecord(TraceEvent("scene").str("screen", screenName(running_.get())));
}

void Director::replaceScene(std::unique_ptr<Scene> scene, SceneTransition t) {
  if (!scene) return;
  if (!waitScreen_.empty()) endWait("cancelled");
  if (!running_) {
    runWithScene(std::move(scene));
    return;
  }
  // A second request in the same frame wins; the first scene is simply dropped.
  if (pending_) releaseLater(std::move(pending_));
  // A callback asking for a scene during the tick gets it at the next run(), so the running scene
  // is not swapped out beneath it.
  pending_ = std::move(scene);
  pendingTransition_ = t;
}

void Director::replaceSceneWhenReady(const std::string& screen, SceneFactory make,
                                     SceneTransition t) {
  AssetAvailability& assets = *services().assets;
  if (assets.isReady(screen)) {
    replaceScene(make(), t);
    return;
  }
  if (!waitScreen_.empty()) endWait("cancelled");
  waitScreen_ = screen;
  waitMake_ = std::move(make);
  waitTransition_ = t;
  waitTime_ = 0;
  dispatcher_.setBlocked(true);
  traceRecord(TraceEvent("loading").str("screen", screen).str("state", "wait"));
  assets.waitFor(screen);
}

void Director::endWait(const char* state) {
  traceRecord(TraceEvent("loading").str("screen", waitScreen_).str("state", state));
  waitScreen_.clear();
  waitMake_ = nullptr;
  // A fade may still be running when the wait ends, and it keeps input blocked.
  dispatcher_.setBlocked(outgoing_ != nullptr);
  services().assets->waitFor("");
}

// Goes on the frame the assets are in: the scene is built and swapped in the same tick.
void Director::pollWait() {
  if (waitScreen_.empty() || !services().assets->isReady(waitScreen_)) return;
  // Taken out first because endWait() clears waitMake_. Ending the wait before replaceScene() also
  // keeps that call from tracing it as cancelled.
  SceneFactory make = std::move(waitMake_);
  const SceneTransition t = waitTransition_;
  endWait("ready");
  std::unique_ptr<Scene> next = make();
  if (next) replaceScene(std::move(next), t);
}

void Director::swapPendingScene() {
  if (!pending_) return;
  if (outgoing_) endTransition();  // a new change cuts a running fade short
  std::unique_ptr<Scene> old = std::move(running_);
  running_ = std::move(pending_);
  // The old scene exits before the new one enters, even when a fade goes on drawing it.
  if (old) old->onExit();
  if (pendingTransition_.kind == SceneTransition::Kind::Fade && pendingTransition_.duration > 0) {
    outgoing_ = std::move(old);
    transitionTotal_ = transitionLeft_ = pendingTransition_.duration;
    dispatcher_.setBlocked(true);
  } else {
    releaseLater(std::move(old));
  }
  running_->onEnter();
  sceneChanged_ = true;
  traceRecord(TraceEvent("scene").str("screen", screenName(running_.get())));
}

void Director::endTransition() {
  releaseLater(std::move(outgoing_));
  transitionLeft_ = 0;
  dispatcher_.setBlocked(false);
}

void Director::run(double dt, bool draw) {
  if (!animating_) return;
  time_ += dt;
  if (!waitScreen_.empty()) waitTime_ += dt;
  ++frames_;
  if (Trace* t = Trace::current()) t->setTime(time_);

  // Must come before the swap and the timers: actions they start are then marked fresh, and
  // update() skips them this tick.
  actions_.beginFrame();
  pollWait();
  swapPendingScene();
  scheduler_.update(dt);
  actions_.update(dt);
  if (outgoing_) {
    transitionLeft_ -= dt;
    if (transitionLeft_ <= kTimeEpsilon) endTransition();
  }
  if (draw) drawFrame();
  drainReleasedNodes();
  AudioEngine::instance().advance(dt);
  AudioEngine::instance().endFrame();
  // Waits for the fade to end, since the outgoing scene is still drawn until then, and runs after
  // the drain so that released nodes no longer hold textures.
  if (sceneChanged_ && !outgoing_) {
    TextureCache::instance().removeUnusedTextures();
    sceneChanged_ = false;
  }
}

void Director::drawFrame() {
  if (!renderer_) return;
  renderer_->beginFrame(frameSize(), winSize());
  const AffineTransform id = AffineTransform::identity();
  bool fading = outgoing_ != nullptr && transitionTotal_ > 0;
  // With 0.75 s left of a 1 s fade, progress is 0.25: the old scene shows under black of alpha
  // 128. At 0.5 the new scene takes over, hidden by alpha 255.
  double progress = fading ? 1.0 - transitionLeft_ / transitionTotal_ : 1.0;
  if (fading && progress < 0.5) {
    outgoing_->visit(*renderer_, id);
  } else if (running_) {
    running_->visit(*renderer_, id);
  }
  if (fading) {
    // Through black: darker towards the middle of the fade.
    double a = progress < 0.5 ? progress * 2 : (1.0 - progress) * 2;
    auto alpha = static_cast<uint8_t>(std::clamp(a, 0.0, 1.0) * 255.0 + 0.5);
    Size w = winSize();
    Color4B c{0, 0, 0, alpha};
    Quad q{{0, 0, 0, 1, c},
           {w.width, 0, 1, 1, c},
           {0, w.height, 0, 0, c},
           {w.width, w.height, 1, 0, c}};
    renderer_->drawQuad(whiteTexture(), BlendFunc::premultiplied(), q);
  }
  // Drawn after the fade's quad, so the black does not cover it.
  if (!waitScreen_.empty()) drawLoadingIndicator(*renderer_, winSize(), waitTime_);
  if (postDraw_) postDraw_(*renderer_);
  renderer_->endFrame();
  if (view_) view_->swapBuffers();
}

// The node must still be alive here, because removing its actions counts down actionCount_ inside
// it.
void Director::nodeDestroyed(Node* n) {
  scheduler_.unscheduleAllFor(n);
  actions_.removeAllFor(n);
  dispatcher_.removeListenersFor(n);
}

}  // namespace zw
