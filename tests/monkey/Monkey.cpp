#include "tests/monkey/Monkey.h"

#include <algorithm>

#include "engine/scene/Layer.h"

namespace zw::test {
namespace {
constexpr double kFrame = 1.0 / 60;
// The longest a screen may leave input off: a press sequence, the fade, the next screen's
// first second, and a full-window ad being closed by hand does not count (it is not the game).
constexpr double kMaxInputOff = 3.5;
constexpr size_t kRecentLines = 40;
}  // namespace

Monkey::Monkey(GameSession& session, uint64_t seed) : s_(session), rng_(seed) {}

Vec2 Monkey::somewhere() {
  // Mostly on the canvas, sometimes a little off it (fingers slide off the edge).
  return {rng_.uniform01() * 868 - 50, rng_.uniform01() * 1124 - 50};
}

void Monkey::wait(double seconds) {
  for (long n = std::max(1L, static_cast<long>(seconds / kFrame)); n > 0; --n) {
    s_.frame();
    report_.gameSeconds += kFrame;
    if (report_.failure.empty()) report_.failure = check();
    if (!report_.failure.empty()) {
      report_.lastTrace.assign(recent_.begin(), recent_.end());
      return;
    }
  }
}

void Monkey::event() {
  ++report_.events;
  int r = rng_.uniformInt(0, 99);
  if (r < 45) {  // tap
    Vec2 p = somewhere();
    s_.touchDown(p);
    wait(kFrame);
    s_.touchUp(p);
    wait(rng_.uniform01() * 0.6);
  } else if (r < 65) {  // drag
    Vec2 a = somewhere(), b = somewhere();
    s_.touchDown(a);
    int steps = rng_.uniformInt(3, 60);
    for (int i = 1; i <= steps; ++i) {
      s_.touchMove(a + (b - a) * (static_cast<float>(i) / steps));
      wait(kFrame);
    }
    s_.touchUp(b);
  } else if (r < 72) {  // long hold, wiggling
    Vec2 a = somewhere();
    s_.touchDown(a);
    for (int i = rng_.uniformInt(30, 240); i > 0; --i) {
      s_.touchMove(a + Vec2{rng_.minus1to1() * 3, rng_.minus1to1() * 3});
      wait(kFrame);
    }
    s_.touchUp(a);
  } else if (r < 80) {
    s_.backKey();
    wait(rng_.uniform01() * 1.5);
  } else if (r < 83) {
    s_.background();
    wait(rng_.uniform01());
    s_.foreground();
  } else if (r < 86) {
    s_.ads().setOnline(rng_.uniformInt(0, 1) == 1);
  } else if (r < 90) {
    static const char* kPlacements[] = {"home", "gameover", "rewarded", "nonsense"};
    s_.ads().deliver(kPlacements[rng_.uniformInt(0, 3)]);
  } else {
    wait(rng_.uniform01() * 3);
  }
}

std::string Monkey::observe(const TraceEvent& e) {
  recent_.push_back(e.toJson());
  if (recent_.size() > kRecentLines) recent_.pop_front();
  const std::string& kind = e.kind();
  if (kind == "missing") return "an asset did not load: " + e.getStr("file");
  if (kind == "ad" && e.getStr("call") == "overlay") {
    if (!adUp_.empty()) return "a full-window ad (" + e.getStr("placement") + ") over " + adUp_;
    adUp_ = e.getStr("placement");
  } else if (kind == "ad" && e.getStr("call") == "close") {
    ++report_.ads[adUp_];
    adUp_.clear();
  } else if (kind == "scene" && !adUp_.empty()) {
    // A full-window ad owns every touch and the back key: the game under it stays where it was.
    return "the game moved to " + e.getStr("screen") + " under a full-window ad";
  }
  return "";
}

std::string Monkey::check() {
  Director& d = s_.director();
  Scene* scene = d.runningScene();
  if (scene != lastScene_) {
    lastScene_ = scene;
    ++report_.visits[s_.screenName()];
  }
  // Every event since the last frame, then none kept: a long run stays small.
  Trace& trace = s_.trace();
  std::string why;
  for (const TraceEvent& e : trace.events())
    if (why.empty()) why = observe(e);
  trace.clear();
  if (!why.empty()) return why;

  const EventDispatcher& input = d.eventDispatcher();
  bool off = !input.isEnabled() || input.isBlocked();
  bool adUp = s_.adOverlay() && s_.adOverlay()->isBlocking();
  // A screen whose files are still on their way keeps input off until they are in.
  const bool waiting = !d.waitingFor().empty();
  if (off && !adUp && !s_.inBackground() && !waiting) {
    if (inputOffSince_ < 0) inputOffSince_ = report_.gameSeconds;
    if (report_.gameSeconds - inputOffSince_ > kMaxInputOff)
      return "input stayed off for more than 3.5 s on " + s_.screenName();
  } else {
    inputOffSince_ = -1;
  }
  for (auto& c : checks_) {
    why = c(s_);
    if (!why.empty()) return why;
  }
  return "";
}

MonkeyReport Monkey::play(double gameSeconds) {
  while (report_.gameSeconds < gameSeconds && report_.failure.empty()) {
    event();
    // A full-window ad is closed as a child would: tap its close button once it shows.
    if (AdOverlay* ad = s_.adOverlay();
        ad && ad->isCloseButtonShown() && rng_.uniformInt(0, 2) == 0) {
      Vec2 c{ad->closeButtonRect().midX(), ad->closeButtonRect().midY()};
      s_.touchDown(c);
      s_.touchUp(c);
    }
  }
  return report_;
}

}  // namespace zw::test
