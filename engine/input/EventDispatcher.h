// Delivers touches and keys. One global switch: while off, nothing reaches anyone.
// Touch listeners are one-at-a-time and bound to nodes: the node drawn last is asked first;
// began returns whether the listener claims the touch, and a swallowing claimer stops the search.
// The dispatcher knows nodes only as the owners of listeners: the Director tells it which are
// on stage and in what drawing order, and how design points map to the view.
// A listener follows one finger at a time: while it holds a touch, other fingers pass it by.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/input/Touch.h"

namespace zw {

class Node;

struct TouchListener {
  std::function<bool(Touch*)> onBegan;
  std::function<void(Touch*)> onMoved;
  std::function<void(Touch*)> onEnded;
  std::function<void(Touch*)> onCancelled;
  bool swallowTouches = false;
  bool enabled = true;
};

struct KeyListener {
  std::function<void(int keyCode)> onReleased;
  bool enabled = true;
};

class EventDispatcher {
 public:
  /// The global input switch.
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  /// Set by the Director while a transition runs; blocks input like the switch.
  void setBlocked(bool b) { blocked_ = b; }
  bool isBlocked() const { return blocked_; }

  /// Numbers every node on stage in drawing order (first drawn lowest) into `rank`.
  using StageOrder = std::function<void(std::unordered_map<const Node*, int>& rank)>;
  /// Installed by the Director; until then no listener is on stage.
  void setStageOrder(StageOrder order) { stageOrder_ = std::move(order); }
  /// Where a design point shows in the view, for Touch::locationInView (identity until set).
  void setViewMapping(std::function<Vec2(Vec2)> designToView) {
    designToView_ = std::move(designToView);
  }

  /// Registers a listener ordered by its node's place in the drawing order; returns it. Safe
  /// from inside a handler, like every call below: a listener added during a dispatch is first
  /// asked at the next event, one removed or disabled during it hears nothing more.
  TouchListener* addTouchListener(Node* node, std::unique_ptr<TouchListener> l);
  KeyListener* addKeyListener(Node* node, std::unique_ptr<KeyListener> l);
  void removeListener(const TouchListener* l);
  void removeListener(const KeyListener* l);
  void removeListenersFor(Node* node);

  /// A finger in design coordinates (y up): backends map their view's pixels before they call.
  /// An id already down is cancelled first (its claimers hear cancelled), then starts afresh.
  void touchDown(int id, Vec2 design);
  void touchMove(int id, Vec2 design);
  void touchUp(int id, Vec2 design);
  void touchCancel(int id, Vec2 design);
  void keyReleased(int keyCode);
  /// Every touch down is cancelled where it is (another window took the screen). Not from
  /// inside a handler.
  void cancelAllTouches();

  /// True while a touch with this id is down (delivered or not).
  bool isTouchDown(int id) const { return touches_.count(id) != 0; }
  size_t listenerCount() const;

 private:
  struct TouchEntry {
    Node* node;
    std::unique_ptr<TouchListener> listener;
    bool dead = false;
  };
  struct KeyEntry {
    Node* node;
    std::unique_ptr<KeyListener> listener;
    bool dead = false;
  };
  struct ActiveTouch {
    std::unique_ptr<Touch> touch;
    std::vector<const TouchListener*> claimers;
  };
  bool open() const { return enabled_ && !blocked_; }
  Vec2 toView(Vec2 design) const { return designToView_ ? designToView_(design) : design; }
  std::unordered_map<const Node*, int> stageRanks() const;
  std::vector<TouchEntry*> touchOrder();
  /// True when `l` has claimed a touch other than `exceptId` that is still down.
  bool holdsTouch(const TouchListener* l, int exceptId) const;
  void deliver(int id, Vec2 design, int phase);
  void purge();

  StageOrder stageOrder_;
  std::function<Vec2(Vec2)> designToView_;

  // Held by pointer, so a handler that adds a listener moves no entry a dispatch is walking;
  // removal only marks an entry until the outermost dispatch is over.
  std::vector<std::unique_ptr<TouchEntry>> touchListeners_;
  std::vector<std::unique_ptr<KeyEntry>> keyListeners_;
  std::unordered_map<int, ActiveTouch> touches_;
  bool enabled_ = true;
  bool blocked_ = false;
  int dispatching_ = 0;
};

}  // namespace zw
