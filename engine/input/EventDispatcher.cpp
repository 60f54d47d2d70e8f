#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace zw {
namespace {
enum Phase { kMoved, kEnded, kCancelled };

void numberInDrawOrder(Node* n, std::unordered_map<const Node*, int>& order, int& next) {
  const auto& kids = n->children();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i)
    numberInDrawOrder(kids[i].get(), order, next);
  order[n] = next++;
  for (; i < kids.size(); ++i) numberInDrawOrder(kids[i].get(), order, next);
}
}  // namespace

TouchListener* EventDispatcher::addTouchListener(Node* node, std::unique_ptr<TouchListener> l) {
  TouchListener* raw = l.get();
  touchListeners_.push_back({node, std::move(l)});
  return raw;
}

KeyListener* EventDispatcher::addKeyListener(Node* node, std::unique_ptr<KeyListener> l) {
  KeyListener* raw = l.get();
  keyListeners_.push_back({node, std::move(l)});
  return raw;
}

void EventDispatcher::removeListener(const TouchListener* l) {
  for (auto& e : touchListeners_)
    if (e.listener.get() == l) e.dead = true;
  for (auto& [id, t] : touches_) std::erase(t.claimers, l);
  purge();
}

void EventDispatcher::removeListener(const KeyListener* l) {
  for (auto& e : keyListeners_)
    if (e.listener.get() == l) e.dead = true;
  purge();
}

void EventDispatcher::removeListenersFor(Node* node) {
  for (auto& e : touchListeners_)
    if (e.node == node) {
      e.dead = true;
      for (auto& [id, t] : touches_) std::erase(t.claimers, e.listener.get());
    }
  for (auto& e : keyListeners_)
    if (e.node == node) e.dead = true;
  purge();
}

void EventDispatcher::purge() {
  if (dispatching_) return;
  std::erase_if(touchListeners_, [](const TouchEntry& e) { return e.dead; });
  std::erase_if(keyListeners_, [](const KeyEntry& e) { return e.dead; });
}

size_t EventDispatcher::listenerCount() const {
  size_t n = 0;
  for (const auto& e : touchListeners_) n += e.dead ? 0 : 1;
  for (const auto& e : keyListeners_) n += e.dead ? 0 : 1;
  return n;
}

std::vector<EventDispatcher::TouchEntry*> EventDispatcher::touchOrder() {
  std::vector<TouchEntry*> out;
  Director* d = Director::instance();
  Scene* scene = d ? d->runningScene() : nullptr;
  if (!scene) return out;
  std::unordered_map<const Node*, int> order;
  int next = 0;
  numberInDrawOrder(scene, order, next);
  std::vector<std::pair<int, TouchEntry*>> ranked;
  for (auto& e : touchListeners_) {
    if (e.dead || !e.listener->enabled || !e.node->isRunning()) continue;
    auto it = order.find(e.node);
    if (it != order.end()) ranked.emplace_back(it->second, &e);
  }
  // Drawn last, asked first; listeners of one node keep the order they were added in.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [rank, e] : ranked) out.push_back(e);
  return out;
}

void EventDispatcher::touchBegan(int id, Vec2 view) {
  ActiveTouch& at = touches_[id];
  at.touch = std::make_unique<Touch>(id, view);
  at.claimers.clear();
  if (!open()) return;
  ++dispatching_;
  for (TouchEntry* e : touchOrder()) {
    if (e->dead) continue;
    TouchListener* l = e->listener.get();
    if (l->onBegan && l->onBegan(at.touch.get())) {
      at.claimers.push_back(l);
      if (l->swallowTouches) break;
    }
    if (!open()) break;  // a handler switched input off: the rest hear nothing
  }
  --dispatching_;
  purge();
}

void EventDispatcher::deliver(int id, Vec2 view, int phase) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  it->second.touch->moveTo(view);
  if (open()) {
    ++dispatching_;
    // Copy: a handler may remove listeners (including itself).
    auto claimers = it->second.claimers;
    Touch* touch = it->second.touch.get();
    for (const TouchListener* l : claimers) {
      if (!open()) break;
      bool alive =
          std::any_of(touchListeners_.begin(), touchListeners_.end(),
                      [l](const TouchEntry& e) { return !e.dead && e.listener.get() == l; });
      if (!alive || !l->enabled) continue;
      if (phase == kMoved && l->onMoved) l->onMoved(touch);
      if (phase == kEnded && l->onEnded) l->onEnded(touch);
      if (phase == kCancelled && l->onCancelled) l->onCancelled(touch);
    }
    --dispatching_;
  }
  if (phase != kMoved) touches_.erase(id);
  purge();
}

void EventDispatcher::touchMoved(int id, Vec2 view) {
  deliver(id, view, kMoved);
}
void EventDispatcher::touchEnded(int id, Vec2 view) {
  deliver(id, view, kEnded);
}
void EventDispatcher::touchCancelled(int id, Vec2 view) {
  deliver(id, view, kCancelled);
}

void EventDispatcher::keyReleased(int keyCode) {
  if (!open()) return;
  ++dispatching_;
  // Snapshot by index: handlers may add or remove key listeners.
  const size_t n = keyListeners_.size();
  std::vector<KeyListener*> targets;
  for (size_t i = 0; i < n; ++i) {
    auto& e = keyListeners_[i];
    if (!e.dead && e.listener->enabled && e.node->isRunning()) targets.push_back(e.listener.get());
  }
  for (KeyListener* l : targets) {
    bool alive = std::any_of(keyListeners_.begin(), keyListeners_.end(),
                             [l](const KeyEntry& e) { return !e.dead && e.listener.get() == l; });
    // Each enabled listener hears the key, even if an earlier one switched input off: the
    // back key reaches an activity and its settings panel alike.
    if (alive && l->onReleased) l->onReleased(keyCode);
  }
  --dispatching_;
  purge();
}

}  // namespace zw
