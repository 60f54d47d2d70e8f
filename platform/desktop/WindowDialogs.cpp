/*
 * Queues dialogs and shows the front one as a card painted into a texture. The public calls build
 * an entry and pass it to open(); refresh() then derives the card and its layout from the front
 * entry and, for a gate, from the state of gate_. Pointer and key input ends in choose() or
 * closeGate(), which remove the entry before running its callback. The gate dialogs share one
 * gate_, so it is begun anew for each of them.
 */
#include "platform/desktop/WindowDialogs.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "platform/common/SolidQuad.h"

namespace zw::desktop {
namespace {

using GateState = ParentalGate::State;

}  // namespace

WindowDialogs::WindowDialogs(std::function<double()> clock, uint32_t seed)
    : clock_(std::move(clock)), gate_(seed) {}

void WindowDialogs::ask(const std::string& title, const std::string& text,
                        std::vector<std::string> buttons, int cancel, Chosen done) {
  Open o;
  o.kind = Kind::Ask;
  o.title = title;
  o.text = text;
  o.buttons = std::move(buttons);
  // An index outside the buttons becomes -1: with two buttons, 2 is stored as -1. The back key
  // later passes that value to the callback, meaning no button was chosen.
  o.cancel = cancel >= 0 && cancel < static_cast<int>(o.buttons.size()) ? cancel : -1;
  o.chosen = std::move(done);
  open(std::move(o));
}

void WindowDialogs::inform(const std::string& title, const std::string& text) {
  Open o;
  o.kind = Kind::Inform;
  o.title = title;
  o.text = text;
  o.buttons = {"OK"};
  open(std::move(o));
}

void WindowDialogs::askGrownUp(const std::string& purpose, Passed done) {
  Open o;
  o.kind = Kind::Gate;
  o.title = "Ask a grown-up";
  o.text = "Grown-ups only: " + purpose + ".";
  o.passed = std::move(done);
  open(std::move(o));
}

void WindowDialogs::open(Open o) {
  queue_.push_back(std::move(o));
  // Only a dialog that reaches the front counts as shown; one that has to wait is counted by
  // close() when its turn comes. Clearing held_ keeps a press begun earlier from landing on the
  // new card.
  if (queue_.size() == 1) {
    ++shown_;
    held_ = -1;
  }
  refresh();
}

void WindowDialogs::close() {
  queue_.pop_front();
  held_ = -1;
  if (!queue_.empty()) ++shown_;
  refresh();
}

void WindowDialogs::refresh() {
  if (queue_.empty()) {
    card_.reset();
    return;
  }
  Open& o = queue_.front();
  DialogCard c;
  c.title = o.title;
  c.text = o.text;
  if (o.kind != Kind::Gate) {
    c.buttons = o.buttons;
  } else {
    const double now = clock_();
    // The gate begins when its dialog reaches the front, not when it was queued. It begins again
    // once a lock has run out, so the same dialog can go back to asking.
    if (!o.begun || (gate_.state() == GateState::Locked && gate_.lockSecondsLeft(now) == 0)) {
      gate_.begin(now);
      o.begun = true;
    }
    c.note = gate_.note(now);
    if (gate_.state() == GateState::Locked) {
      c.buttons = {"OK"};
    } else {
      c.question = gate_.question().text();
      c.keypad = true;
      c.typed = gate_.typed();
      c.buttons = {"Cancel"};
    }
  }
  // An equal card keeps its layout, which makes refresh() cheap enough to call before each use.
  if (!card_ || *card_ != c) {
    card_ = std::move(c);
    layout_ = layoutCard(*card_, design_);
  }
}

const DialogCard* WindowDialogs::card() {
  // The gate depends on the clock, so the card can change without any input. The returned pointer
  // is into card_ and holds only until the card is next replaced or dropped.
  refresh();
  return card_ ? &*card_ : nullptr;
}

const CardLayout* WindowDialogs::layout() {
  refresh();
  return card_ ? &layout_ : nullptr;
}

bool WindowDialogs::gateAsking() const {
  return !queue_.empty() && queue_.front().kind == Kind::Gate && gate_.state() != GateState::Locked;
}

void WindowDialogs::pointerDown(Vec2 p) {
  refresh();
  held_ = card_ ? layout_.hit(p) : -1;
  // held_ is the item the press began on; inside_ tells whether the pointer is over it now, which
  // decides if it is drawn pressed.
  inside_ = held_ >= 0;
}

void WindowDialogs::pointerMove(Vec2 p) {
  if (held_ >= 0) inside_ = layout_.hit(p) == held_;
}

void WindowDialogs::pointerUp(Vec2 p) {
  int h = held_;
  held_ = -1;
  // A press counts only when released on the item it began on, so sliding off cancels it. held_ is
  // already cleared because press() may run a callback that opens another dialog.
  if (h >= 0 && card_ && layout_.hit(p) == h) press(h);
}

void WindowDialogs::press(int hit) {
  if (queue_.empty()) return;
  // Hit numbers cover the keypad first and the buttons after it, so subtracting the key count
  // gives the button index. Among the digits, hit 0 types 1 and hit 8 types 9, while zero has its
  // own constant.
  const int keys = static_cast<int>(layout_.keys.size());
  if (hit < keys) {
    if (hit == kKeyOk)
      answerGate();
    else if (hit == kKeyErase)
      gate_.erase();
    else
      gate_.type(hit == kKeyZero ? 0 : hit + 1);
    refresh();
    return;
  }
  const int button = hit - keys;
  switch (queue_.front().kind) {
    case Kind::Ask:
    case Kind::Inform:
      choose(button);
      break;
    case Kind::Gate:
      closeGate(false);  // Cancel, or OK on the lock's note
      break;
  }
}

void WindowDialogs::backKey() {
  if (queue_.empty()) return;
  const Open& o = queue_.front();
  if (o.kind == Kind::Gate)
    closeGate(false);
  else
    choose(o.kind == Kind::Inform ? 0 : o.cancel);
}

void WindowDialogs::confirmKey() {
  if (queue_.empty()) return;
  switch (queue_.front().kind) {
    case Kind::Ask:
      break;  // leaving the game, or rating it, is never one key away
    case Kind::Inform:
      choose(0);
      break;
    case Kind::Gate:
      // While locked there is nothing to answer, so the key dismisses the note and the gate counts
      // as not passed.
      if (gateAsking())
        answerGate();
      else
        closeGate(false);
      break;
  }
}

void WindowDialogs::digitKey(int digit) {
  if (!gateAsking()) return;
  gate_.type(digit);
  refresh();
}

void WindowDialogs::eraseKey() {
  if (!gateAsking()) {
    backKey();  // Backspace is the back key everywhere else
    return;
  }
  gate_.erase();
  refresh();
}

void WindowDialogs::choose(int button) {
  Open& o = queue_.front();
  zw::log("desktop: dialog \"%s\": %s -> %s", o.title.c_str(), o.text.c_str(),
          button >= 0 && button < static_cast<int>(o.buttons.size()) ? o.buttons[button].c_str()
                                                                     : "dismissed");
  // The callback is moved out and the entry removed before it runs, so it can open a new dialog
  // without disturbing this one. close() destroys the entry, so o must not be used after it.
  Chosen done = std::move(o.chosen);
  close();
  if (done) done(button);
}

void WindowDialogs::answerGate() {
  // One clock reading serves both the answer and the logged lock time, so the two agree.
  const double now = clock_();
  switch (gate_.submit(now)) {
    case GateState::Passed:
      closeGate(true);
      return;
    case GateState::Wrong:
      zw::log("desktop: parental gate: wrong answer");
      break;
    case GateState::Locked:
      zw::log("desktop: parental gate: wrong again, locked for %d s", gate_.lockSecondsLeft(now));
      break;
    case GateState::Asking:
      break;  // nothing typed
  }
  refresh();
}

void WindowDialogs::closeGate(bool passed) {
  zw::log("desktop: parental gate %s", passed ? "passed" : "not passed");
  // As in choose(), the callback must leave the entry before close() destroys it.
  Passed done = std::move(queue_.front().passed);
  close();
  if (done) done(passed);
}

void WindowDialogs::draw(Renderer& r, Size design, float pixelsPerUnit) {
  // refresh() compares only the card's content, so without this reset an unchanged card would keep
  // the layout made for the old size.
  if (!(design == design_)) {
    design_ = design;
    card_.reset();  // laid out again for the new canvas
  }
  refresh();
  if (!card_) {
    picture_.reset();
    pictured_.reset();
    return;
  }
  r.drawQuad(whiteTexture(), BlendFunc::premultiplied(),
             solidQuad({0, 0, design.width, design.height}, {0, 0, 0, 150}));
  const int pressed = inside_ ? held_ : -1;
  // Painting and creating a texture are skipped while the content, the pressed item and the scale
  // stay the same. pictured_ is a copy of the painted card, so the comparison is by content.
  if (!picture_ || pictured_ != card_ || picturedPress_ != pressed ||
      picturedScale_ != pixelsPerUnit) {
    Image img = paintCard(*card_, layout_, pixelsPerUnit, pressed);
    picture_ = std::make_shared<Texture2D>("<dialog>", img.width, img.height, std::move(img.rgba));
    pictured_ = card_;
    picturedPress_ = pressed;
    picturedScale_ = pixelsPerUnit;
  }
  r.drawQuad(picture_, BlendFunc::premultiplied(), solidQuad(layout_.panel, {255, 255, 255, 255}));
}

}  // namespace zw::desktop
