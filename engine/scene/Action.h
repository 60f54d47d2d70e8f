// Timed actions. An action is started on its target when run, then stepped once a frame with the
// frame's time; step() hands back the time it did not use, so chains lose nothing at boundaries.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace zw {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  /// A fresh copy, not started (used by repeats).
  virtual std::unique_ptr<Action> clone() const = 0;
  /// Binds to the target and captures its starting state.
  virtual void start(Node* target) {
    target_ = target;
    done_ = false;
  }
  /// Advances by dt seconds; returns the unused part of dt (0 while not done).
  virtual double step(double dt) = 0;
  bool isDone() const { return done_; }
  /// Total length in seconds; negative for endless actions.
  virtual double duration() const = 0;
  Node* target() const { return target_; }

 protected:
  Node* target_ = nullptr;
  bool done_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

/// An action with a fixed length, described by update(t) for t from 0 to 1.
class FiniteTimeAction : public Action {
 public:
  explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
  void start(Node* target) override;
  double step(double dt) override;
  double duration() const override { return duration_; }
  /// Sets the state at fraction t (0 start, 1 end).
  virtual void update(float t) = 0;

 protected:
  double duration_;
  double elapsed_ = 0;
};

/// Builds a vector of actions from a list of unique_ptrs (which cannot be brace-initialised).
template <class... A>
std::vector<ActionPtr> actionList(A&&... a) {
  std::vector<ActionPtr> v;
  v.reserve(sizeof...(a));
  (v.push_back(std::forward<A>(a)), ...);
  return v;
}

}  // namespace zw
