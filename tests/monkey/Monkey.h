// A seeded random player: taps (on what the game draws, or anywhere), drags, long holds, back
// presses, leaving and coming back, the network going on and off, ad callbacks for every
// placement, presses an ad cuts short, a second finger while the first rests, driving the real
// game. After
// every frame it checks what must always hold, reading every trace event as it comes (so an ad
// opened and closed between two frames is seen); the first broken rule is reported.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "platform/common/GameSession.h"

namespace zw::test {

struct MonkeyReport {
  uint64_t events = 0;
  double gameSeconds = 0;
  std::map<std::string, int> visits;   ///< screens built, by class
  std::map<std::string, int> ads;      ///< full-window ads seen closing, by placement
  std::string failure;                 ///< empty when every check held
  std::vector<std::string> lastTrace;  ///< the trace's last lines before the failure
};

class Monkey {
 public:
  Monkey(GameSession& session, uint64_t seed);
  /// Plays until `gameSeconds` of game time have passed or a check fails.
  MonkeyReport play(double gameSeconds);
  /// Extra checks run after every event (return "" when fine, else what is wrong).
  void addCheck(std::function<std::string(GameSession&)> check) {
    checks_.push_back(std::move(check));
  }

 private:
  void event();
  void wait(double s);
  /// Down, one frame, up.
  void tap(Vec2 p, int id = 0);
  /// A full-window ad comes up now (when the network is online and not capped).
  void bringUpAd();
  Vec2 somewhere();
  /// Where something the game draws is: a button, a menu item, a sprite (else somewhere()).
  Vec2 onAThing();
  std::string check();
  /// One trace event, in order: what it breaks, or "".
  std::string observe(const TraceEvent& e);

  GameSession& s_;
  Random rng_;
  MonkeyReport report_;
  std::vector<std::function<std::string(GameSession&)>> checks_;
  const void* lastScene_ = nullptr;
  std::string adUp_;  // the full-window ad the trace has opened and not closed
  double adAt_ = 0;   // the game time it opened at
  double inputOffSince_ = -1;
  std::deque<std::string> recent_;  // the last trace lines, for a failure's report
};

}  // namespace zw::test
