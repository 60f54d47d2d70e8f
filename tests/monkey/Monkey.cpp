#include "tests/monkey/Monkey.h"

#include <algorithm>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"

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

void Monkey::tap(Vec2 p, int id) {
  s_.touchDown(p, id);
  wait(kFrame);
  s_.touchUp(p, id);
}

void Monkey::bringUpAd() {
  // As the network does when the game asks at a moment the child did not expect.
  const char* placement = rng_.uniformInt(0, 1) ? "rewarded" : "gameover";
  s_.ads().setAvailable(placement, true);
  s_.ads().show(placement);
}

void Monkey::event() {
  ++report_.events;
  int r = rng_.uniformInt(0, 99);
  if (r < 30) {
    tap(somewhere());
    wait(rng_.uniform01() * 0.6);
  } else if (r < 45) {
    tap(onAThing());
    wait(rng_.uniform01() * 0.6);
  } else if (r < 57) {  // drag
    Vec2 a = somewhere(), b = somewhere();
    s_.touchDown(a);
    int steps = rng_.uniformInt(3, 60);
    for (int i = 1; i <= steps; ++i) {
      s_.touchMove(a + (b - a) * (static_cast<float>(i) / steps));
      wait(kFrame);
    }
    s_.touchUp(b);
  } else if (r < 62) {  // long hold, wiggling
    Vec2 a = somewhere();
    s_.touchDown(a);
    for (int i = rng_.uniformInt(30, 240); i > 0; --i) {
      s_.touchMove(a + Vec2{rng_.minus1to1() * 3, rng_.minus1to1() * 3});
      wait(kFrame);
    }
    s_.touchUp(a);
  } else if (r < 68) {
    s_.backKey();
    wait(rng_.uniform01() * 1.5);
  } else if (r < 70) {
    s_.background();
    wait(rng_.uniform01());
    s_.foreground();
  } else if (r < 72) {
    s_.ads().setOnline(rng_.uniformInt(0, 1) == 1);
  } else if (r < 75) {
    static const char* kPlacements[] = {"home", "gameover", "rewarded", "nonsense"};
    s_.ads().deliver(kPlacements[rng_.uniformInt(0, 3)]);
  } else if (r < 80) {  // a press whose pulse or fade an ad cuts short
    tap(onAThing());
    wait(rng_.uniform01() * 0.3);
    bringUpAd();
    wait(rng_.uniform01());
  } else if (r < 86) {  // a second finger while the first rests on something
    Vec2 a = onAThing();
    s_.touchDown(a, 0);
    wait(kFrame * rng_.uniformInt(1, 30));
    tap(rng_.uniformInt(0, 1) ? onAThing() : somewhere(), 1);
    if (rng_.uniformInt(0, 1)) bringUpAd();
    wait(rng_.uniform01());
    s_.touchUp(a, 0);
    wait(rng_.uniform01() * 0.6);
  } else {
    wait(rng_.uniform01() * 3);
  }
}

Vec2 Monkey::onAThing() {
  // The middle of a picture on show: buttons, menu items and the sprites screens use as buttons.
  std::vector<Vec2> things;
  std::vector<Node*> open;
  if (Scene* scene = s_.director().runningScene()) open.push_back(scene);
  while (!open.empty()) {
    Node* n = open.back();
    open.pop_back();
    if (!n->isVisible()) continue;
    for (const auto& c : n->children()) open.push_back(c.get());
    const bool pressable = dynamic_cast<Sprite*>(n) || dynamic_cast<ui::Button*>(n) ||
                           dynamic_cast<ui::MenuItemImage*>(n);
    if (!n->parent() || !pressable) continue;
    const Rect box = n->boundingBox();
    if (box.size.width > 600 || box.size.height > 600) continue;  // backgrounds
    const Vec2 at = n->parent()->convertToWorldSpace({box.midX(), box.midY()});
    if (at.x >= 0 && at.x <= 768 && at.y >= 0 && at.y <= 1024) things.push_back(at);
  }
  if (things.empty()) return somewhere();
  return things[static_cast<size_t>(rng_.uniformInt(0, static_cast<int>(things.size()) - 1))];
}

std::string Monkey::observe(const TraceEvent& e) {
  recent_.push_back(e.toJson());
  if (recent_.size() > kRecentLines) recent_.pop_front();
  const std::string& kind = e.kind();
  if (kind == "missing") return "an asset did not load: " + e.getStr("file");
  if (kind == "ad" && e.getStr("call") == "overlay") {
    if (!adUp_.empty()) return "a full-window ad (" + e.getStr("placement") + ") over " + adUp_;
    adUp_ = e.getStr("placement");
    adAt_ = e.time();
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
  // The game's frames stop under an ad: not a step of game time passes until the close.
  if (!adUp_.empty() && d.totalTime() != adAt_)
    return "game time passed under a full-window ad on " + s_.screenName();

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
