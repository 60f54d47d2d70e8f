// Steps every running action once a frame. Actions of a node off stage wait. An action never
// steps in the frame that started it, whatever started it (a touch between frames, a timer or
// another action's callback during one), so an action of duration d ends d after it started.
#pragma once

#include <vector>

#include "engine/scene/Action.h"

namespace zw {

class Node;

class ActionManager {
 public:
  /// A frame begins: actions started from now until its update() wait for the next one.
  void beginFrame() { inFrame_ = true; }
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
    bool fresh;  // started during the frame being stepped
  };
  void kill(Entry& e);
  std::vector<Entry> entries_;
  bool updating_ = false;
  bool inFrame_ = false;
};

}  // namespace zw
