// Plays an input script (the headless player's format) in the live window at real frame times:
// touches and keys become SDL events, so they take the same path as the mouse and keyboard.
// Script time is the game time handed to the frames, so waits match what the game lived through.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "platform/headless/InputScript.h"

namespace zw::desktop {

class ScriptDriver {
 public:
  /// What the driver asks of the player.
  struct Hooks {
    std::function<void(int sdlEventType, Vec2 design)> mouse;  ///< button down / motion / up
    std::function<void()> backKey;                             ///< press and release
    std::function<void(bool minimised)> window;                ///< leave / come back
    std::function<void(const std::string& name)> shot;         ///< keep the next frame shown
    std::function<void(bool online)> ads;
  };

  ScriptDriver(std::vector<headless::ScriptCommand> commands, Hooks hooks);

  /// Before a frame: runs every command due now, up to the first one that needs time to pass.
  void beforeFrame();
  /// After a frame of dt game seconds.
  void afterFrame(double dt);
  bool done() const { return next_ >= commands_.size(); }

 private:
  const headless::ScriptCommand& current() const { return commands_[next_]; }
  void advance();

  std::vector<headless::ScriptCommand> commands_;
  Hooks hooks_;
  size_t next_ = 0;
  // The command in progress.
  bool started_ = false;
  double elapsed_ = 0;
  Vec2 from_;
  bool moveEnds_ = false;
  // The finger.
  bool held_ = false;
  Vec2 at_{384, 512};
  double lastDt_ = 1.0 / 60;
};

}  // namespace zw::desktop
