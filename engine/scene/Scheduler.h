// Timers keyed by (node, name). Due timers run in the order they were scheduled; a timer
// scheduled during a frame is first considered in the next one; timers of a node off stage wait.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zw {

class Node;

class Scheduler {
 public:
  /// Replaces any timer with the same node and key. repeatForever false: fires once after delay.
  void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                bool once, float delay);
  void unschedule(Node* target, const std::string& key);
  void unscheduleAllFor(Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  void update(double dt);
  size_t timerCount() const;

 private:
  struct Timer {
    Node* target;
    std::string key;
    std::function<void(float)> fn;
    double interval;
    double elapsed;
    bool once;
    bool dead;
  };
  std::vector<Timer>& listFor(bool adding) { return adding && updating_ ? pending_ : timers_; }
  std::vector<Timer> timers_;
  std::vector<Timer> pending_;
  bool updating_ = false;
};

}  // namespace zw
