#include "platform/desktop/ScriptDriver.h"

#include <SDL.h>

#include <algorithm>

namespace zw::desktop {
namespace {
// Waits end when less than this is left, so float sums of frame times do not add a frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

using Kind = headless::ScriptCommand::Kind;

ScriptDriver::ScriptDriver(std::vector<headless::ScriptCommand> commands, Hooks hooks)
    : commands_(std::move(commands)), hooks_(std::move(hooks)) {}

void ScriptDriver::advance() {
  ++next_;
  started_ = false;
  elapsed_ = 0;
  moveEnds_ = false;
}

void ScriptDriver::beforeFrame() {
  while (!done()) {
    const headless::ScriptCommand& c = current();
    bool first = !started_;
    started_ = true;
    switch (c.kind) {
      case Kind::Wait:
        if (elapsed_ + kTimeEpsilon < c.seconds) return;
        break;
      case Kind::Tap:
        // Down now, up before the next frame: the finger rests for exactly one frame.
        if (first) {
          hooks_.mouse(SDL_MOUSEBUTTONDOWN, c.point);
          return;
        }
        hooks_.mouse(SDL_MOUSEBUTTONUP, c.point);
        held_ = false;
        at_ = c.point;
        break;
      case Kind::Down:
        hooks_.mouse(SDL_MOUSEBUTTONDOWN, c.point);
        held_ = true;
        at_ = c.point;
        break;
      case Kind::Move: {
        // One step a frame, the last one on the target; the command ends after that frame.
        if (first) from_ = at_;
        double reached = elapsed_ + lastDt_;
        double f = reached + kTimeEpsilon >= c.seconds ? 1.0 : reached / c.seconds;
        at_ = from_ + (c.point - from_) * static_cast<float>(f);
        if (held_) hooks_.mouse(SDL_MOUSEMOTION, at_);
        moveEnds_ = f >= 1.0;
        return;
      }
      case Kind::Up:
        if (held_) hooks_.mouse(SDL_MOUSEBUTTONUP, at_);
        held_ = false;
        break;
      case Kind::Back:
        hooks_.backKey();
        break;
      case Kind::Shot:
        hooks_.shot(c.name);
        break;
      case Kind::AdsOnline:
        hooks_.ads(true);
        break;
      case Kind::AdsOffline:
        hooks_.ads(false);
        break;
      case Kind::Background:
        hooks_.window(true);
        break;
      case Kind::Foreground:
        hooks_.window(false);
        break;
    }
    advance();
  }
}

void ScriptDriver::afterFrame(double dt) {
  lastDt_ = dt > 0 ? dt : lastDt_;
  if (done() || !started_) return;
  elapsed_ += dt;
  const headless::ScriptCommand& c = current();
  if (c.kind == Kind::Move && moveEnds_) advance();
}

}  // namespace zw::desktop
