// The action vocabulary: moves, scales, rotations, jumps, fades, delays, calls, and the
// combinators Sequence, Spawn, Repeat and RepeatForever. Each factory returns a fresh action.
// Relative actions (MoveBy, RotateBy, JumpBy) add their change to wherever the node is each frame,
// so a position set while one runs holds; absolute ones (MoveTo, RotateTo, ScaleTo, FadeTo)
// drive the value.
#pragma once

#include <functional>

#include "engine/scene/Action.h"

namespace zw {

ActionPtr MoveTo(double duration, Vec2 to);
ActionPtr MoveBy(double duration, Vec2 delta);
ActionPtr ScaleTo(double duration, float sx, float sy);
inline ActionPtr ScaleTo(double duration, float s) {
  return ScaleTo(duration, s, s);
}
/// Turns to an angle (degrees, clockwise) the short way round.
ActionPtr RotateTo(double duration, float degrees);
ActionPtr RotateBy(double duration, float degrees);
/// Hops `jumps` times of `height` while moving by `delta`; lands exactly `delta` from its start
/// (and from any move made meanwhile).
ActionPtr JumpBy(double duration, Vec2 delta, float height, int jumps);
ActionPtr FadeTo(double duration, uint8_t opacity);
ActionPtr DelayTime(double duration);
/// Calls fn once, at once (a member: capture `this`).
ActionPtr CallFunc(std::function<void()> fn);
/// Moves to a point at once.
ActionPtr Place(Vec2 to);
ActionPtr Show();
ActionPtr Hide();

ActionPtr Sequence(std::vector<ActionPtr> actions);
template <class... A>
ActionPtr Sequence(A&&... a) {
  return Sequence(actionList(std::forward<A>(a)...));
}
/// Runs all at once; done when the longest is.
ActionPtr Spawn(std::vector<ActionPtr> actions);
template <class... A>
ActionPtr Spawn(A&&... a) {
  return Spawn(actionList(std::forward<A>(a)...));
}
ActionPtr Repeat(ActionPtr action, int times);
ActionPtr RepeatForever(ActionPtr action);

/// Easing wrappers for actions with a fixed length (not for sequences).
ActionPtr EaseBackIn(ActionPtr action);
ActionPtr EaseBackOut(ActionPtr action);
ActionPtr EaseBackInOut(ActionPtr action);

namespace ease {
float backIn(float t);
float backOut(float t);
float backInOut(float t);
}  // namespace ease

}  // namespace zw
