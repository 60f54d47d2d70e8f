/*
 * Asks a multiplication question and reports whether the right product was picked.
 * makeGateQuestion draws the factors and mixes the product with two wrong answers, and pass shows
 * them as buttons and compares the chosen index with the correct one.
 */
#include "platform/desktop/ParentalGate.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace zw::desktop {

GateQuestion makeGateQuestion(std::mt19937& rng) {
  std::uniform_int_distribution<int> factor(3, 9);
  GateQuestion q;
  q.a = factor(rng);
  q.b = factor(rng);
  int right = q.a * q.b;
  // Near misses, so guessing by size does not work: a neighbouring product or off by a few.
  std::vector<int> wrong = {right + q.a, right - q.a, right + q.b, right - q.b,
                            right + 1,   right - 1,   right + 10,  right - 10};
  // For 3 x 3 = 9 this drops -1. Repeats such as 12 and 6 stay and are skipped in the loop below.
  // The product is at least 9, so its two direct neighbours always remain and three answers are
  // always found.
  wrong.erase(
      std::remove_if(wrong.begin(), wrong.end(), [&](int w) { return w <= 0 || w == right; }),
      wrong.end());
  std::shuffle(wrong.begin(), wrong.end(), rng);
  q.answers = {right};
  for (int w : wrong) {
    if (q.answers.size() == 3) break;
    if (std::find(q.answers.begin(), q.answers.end(), w) == q.answers.end()) q.answers.push_back(w);
  }
  std::shuffle(q.answers.begin(), q.answers.end(), rng);
  // Looked up after the shuffle, which moves the right answer.
  q.correct =
      static_cast<int>(std::find(q.answers.begin(), q.answers.end(), right) - q.answers.begin());
  return q;
}

ParentalGate::ParentalGate(Dialogs& dialogs, bool enabled)
    : dialogs_(dialogs), enabled_(enabled), rng_(std::random_device{}()) {}

bool ParentalGate::pass(const std::string& purpose) {
  if (!enabled_) return true;
  GateQuestion q = makeGateQuestion(rng_);
  std::vector<std::string> buttons;
  for (int n : q.answers) buttons.push_back(std::to_string(n));
  buttons.push_back("Cancel");
  std::string text = "Grown-ups only: " + purpose + ".\n\nWhat is " + std::to_string(q.a) + " x " +
                     std::to_string(q.b) + "?";
  // Cancel is index 3 because it follows exactly three answers. Neither it nor -1 can equal
  // q.correct, which is 0 to 2.
  int chosen = dialogs_.ask("Ask a grown-up", text, buttons, 3);
  bool ok = chosen == q.correct;
  zw::log("desktop: parental gate %s", ok ? "passed" : "not passed");
  return ok;
}

}  // namespace zw::desktop
