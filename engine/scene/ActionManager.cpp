#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace zw {

Action* ActionManager::add(Node* target, ActionPtr action) {
  Action* raw = action.get();
  action->start(target);
  // Started before this frame's step (a timer) or during it (a callback): first step next frame.
  entries_.push_back({target, std::move(action), false, inFrame_ || updating_});
  ++target->actionCount_;
  return raw;
}

void ActionManager::kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  --e.target->actionCount_;
}

void ActionManager::removeAllFor(Node* target) {
  for (Entry& e : entries_)
    if (e.target == target) kill(e);
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void ActionManager::remove(Action* action) {
  for (Entry& e : entries_)
    if (e.action.get() == action) kill(e);
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

size_t ActionManager::actionCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionManager::update(double dt) {
  updating_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].dead || entries_[i].fresh || !entries_[i].target->isRunning()) continue;
    // step() may run callbacks that add entries (reallocating) or kill this one.
    Action* a = entries_[i].action.get();
    a->step(dt);
    if (a->isDone()) kill(entries_[i]);
  }
  updating_ = false;
  inFrame_ = false;
  for (Entry& e : entries_) e.fresh = false;
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace zw
