// The grown-up check before anything leaves the game (the store page, the review prompt, a
// shared picture): a multiplication whose answer is typed on a keypad, so random taps almost
// never pass, and two wrong answers in a row lock the check for a while. The logic and what the
// check says live here, so every player asks alike; each draws the keypad its own way and hands
// in its own clock (seconds).
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace zw {

struct GateQuestion {
  int a = 0, b = 0;
  int answer() const { return a * b; }
  /// "What is 7 × 8?"
  std::string text() const;
};

/// Factors 3..9 with a product of at least 12: always two digits to type.
GateQuestion makeGateQuestion(std::mt19937& rng);

class ParentalGate {
 public:
  static constexpr int kMaxDigits = 3;
  static constexpr int kWrongBeforeLock = 2;
  static constexpr double kLockSeconds = 60;
  static constexpr const char* kWrongNote = "Wrong answer. Try this one.";

  enum class State {
    Asking,  ///< waiting for an answer
    Wrong,   ///< the last answer was wrong: a new question is asked, one try is left
    Locked,  ///< two wrong answers in a row: nothing is accepted until the lock ends
    Passed,
  };

  explicit ParentalGate(uint32_t seed);

  /// Starts a check: a new question and an empty answer, or Locked while a lock lasts. Wrong
  /// answers count across checks, so closing and opening again gives no fresh tries.
  State begin(double now);
  /// Adds a digit (0..9) to the answer; ignored past kMaxDigits or unless asking.
  void type(int digit);
  /// Takes back the last digit.
  void erase();
  /// Checks the typed answer. An empty answer changes nothing.
  State submit(double now);

  State state() const { return state_; }
  const GateQuestion& question() const { return question_; }
  const std::string& typed() const { return typed_; }
  /// Whole seconds until the lock ends, rounded up (0 when not locked).
  int lockSecondsLeft(double now) const;
  /// The line under the question: kWrongNote after a wrong answer, how long the lock lasts
  /// while locked, otherwise "".
  std::string note(double now) const;

 private:
  bool asking() const { return state_ == State::Asking || state_ == State::Wrong; }
  void newQuestion();

  std::mt19937 rng_;
  GateQuestion question_;
  std::string typed_;
  State state_ = State::Asking;
  int wrongInARow_ = 0;
  double lockedUntil_ = 0;
};

}  // namespace zw
