// Steps every running action once a frame. Actions of a node off stage wait; actions started
// while actions are being stepped get their first step in the next frame.
#pragma once

#include <vector>

#include "engine/scene/Action.h"

namespace zw {

class Node;

class ActionManager {
 public:
  Action* add(Node* target, ActionPtr action);
  void removeAllFor(Node* target);
  void remove(Action* action);
  void update(double dt);
  size_t actionCount() const;

 private:
  struct Entry {
    Node* target;
    ActionPtr action;
    bool dead;
  };
  void kill(Entry& e);
  std::vector<Entry> entries_;
  bool updating_ = false;
};

}  // namespace zw
