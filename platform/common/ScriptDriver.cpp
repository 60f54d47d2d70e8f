#include "platform/common/ScriptDriver.h"

namespace zw {
namespace {

// A timed command is over once its whole length has been played, never a part of a frame early:
// a script written for 1/60 s steps waits at least as long in a window whose frames run long.
// The margin keeps sums of frame times (1/60 is not exact in binary) from adding a frame.
bool timeIsUp(double length, double elapsed) {
  return elapsed >= length - 1e-9;
}

}  // namespace

using Kind = ScriptCommand::Kind;

ScriptDriver::ScriptDriver(std::vector<ScriptCommand> commands, ScriptTarget& target)
    : commands_(std::move(commands)), target_(target) {}

void ScriptDriver::load(std::vector<ScriptCommand> commands) {
  commands_ = std::move(commands);
  goTo(0);
}

void ScriptDriver::goTo(size_t command) {
  next_ = command;
  started_ = false;
  elapsed_ = 0;
  lastStep_ = false;
}

void ScriptDriver::lift() {
  if (held_) target_.touchUp(at_);
  held_ = false;
}

void ScriptDriver::beforeFrame() {
  while (!done()) {
    const ScriptCommand& c = current();
    const bool first = !started_;
    started_ = true;
    switch (c.kind) {
      case Kind::Wait:
        if (!timeIsUp(c.seconds, elapsed_)) return;
        break;
      case Kind::Tap:
        // Down now, up before the next frame: the finger rests for exactly one frame.
        if (first) {
          lift();
          at_ = c.point;
          target_.touchDown(at_);
          return;
        }
        target_.touchUp(at_);
        break;
      case Kind::Down:
        lift();
        at_ = c.point;
        target_.touchDown(at_);
        held_ = true;
        break;
      case Kind::Move: {
        // The step lands where the finger is due at the end of the coming frame.
        if (first) from_ = at_;
        const double reached = elapsed_ + lastDt_;
        lastStep_ = timeIsUp(c.seconds, reached);
        const double f = lastStep_ ? 1.0 : reached / c.seconds;
        at_ = from_ + (c.point - from_) * static_cast<float>(f);
        if (held_) target_.touchMove(at_);
        return;
      }
      case Kind::Up:
        lift();
        break;
      case Kind::Back:
        target_.backKey();
        break;
      case Kind::Shot:
        target_.shot(c.name);
        break;
      case Kind::AdsOnline:
      case Kind::AdsOffline:
        target_.setAdsOnline(c.kind == Kind::AdsOnline);
        break;
      case Kind::Background:
      case Kind::Foreground:
        target_.setInBackground(c.kind == Kind::Background);
        break;
    }
    goTo(next_ + 1);
  }
}

void ScriptDriver::afterFrame(double dt) {
  if (dt > 0) lastDt_ = dt;
  played_ += dt;
  if (done() || !started_) return;
  elapsed_ += dt;
  if (current().kind == Kind::Move && lastStep_) goTo(next_ + 1);
}

void playScript(ScriptDriver& driver, double dt, const std::function<bool()>& frame) {
  for (;;) {
    driver.beforeFrame();
    if (driver.done() || !frame()) return;
    driver.afterFrame(dt);
  }
}

}  // namespace zw
