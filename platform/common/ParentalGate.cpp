#include "platform/common/ParentalGate.h"

#include <cmath>

namespace zw {

std::string GateQuestion::text() const {
  return "What is " + std::to_string(a) + " \u00d7 " + std::to_string(b) + "?";
}

GateQuestion makeGateQuestion(std::mt19937& rng) {
  std::uniform_int_distribution<int> factor(3, 9);
  GateQuestion q;
  // A one-digit answer would be one tap in ten.
  do {
    q.a = factor(rng);
    q.b = factor(rng);
  } while (q.answer() < 12);
  return q;
}

ParentalGate::ParentalGate(uint32_t seed) : rng_(seed) {
  newQuestion();
}

void ParentalGate::newQuestion() {
  question_ = makeGateQuestion(rng_);
  typed_.clear();
}

ParentalGate::State ParentalGate::begin(double now) {
  if (lockSecondsLeft(now) > 0) {
    state_ = State::Locked;
    return state_;
  }
  if (state_ == State::Locked) wrongInARow_ = 0;  // the lock has run out
  state_ = State::Asking;
  newQuestion();
  return state_;
}

void ParentalGate::type(int digit) {
  if (!asking() || digit < 0 || digit > 9 || typed_.size() >= kMaxDigits) return;
  typed_.push_back(static_cast<char>('0' + digit));
}

void ParentalGate::erase() {
  if (asking() && !typed_.empty()) typed_.pop_back();
}

ParentalGate::State ParentalGate::submit(double now) {
  if (!asking() || typed_.empty()) return state_;
  if (std::stoi(typed_) == question_.answer()) {
    wrongInARow_ = 0;
    state_ = State::Passed;
    return state_;
  }
  // Another question each time, so answers cannot be tried one after the other.
  newQuestion();
  if (++wrongInARow_ >= kWrongBeforeLock) {
    lockedUntil_ = now + kLockSeconds;
    state_ = State::Locked;
  } else {
    state_ = State::Wrong;
  }
  return state_;
}

int ParentalGate::lockSecondsLeft(double now) const {
  // Less a hair, so a lock just set reads its full length whatever rounding left in the sum.
  double left = lockedUntil_ - now - 1e-6;
  return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

std::string ParentalGate::note(double now) const {
  switch (state_) {
    case State::Wrong:
      return kWrongNote;
    case State::Locked: {
      const int left = lockSecondsLeft(now);
      // No-break spaces keep the number with its unit when the line wraps.
      return "Wrong twice, so this is locked for now. Try again in\u00a0" + std::to_string(left) +
             (left == 1 ? "\u00a0second." : "\u00a0seconds.");
    }
    default:
      return "";
  }
}

}  // namespace zw
