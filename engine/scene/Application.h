// The application object a game derives from. Backends create it through the game's start-up
// hook, call initGLContextAttrs before the GL view exists, then the start-up handler once it does,
// and the background / foreground handlers when the app leaves and comes back.
#pragma once

namespace zw {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The one application object, or null.
  static Application* instance();

  virtual void initGLContextAttrs() {}
  /// Start-up handler; false means the game could not start.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
};

}  // namespace zw
