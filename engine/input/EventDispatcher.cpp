#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

namespace zw {
namespace {
enum Phase { kMoved, kEnded, kCancelled };
}  // namespace

// The dispatcher owns the listener; the returned pointer serves as its handle until removal.
TouchListener* EventDispatcher::addTouchListener(Node* node, std::unique_ptr<TouchListener> l) {
  TouchListener* raw = l.get();
  touchListeners_.push_back(std::make_unique<TouchEntry>(TouchEntry{node, std::move(l)}));
  return raw;
}

KeyListener* EventDispatcher::addKeyListener(Node* node, std::unique_ptr<KeyListener> l) {
  KeyListener* raw = l.get();
  keyListeners_.push_back(std::make_unique<KeyEntry>(KeyEntry{node, std::move(l)}));
  return raw;
}

void EventDispatcher::removeListener(const TouchListener* l) {
  for (auto& e : touchListeners_)
    if (e->listener.get() == l) e->dead = true;
  // Claimers are raw pointers, so they are dropped before purge() can free the listener; a stale
  // address could otherwise match a new listener allocated in the same place.
  for (auto& [id, t] : touches_) std::erase(t.claimers, l);
  purge();
}

void EventDispatcher::removeListener(const KeyListener* l) {
  for (auto& e : keyListeners_)
    if (e->listener.get() == l) e->dead = true;
  purge();
}

void EventDispatcher::removeListenersFor(Node* node) {
  for (auto& e : touchListeners_)
    if (e->node == node) {
      e->dead = true;
      for (auto& [id, t] : touches_) std::erase(t.claimers, e->listener.get());
    }
  for (auto& e : keyListeners_)
    if (e->node == node) e->dead = true;
  purge();
}

void EventDispatcher::purge() {
  // A dispatch further up the stack still holds pointers to entries; it calls purge() itself once
  // it is done.
  if (dispatching_) return;
  std::erase_if(touchListeners_, [](const auto& e) { return e->dead; });
  std::erase_if(keyListeners_, [](const auto& e) { return e->dead; });
}

size_t EventDispatcher::listenerCount() const {
  size_t n = 0;
  for (const auto& e : touchListeners_) n += e->dead ? 0 : 1;
  for (const auto& e : keyListeners_) n += e->dead ? 0 : 1;
  return n;
}

std::unordered_map<const Node*, int> EventDispatcher::stageRanks() const {
  std::unordered_map<const Node*, int> order;
  if (stageOrder_) stageOrder_(order);
  return order;
}

std::vector<EventDispatcher::TouchEntry*> EventDispatcher::touchOrder() {
  std::vector<TouchEntry*> out;
  const std::unordered_map<const Node*, int> order = stageRanks();
  std::vector<std::pair<int, TouchEntry*>> ranked;
  for (auto& e : touchListeners_) {
    if (e->dead || !e->listener->enabled) continue;
    auto it = order.find(e->node);
    // A node without a rank is off stage, and its listener is left out.
    if (it != order.end()) ranked.emplace_back(it->second, e.get());
  }
  // Drawn last, asked first; listeners of one node keep the order they were added in.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // Ranks 3, 5, 3 in the order added give the second listener, then the first, then the third.
  for (auto& [rank, e] : ranked) out.push_back(e);
  return out;
}

void EventDispatcher::touchDown(int id, Vec2 design) {
  // The host dropped this finger's up or cancel: its old claimers must still hear the end.
  if (auto old = touches_.find(id); old != touches_.end())
    deliver(id, old->second.touch->location(), kCancelled);
  ActiveTouch& at = touches_[id];
  at.touch = std::make_unique<Touch>(id, design, toView(design));
  at.claimers.clear();
  if (!open()) return;
  ++dispatching_;
  for (TouchEntry* e : touchOrder()) {
    TouchListener* l = e->listener.get();
    if (e->dead || !l->enabled) continue;  // removed or disabled by an earlier handler
    // Listeners follow one finger: one that holds a touch is not offered a second (on a
    // phone, a second finger down mid-drag must not restart the drag or end it early).
    if (holdsTouch(l, id)) continue;
    if (l->onBegan && l->onBegan(at.touch.get())) {
      at.claimers.push_back(l);
      if (l->swallowTouches) break;
    }
    if (!open()) break;  // a handler switched input off: the rest hear nothing
  }
  --dispatching_;
  purge();
}

// The touch being offered is excepted, as only claims on other fingers count.
bool EventDispatcher::holdsTouch(const TouchListener* l, int exceptId) const {
  for (const auto& [id, t] : touches_)
    if (id != exceptId && std::find(t.claimers.begin(), t.claimers.end(), l) != t.claimers.end())
      return true;
  return false;
}

// While input is off, the position is still updated and an end or cancel still drops the touch,
// but the claimers are not told.
void EventDispatcher::deliver(int id, Vec2 design, int phase) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  it->second.touch->moveTo(design, toView(design));
  if (open()) {
    ++dispatching_;
    // Copy: a handler may remove listeners (including itself).
    auto claimers = it->second.claimers;
    Touch* touch = it->second.touch.get();
    for (const TouchListener* l : claimers) {
      if (!open()) break;
      // The copied list can still name a listener that an earlier handler removed, so each is
      // looked up again before its call.
      bool alive = std::any_of(touchListeners_.begin(), touchListeners_.end(),
                               [l](const auto& e) { return !e->dead && e->listener.get() == l; });
      if (!alive || !l->enabled) continue;
      if (phase == kMoved && l->onMoved) l->onMoved(touch);
      if (phase == kEnded && l->onEnded) l->onEnded(touch);
      if (phase == kCancelled && l->onCancelled) l->onCancelled(touch);
    }
    --dispatching_;
  }
  // Erased by id, since a handler that adds a touch may rehash the map and invalidate the
  // iterator.
  if (phase != kMoved) touches_.erase(id);
  purge();
}

void EventDispatcher::touchMove(int id, Vec2 design) {
  deliver(id, design, kMoved);
}
void EventDispatcher::touchUp(int id, Vec2 design) {
  deliver(id, design, kEnded);
}
void EventDispatcher::touchCancel(int id, Vec2 design) {
  deliver(id, design, kCancelled);
}

void EventDispatcher::cancelAllTouches() {
  std::vector<std::pair<int, Vec2>> down;
  for (const auto& [id, t] : touches_) down.emplace_back(id, t.touch->location());
  // By id, so the order does not hang on the map.
  std::sort(down.begin(), down.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [id, at] : down) deliver(id, at, kCancelled);
}

void EventDispatcher::keyReleased(int keyCode) {
  if (!open()) return;
  ++dispatching_;
  const std::unordered_map<const Node*, int> onStage = stageRanks();
  // Gathered before any call, because a handler that adds a key listener may reallocate the list;
  // the new one waits for the next key.
  std::vector<KeyEntry*> targets;
  for (auto& e : keyListeners_)
    if (!e->dead && e->listener->enabled && onStage.count(e->node)) targets.push_back(e.get());
  for (KeyEntry* e : targets) {
    // Each enabled listener hears the key, even if an earlier one switched input off: the
    // back key reaches an activity and its settings panel alike.
    KeyListener* l = e->listener.get();
    if (!e->dead && l->enabled && l->onReleased) l->onReleased(keyCode);
  }
  --dispatching_;
  purge();
}

}  // namespace zw
