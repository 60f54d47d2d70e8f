/*
 * Turns script commands into calls on the game session or the shot callback, and runs frames where
 * a command takes time. The held flag and last position carry over between commands, so a drag can
 * be written as a separate down, move and up.
 */
#include "platform/headless/ScriptRunner.h"

#include <algorithm>
#include <cmath>

namespace zw::headless {
namespace {
constexpr double kFrame = 1.0 / 60;
}

ScriptRunner::ScriptRunner(GameSession& session, std::function<void()> frame,
                           std::function<void(const std::string&)> shot)
    : s_(session), frame_(std::move(frame)), shot_(std::move(shot)) {}

void ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& c : commands) run(c);
}

void ScriptRunner::run(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  switch (c.kind) {
    case K::Wait:
      // 0.5 s gives 30 frames; less than half a frame, such as 0.008 s, rounds to none.
      for (long n = std::lround(c.seconds / kFrame); n > 0; --n) frame_();
      break;
    case K::Tap:
      s_.touchDown(c.point);
      // The frame between down and up gives the game a chance to see the touch held.
      frame_();
      s_.touchUp(c.point);
      held_ = false;
      break;
    case K::Down:
      s_.touchDown(c.point);
      held_ = true;
      at_ = c.point;
      break;
    case K::Move: {
      // One move a frame, ending exactly on the target.
      long n = std::max(1L, std::lround(c.seconds / kFrame));
      Vec2 from = at_;
      // n is at least 1, so a move of 0 s still takes one frame; 0.1 s takes 6.
      for (long i = 1; i <= n; ++i) {
        // Each point is worked out from the start, so rounding errors do not add up. With no touch
        // held the position still moves and the frames still pass, but the game is told nothing.
        at_ = from + (c.point - from) * (static_cast<float>(i) / n);
        if (held_) s_.touchMove(at_);
        frame_();
      }
      break;
    }
    case K::Up:
      if (held_) s_.touchUp(at_);
      held_ = false;
      break;
    case K::Back:
      s_.backKey();
      break;
    case K::Shot:
      if (shot_) shot_(c.name);
      break;
    case K::AdsOnline:
      s_.ads().setOnline(true);
      break;
    case K::AdsOffline:
      s_.ads().setOnline(false);
      break;
    case K::Background:
      s_.background();
      break;
    case K::Foreground:
      s_.foreground();
      break;
  }
}

}  // namespace zw::headless
