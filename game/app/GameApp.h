// The application object: engine configuration, device class, plug-ins, music, the first-start
// flag and the title screen. The native start-up hook creates the one instance.
#pragma once

#include "engine/scene/Application.h"

class GameApp : public zw::Application {
 public:
  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  /// Stops the frame loop (nothing else: audio is not paused).
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

/// The native start-up hook: logs under "main" and creates the one GameApp (held for the life of
/// the process, until zw_game_shutdown). Returns it.
GameApp* zw_game_init();
/// Frees the GameApp (players at exit, tests between runs).
void zw_game_shutdown();
