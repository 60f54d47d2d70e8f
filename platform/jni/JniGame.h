// The game as a host's GL view drives it. The game starts at the first surface size, on the
// thread that created the surface (the game thread), and draws into whatever GL context and
// framebuffer the host has current when it asks for a frame. Every call but adReceived belongs
// to that thread; a call from another one is refused with a log line, as is one that comes
// before there is a surface.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/services/HostBridge.h"
#include "platform/common/GameSession.h"
#include "platform/jni/HostAdNetwork.h"

namespace zw::jni {

class JniGame {
 public:
  using Phase = GameSession::TouchPhase;
  struct Finger {
    int id;
    Vec2 view;  ///< pixels of the view, origin top-left
  };

  JniGame();
  /// The bridge the game's host calls go through; set once, before the game starts.
  void setHost(std::unique_ptr<HostBridge> host);
  ~JniGame();
  JniGame(const JniGame&) = delete;
  JniGame& operator=(const JniGame&) = delete;

  /// A GL context is current on the calling thread, which becomes the game thread. The folders
  /// (the asset pack, the writable folder) are those the game starts with; once it has started,
  /// later ones are ignored.
  void surfaceCreated(const std::string& assetsDir, const std::string& writableDir);
  /// The surface's size in pixels: the first one starts the game, later ones resize it.
  void surfaceChanged(int width, int height);
  /// A displayed frame, `dt` seconds after the last one (as measured by the host): the game's
  /// 1/60 s steps that time holds, then the frame drawn.
  void drawFrame(double dt);
  void touches(Phase phase, const std::vector<Finger>& fingers);
  void backPressed();
  /// The app leaves the screen / comes back (the game's background and foreground handlers).
  /// pause also reads the render textures back, in case the host lets the context go.
  void pause();
  void resume();
  /// Any thread: the ad plug-in's report, handed to the game at its next frame.
  void adReceived(std::string placement);

 private:
  bool onGameThread(const char* call) const;
  void start(Size frame);

  std::unique_ptr<HostBridge> host_;
  HostAdNetwork ads_;
  std::unique_ptr<GameSession> session_;
  std::string assetsDir_, writableDir_;
  std::atomic<std::thread::id> gameThread_{};
  std::mutex receivedMutex_;
  std::vector<std::string> received_;  // ad reports not yet handed to the game
};

}  // namespace zw::jni
