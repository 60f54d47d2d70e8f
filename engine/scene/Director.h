// Runs the scenes: one tick a frame swaps in a pending scene, runs due timers, steps actions,
// draws (when a renderer is attached) and frees what was released. The engine never reads the
// clock: players pass real frame times, tests pass exactly 1/60 s.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scheduler.h"

namespace zw {

class Scene;
class Renderer;

struct SceneTransition {
  enum class Kind { None, Fade } kind = Kind::None;
  double duration = 0;
  static SceneTransition none() { return {}; }
  /// Through black: the new scene is on stage from the start, the old one freed at the end.
  static SceneTransition fade(double seconds) { return {Kind::Fade, seconds}; }
};

class Director {
 public:
  Director();
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  /// The Director alive now (one at a time), or null.
  static Director* instance();

  void setOpenGLView(std::unique_ptr<GLView> view);
  GLView* openGLView() const { return view_.get(); }
  /// Attaches the renderer frames are drawn with (null: nothing is drawn).
  void setRenderer(Renderer* r) { renderer_ = r; }
  Renderer* renderer() const { return renderer_; }

  /// The design canvas once a design resolution is set, else the frame size.
  Size winSize() const;
  Size frameSize() const;
  /// View (pixels, origin top-left) to GL (design units, y up) under exact fit, and back.
  Vec2 convertToGL(Vec2 view) const;
  Vec2 convertToUI(Vec2 gl) const;

  void runWithScene(std::unique_ptr<Scene> scene);
  /// The old scene leaves at the start of the next frame (directly, or through the transition).
  void replaceScene(std::unique_ptr<Scene> scene, SceneTransition t = SceneTransition::none());
  Scene* runningScene() const { return running_.get(); }
  using SceneFactory = std::function<std::unique_ptr<Scene>()>;
  /// Replaces the scene with the one `make` builds once every asset of the screen `screen` is
  /// in (AssetAvailability): at once when they are, exactly as replaceScene(make(), t); else
  /// the running scene stays on, drawn with a loading indicator and taking no input, until they
  /// arrive. A scene that does not build (null) leaves the running one; another change made
  /// meanwhile ends the wait.
  void replaceSceneWhenReady(const std::string& screen, SceneFactory make,
                             SceneTransition t = SceneTransition::none());
  /// The screen a change waits for the assets of ("" when none).
  const std::string& waitingFor() const { return waitScreen_; }
  /// True while a fade runs.
  bool isInTransition() const { return transitionLeft_ > 0 || outgoing_ != nullptr; }

  /// One frame of dt seconds; does nothing while the frame loop is stopped.
  void tick(double dt) { run(dt, true); }
  /// The same frame without drawing it: a player whose screen runs slower than the game's
  /// steps runs several a displayed frame and draws the last.
  void step(double dt) { run(dt, false); }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(double s) { interval_ = s; }
  double animationInterval() const { return interval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }

  /// Game seconds since the first tick, and frames ticked.
  double totalTime() const { return time_; }
  uint64_t frameCount() const { return frames_; }

  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actions_; }
  EventDispatcher& eventDispatcher() { return dispatcher_; }

  /// Draws the current frame (what tick does after stepping); for screenshots between ticks.
  void drawFrame();
  /// Called after the scene is drawn, before the frame ends (players draw their overlays).
  void setPostDraw(std::function<void(Renderer&)> fn) { postDraw_ = std::move(fn); }
  /// Called by Node's destructor.
  void nodeDestroyed(Node* n);

 private:
  void run(double dt, bool draw);
  void swapPendingScene();
  void endTransition();
  void pollWait();
  void endWait(const char* state);

  std::unique_ptr<GLView> view_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<Scene> running_;
  std::unique_ptr<Scene> pending_;
  SceneTransition pendingTransition_;
  std::unique_ptr<Scene> outgoing_;  // shown during the first half of a fade
  double transitionTotal_ = 0, transitionLeft_ = 0;
  bool sceneChanged_ = false;
  std::string waitScreen_;
  SceneFactory waitMake_;
  SceneTransition waitTransition_;
  double waitTime_ = 0;
  std::function<void(Renderer&)> postDraw_;

  Scheduler scheduler_;
  ActionManager actions_;
  EventDispatcher dispatcher_;
  bool animating_ = true;
  bool displayStats_ = false;
  double interval_ = 1.0 / 60;
  double time_ = 0;
  uint64_t frames_ = 0;
};

}  // namespace zw
