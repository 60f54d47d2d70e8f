// Touch plumbing every widget shares: its listener, and whether a touch is still down.
#pragma once

#include <memory>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace zw::ui {

/// Whether a touch is still down. While input is switched off the dispatcher delivers no end, so
/// widgets use this to drop a touch that ended unseen instead of waiting for it forever.
inline bool touchIsDown(int id) {
  Director* d = Director::instance();
  return id >= 0 && d && d->eventDispatcher().isTouchDown(id);
}

/// Gives widget `w` its touch listener, which swallows what it claims and calls the widget's four
/// handlers: once, the first time the widget goes on stage with a Director (call it from
/// onEnter). The listener goes when the widget does.
template <class W>
void attachTouchListener(W* w, TouchListener*& listener, bool (W::*began)(Touch*),
                         void (W::*moved)(Touch*), void (W::*ended)(Touch*),
                         void (W::*cancelled)(Touch*)) {
  Director* d = Director::instance();
  if (listener || !d) return;
  auto l = std::make_unique<TouchListener>();
  l->swallowTouches = true;
  l->onBegan = [w, began](Touch* t) { return (w->*began)(t); };
  l->onMoved = [w, moved](Touch* t) { (w->*moved)(t); };
  l->onEnded = [w, ended](Touch* t) { (w->*ended)(t); };
  l->onCancelled = [w, cancelled](Touch* t) { (w->*cancelled)(t); };
  listener = d->eventDispatcher().addTouchListener(w, std::move(l));
}

}  // namespace zw::ui
