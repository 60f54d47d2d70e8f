// The grown-up check before anything leaves the game (the store page, the review prompt, a
// shared picture): a multiplication a young child cannot yet do, with three answer buttons.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/desktop/Dialogs.h"

namespace zw::desktop {

struct GateQuestion {
  int a = 0, b = 0;
  std::vector<int> answers;  ///< three different numbers, one of them a * b, in button order
  int correct = 0;           ///< index of a * b in answers
};

/// A question with factors 3..9 and two wrong answers close to the right one.
GateQuestion makeGateQuestion(std::mt19937& rng);

class ParentalGate {
 public:
  /// `dialogs` must outlive the gate. A disabled gate lets everything through.
  ParentalGate(Dialogs& dialogs, bool enabled);
  /// Asks once; true only when the right answer is chosen. `purpose` says what would happen.
  bool pass(const std::string& purpose);
  bool enabled() const { return enabled_; }

 private:
  Dialogs& dialogs_;
  bool enabled_;
  std::mt19937 rng_;
};

}  // namespace zw::desktop
