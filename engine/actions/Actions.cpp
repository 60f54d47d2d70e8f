/*
 * Animates nodes through small action objects that are stepped with frame time. Timed actions
 * share one step, which turns elapsed time into progress and passes it to update; the combinators
 * have their own step and drive child actions. A step returns the time it did not use, so a
 * sequence or repeat can spend it on the next action in the same frame. start must run before
 * step, because it captures the node's current values and resets progress, which also lets one
 * object run again. The factories at the end return these classes as ActionPtr.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace zw {
namespace {
// Absorbs the rounding of summed frame times so a 1.0 s action ends on frame 60, not 61.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void FiniteTimeAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
}

// Returns the unused part of dt: with a duration of 1.0 and 0.99 elapsed, a dt of 0.02 ends the
// action and returns 0.01. A zero duration ends on its first step and hands the whole dt back.
double FiniteTimeAction::step(double dt) {
  if (done_) return dt;
  elapsed_ += dt;
  if (elapsed_ + kTimeEpsilon >= duration_) {
    // The end is written with exactly 1, not the computed ratio, because update methods test t >=
    // 1 to land on their final value.
    update(1.0f);
    done_ = true;
    // The tolerance can end an action slightly early, which would make the difference negative;
    // the clamp keeps negative time from reaching the next action.
    return std::max(0.0, elapsed_ - duration_);
  }
  update(static_cast<float>(elapsed_ / duration_));
  return 0;
}

namespace {

// Relative actions (MoveBy, JumpBy, RotateBy) add their change to wherever the node is: each
// frame the node moves on by what the change grew since the last frame, so a value someone
// else sets while one runs holds and the motion goes on from it. Untouched, they write exactly
// start + change(t). A value set meanwhile is taken as the base minus the change already made
// (not by adding the difference of two values), so a node parked a hundred million units away,
// where a hop of 5 rounds to nothing, moves on from the point it is then given.
template <class T>
class RelativeBase {
 public:
  void start(T now) {
    base_ = written_ = now;
    change_ = T{};
  }
  /// The value to write: `change` added to the base, which follows any value set meanwhile.
  T add(T now, T change) {
    // With base 10 and change 2, 12 was written. If the node now reads 50, the base becomes 48,
    // and a new change of 3 writes 51. This must run before change_ is overwritten, as it needs
    // the previous change.
    if (now != written_) base_ = now - change_;
    change_ = change;
    written_ = base_ + change;
    return written_;
  }

 private:
  T base_{}, written_{}, change_{};
};

class MoveToAction : public FiniteTimeAction {
 public:
  MoveToAction(double d, Vec2 to, bool relative)
      : FiniteTimeAction(d), to_(to), relative_(relative) {}
  ActionPtr clone() const override {
    return std::make_unique<MoveToAction>(duration_, to_, relative_);
  }
  void start(Node* t) override {
    FiniteTimeAction::start(t);
    from_ = t->position();
    // to_ is an offset for a relative move and a destination for an absolute one; delta_ is the
    // full travel in both cases.
    delta_ = relative_ ? to_ : to_ - from_;
    by_.start(from_);
  }
  void update(float t) override {
    const Vec2 change = t >= 1.0f ? delta_ : delta_ * t;
    target_->setPosition(relative_ ? by_.add(target_->position(), change) : from_ + change);
  }

 private:
  Vec2 to_, from_, delta_;
  RelativeBase<Vec2> by_;
  bool relative_;
};

class ScaleToAction : public FiniteTimeAction {
 public:
  ScaleToAction(double d, float sx, float sy) : FiniteTimeAction(d), sx_(sx), sy_(sy) {}
  ActionPtr clone() const override { return std::make_unique<ScaleToAction>(duration_, sx_, sy_); }
  void start(Node* t) override {
    FiniteTimeAction::start(t);
    fx_ = t->scaleX();
    fy_ = t->scaleY();
  }
  void update(float t) override {
    if (t >= 1.0f)
      target_->setScale(sx_, sy_);
    else
      target_->setScale(fx_ + (sx_ - fx_) * t, fy_ + (sy_ - fy_) * t);
  }

 private:
  float sx_, sy_, fx_ = 1, fy_ = 1;
};

class RotateAction : public FiniteTimeAction {
 public:
  RotateAction(double d, float deg, bool relative)
      : FiniteTimeAction(d), deg_(deg), relative_(relative) {}
  ActionPtr clone() const override {
    return std::make_unique<RotateAction>(duration_, deg_, relative_);
  }
  void start(Node* t) override {
    FiniteTimeAction::start(t);
    from_ = t->rotation();
    if (relative_) {
      delta_ = deg_;
    } else {
      // The short way round, as a turn "to" an angle is expected to go.
      float start = std::fmod(from_, 360.0f);
      float diff = deg_ - start;
      // Wraps the turn so it takes the shorter side: from 350 to 10, diff is -340, then 200 after
      // the fmod, and finally 20, so the node turns forward through 360.
      diff = std::fmod(diff + 540.0f, 360.0f) - 180.0f;
      // A half turn comes out of the wrap as -180 even when the target lies ahead, as from 0 to
      // 180; this restores the forward direction.
      if (diff == -180.0f && deg_ - start > 0) diff = 180.0f;
      // The turn begins from the angle without its whole turns, so a node at 730 runs from 10.
      from_ = start;
      delta_ = diff;
    }
    by_.start(from_);
  }
  void update(float t) override {
    const float change = delta_ * (t >= 1.0f ? 1.0f : t);
    target_->setRotation(relative_ ? by_.add(target_->rotation(), change) : from_ + change);
  }

 private:
  float deg_, from_ = 0, delta_ = 0;
  RelativeBase<float> by_;
  bool relative_;
};

class JumpByAction : public FiniteTimeAction {
 public:
  JumpByAction(double d, Vec2 delta, float h, int j)
      : FiniteTimeAction(d), delta_(delta), height_(h), jumps_(j) {}
  ActionPtr clone() const override {
    return std::make_unique<JumpByAction>(duration_, delta_, height_, jumps_);
  }
  void start(Node* t) override {
    FiniteTimeAction::start(t);
    by_.start(t->position());
  }
  void update(float t) override {
    // The last update uses delta_ alone, with no hop height, so the landing does not depend on how
    // the fraction rounds.
    Vec2 change = delta_;
    if (t < 1.0f) {
      // frac is the progress within the current hop, and 4 * frac * (1 - frac) is a parabola that
      // is 0 at both ends and 1 in the middle. With 2 jumps, t = 0.25 gives frac 0.5, the full
      // height of the first hop.
      float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
      change = {delta_.x * t, height_ * 4 * frac * (1 - frac) + delta_.y * t};
    }
    target_->setPosition(by_.add(target_->position(), change));
  }

 private:
  Vec2 delta_;
  RelativeBase<Vec2> by_;
  float height_;
  int jumps_;
};

class FadeToAction : public FiniteTimeAction {
 public:
  FadeToAction(double d, uint8_t to) : FiniteTimeAction(d), to_(to) {}
  ActionPtr clone() const override { return std::make_unique<FadeToAction>(duration_, to_); }
  void start(Node* t) override {
    FiniteTimeAction::start(t);
    from_ = t->opacity();
  }
  void update(float t) override {
    float v = from_ + (static_cast<float>(to_) - from_) * (t >= 1.0f ? 1.0f : t);
    // Clamped before the cast because easing can pass a negative t, and converting an out-of-range
    // float to uint8_t is undefined. The cast drops the fraction: 127.5 becomes 127.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)));
  }

 private:
  uint8_t to_;
  float from_ = 255;
};

class DelayAction : public FiniteTimeAction {
 public:
  explicit DelayAction(double d) : FiniteTimeAction(d) {}
  ActionPtr clone() const override { return std::make_unique<DelayAction>(duration_); }
  // Nothing to write; the inherited step does the waiting by counting time.
  void update(float) override {}
};

// Runs a function on the node as a zero-length action: its first step reaches update with 1, and
// the full dt is left for whatever follows.
class InstantAction : public FiniteTimeAction {
 public:
  explicit InstantAction(std::function<void(Node*)> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
  ActionPtr clone() const override { return std::make_unique<InstantAction>(fn_); }
  void update(float t) override {
    if (t >= 1.0f && !fired_) {
      // Set before the call, so an update that comes back here from within fn_ does not call it
      // again. start clears it, so a repeat fires once per pass.
      fired_ = true;
      fn_(target_);
    }
  }
  void start(Node* t) override {
    FiniteTimeAction::start(t);
    fired_ = false;
  }

 private:
  std::function<void(Node*)> fn_;
  bool fired_ = false;
};

class SequenceAction : public Action {
 public:
  explicit SequenceAction(std::vector<ActionPtr> a) : actions_(std::move(a)) {}
  ActionPtr clone() const override {
    std::vector<ActionPtr> c;
    for (const auto& a : actions_) c.push_back(a->clone());
    return std::make_unique<SequenceAction>(std::move(c));
  }
  double duration() const override {
    double d = 0;
    for (const auto& a : actions_) {
      // A negative length means endless, and one endless child makes the whole sequence endless.
      if (a->duration() < 0) return -1;
      d += a->duration();
    }
    return d;
  }
  void start(Node* t) override {
    Action::start(t);
    index_ = 0;
    started_ = false;
  }
  // Runs children in order, passing on leftover time: if the first needs 0.1 of a 0.3 step, the
  // second gets 0.2 in the same frame. An empty list finishes at once and returns dt.
  double step(double dt) override {
    double left = dt;
    while (index_ < actions_.size()) {
      Action& a = *actions_[index_];
      if (!started_) {
        // A child starts only when its turn comes, so it captures the position, scale or angle its
        // predecessors left behind.
        a.start(target_);
        started_ = true;
      }
      left = a.step(left);
      if (!a.isDone()) return 0;
      ++index_;
      started_ = false;
    }
    done_ = true;
    return left;
  }

 private:
  std::vector<ActionPtr> actions_;
  size_t index_ = 0;
  bool started_ = false;
};

class SpawnAction : public Action {
 public:
  explicit SpawnAction(std::vector<ActionPtr> a) : actions_(std::move(a)) {}
  ActionPtr clone() const override {
    std::vector<ActionPtr> c;
    for (const auto& a : actions_) c.push_back(a->clone());
    return std::make_unique<SpawnAction>(std::move(c));
  }
  double duration() const override {
    double d = 0;
    for (const auto& a : actions_) {
      if (a->duration() < 0) return -1;
      d = std::max(d, a->duration());
    }
    return d;
  }
  void start(Node* t) override {
    Action::start(t);
    for (auto& a : actions_) a->start(t);
  }
  // Gives each unfinished child the full dt. When the last ones finish, the smallest leftover
  // belongs to the longest: children of 0.3 and 0.5 stepped by 0.6 leave about 0.3 and 0.1, so 0.1
  // is returned.
  double step(double dt) override {
    bool all = true;
    double left = dt;
    for (auto& a : actions_) {
      // Children that ended in an earlier frame are skipped, so their leftover cannot affect the
      // result.
      if (a->isDone()) continue;
      double l = a->step(dt);
      if (a->isDone())
        left = std::min(left, l);
      else
        all = false;
    }
    if (!all) return 0;
    done_ = true;
    return left;
  }

 private:
  std::vector<ActionPtr> actions_;
};

class RepeatAction : public Action {
 public:
  RepeatAction(ActionPtr a, int times) : inner_(std::move(a)), times_(times) {}
  ActionPtr clone() const override {
    return std::make_unique<RepeatAction>(inner_->clone(), times_);
  }
  double duration() const override {
    return times_ < 0 || inner_->duration() < 0 ? -1 : inner_->duration() * times_;
  }
  void start(Node* t) override {
    Action::start(t);
    count_ = 0;
    // Zero repeats finish here without starting the body; step then returns its dt untouched.
    if (times_ == 0) {
      done_ = true;
      return;
    }
    inner_->start(t);
  }
  // Leftover time flows into the next pass: a 0.5 body stepped by 1.2 completes twice and is about
  // 0.2 into its third pass, if that many are allowed.
  double step(double dt) override {
    if (done_) return dt;
    double left = dt;
    // A zero-length body repeats once a frame rather than spinning for ever.
    bool instant = inner_->duration() == 0;
    for (;;) {
      left = inner_->step(left);
      if (!inner_->isDone()) return 0;
      ++count_;
      if (times_ >= 0 && count_ >= times_) {
        done_ = true;
        return left;
      }
      // Restarted before the return below, so the next frame always steps a fresh pass. Restarting
      // captures the node's values anew, which makes a repeated relative move accumulate.
      inner_->start(target_);
      if (instant || left <= 0) return 0;
    }
  }

 private:
  ActionPtr inner_;
  int times_;  // negative: for ever
  int count_ = 0;
};

// Bends the progress of another timed action. Only the inner start and update are used; time is
// counted here, and the inner step never runs.
class EaseAction : public FiniteTimeAction {
 public:
  // The base is initialised before the members, so the duration is read while inner still owns its
  // action.
  EaseAction(std::unique_ptr<FiniteTimeAction> inner, float (*fn)(float))
      : FiniteTimeAction(inner->duration()), inner_(std::move(inner)), fn_(fn) {}
  ActionPtr clone() const override {
    auto c = inner_->clone();
    return std::make_unique<EaseAction>(
        std::unique_ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(c.release())), fn_);
  }
  void start(Node* t) override {
    FiniteTimeAction::start(t);
    inner_->start(t);
  }
  // The end bypasses the curve, so rounding in fn_ cannot keep the inner action from its final
  // value.
  void update(float t) override { inner_->update(t >= 1.0f ? 1.0f : fn_(t)); }

 private:
  std::unique_ptr<FiniteTimeAction> inner_;
  float (*fn_)(float);
};

// Takes ownership of a timed action and wraps it. Combinators, which are not FiniteTimeAction,
// come back unchanged, as does a null pointer.
ActionPtr wrapEase(ActionPtr a, float (*fn)(float)) {
  auto* finite = dynamic_cast<FiniteTimeAction*>(a.get());
  if (!finite) return a;
  a.release();
  return std::make_unique<EaseAction>(std::unique_ptr<FiniteTimeAction>(finite), fn);
}

}  // namespace

ActionPtr MoveTo(double d, Vec2 to) {
  return std::make_unique<MoveToAction>(d, to, false);
}
ActionPtr MoveBy(double d, Vec2 delta) {
  return std::make_unique<MoveToAction>(d, delta, true);
}
ActionPtr ScaleTo(double d, float sx, float sy) {
  return std::make_unique<ScaleToAction>(d, sx, sy);
}
ActionPtr RotateTo(double d, float deg) {
  return std::make_unique<RotateAction>(d, deg, false);
}
ActionPtr RotateBy(double d, float deg) {
  return std::make_unique<RotateAction>(d, deg, true);
}
ActionPtr JumpBy(double d, Vec2 delta, float h, int jumps) {
  return std::make_unique<JumpByAction>(d, delta, h, jumps);
}
ActionPtr FadeTo(double d, uint8_t o) {
  return std::make_unique<FadeToAction>(d, o);
}
ActionPtr DelayTime(double d) {
  return std::make_unique<DelayAction>(d);
}
ActionPtr CallFunc(std::function<void()> fn) {
  return std::make_unique<InstantAction>([fn = std::move(fn)](Node*) { fn(); });
}
ActionPtr Place(Vec2 to) {
  return std::make_unique<InstantAction>([to](Node* n) { n->setPosition(to); });
}
ActionPtr Show() {
  return std::make_unique<InstantAction>([](Node* n) { n->setVisible(true); });
}
ActionPtr Hide() {
  return std::make_unique<InstantAction>([](Node* n) { n->setVisible(false); });
}
ActionPtr Sequence(std::vector<ActionPtr> a) {
  return std::make_unique<SequenceAction>(std::move(a));
}
ActionPtr Spawn(std::vector<ActionPtr> a) {
  return std::make_unique<SpawnAction>(std::move(a));
}
ActionPtr Repeat(ActionPtr a, int times) {
  // A negative count would mean endless inside RepeatAction, so it becomes zero repeats here.
  return std::make_unique<RepeatAction>(std::move(a), times < 0 ? 0 : times);
}
ActionPtr RepeatForever(ActionPtr a) {
  return std::make_unique<RepeatAction>(std::move(a), -1);
}

namespace ease {
// Dips below 0 before rising: t = 0.5 gives about -0.088.
float backIn(float t) {
  const float s = 1.70158f;
  return t * t * ((s + 1) * t - s);
}
// The mirror image of backIn, passing above 1 before it settles: t = 0.5 gives about 1.088.
float backOut(float t) {
  const float s = 1.70158f;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
// Each half of the range runs its own scaled curve, and they meet at 0.5: t = 0.5 doubles to 1,
// shifts to -1 and yields 0.5.
float backInOut(float t) {
  const float s = 1.70158f * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}
}  // namespace ease

ActionPtr EaseBackIn(ActionPtr a) {
  return wrapEase(std::move(a), ease::backIn);
}
ActionPtr EaseBackOut(ActionPtr a) {
  return wrapEase(std::move(a), ease::backOut);
}
ActionPtr EaseBackInOut(ActionPtr a) {
  return wrapEase(std::move(a), ease::backInOut);
}

}  // namespace zw
