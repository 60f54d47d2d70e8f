// Plays input-script commands against a running game: touches in design coordinates, back key,
// the network switch, leaving and coming back. Time passes only through the `frame` callback,
// so the headless player and the bench decide what a frame is (drawing, finishing the GPU).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/common/GameSession.h"
#include "platform/headless/InputScript.h"

namespace zw::headless {

class ScriptRunner {
 public:
  /// `shot` is called for `shot NAME.png` lines (ignored when empty).
  ScriptRunner(GameSession& session, std::function<void()> frame,
               std::function<void(const std::string&)> shot = {});

  void run(const ScriptCommand& c);
  void run(const std::vector<ScriptCommand>& commands);

 private:
  GameSession& s_;
  std::function<void()> frame_;
  std::function<void(const std::string&)> shot_;
  bool held_ = false;
  Vec2 at_{384, 512};
};

}  // namespace zw::headless
