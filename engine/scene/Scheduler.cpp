#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace zw {

namespace {
// Absorbs the rounding of summed 1/60 s steps, so a 1.0 s timer fires on frame 60 exactly.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                         float interval, bool once, float delay) {
  unschedule(target, key);
  Timer t{target, key,  std::move(fn), once ? static_cast<double>(delay) : interval,
          0.0,    once, false};
  if (updating_)
    pending_.push_back(std::move(t));
  else
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  for (auto* list : {&timers_, &pending_})
    for (Timer& t : *list)
      if (!t.dead && t.target == target && t.key == key) {
        t.dead = true;
        if (!updating_) t.fn = nullptr;
      }
  if (!updating_) {
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(pending_, [](const Timer& t) { return t.dead; });
  }
}

void Scheduler::unscheduleAllFor(Node* target) {
  for (auto* list : {&timers_, &pending_})
    for (Timer& t : *list)
      if (t.target == target) t.dead = true;
  if (!updating_) {
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(pending_, [](const Timer& t) { return t.dead; });
  }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  for (const auto* list : {&timers_, &pending_})
    for (const Timer& t : *list)
      if (!t.dead && t.target == target && t.key == key) return true;
  return false;
}

size_t Scheduler::timerCount() const {
  size_t n = 0;
  for (const auto* list : {&timers_, &pending_})
    for (const Timer& t : *list) n += t.dead ? 0 : 1;
  return n;
}

void Scheduler::update(double dt) {
  updating_ = true;
  // Index loop: callbacks may schedule (into pending_) or unschedule (marking dead).
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer& t = timers_[i];
    if (t.dead || !t.target->isRunning()) continue;
    t.elapsed += dt;
    // Called in place, so a callback keeps its own state from frame to frame: while timers
    // run, additions wait in pending_ and removals only mark, so `t` and its function live on
    // even when the callback unschedules itself.
    if (t.interval <= 0 && !t.once) {
      t.fn(static_cast<float>(dt));
      continue;
    }
    if (t.elapsed + kTimeEpsilon < t.interval) continue;
    float passed = static_cast<float>(t.elapsed);
    if (t.once) {
      t.dead = true;
      auto fn = std::move(t.fn);
      fn(passed);
    } else {
      t.elapsed -= t.interval;
      t.fn(passed);
    }
  }
  updating_ = false;
  std::erase_if(timers_, [](const Timer& t) { return t.dead; });
  for (Timer& t : pending_)
    if (!t.dead) timers_.push_back(std::move(t));
  pending_.clear();
}

}  // namespace zw
