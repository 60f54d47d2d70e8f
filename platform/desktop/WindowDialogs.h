// Dialogs drawn over the game in its own window. One shows at a time, the others wait their turn
// in order. While one is up it takes every touch and key (the game gets none, and nothing is
// kept for later), and the game goes on drawing underneath. The grown-up check is a keypad for
// the answer to a multiplication, locked for a while after two wrong answers.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"
#include "platform/common/ParentalGate.h"
#include "platform/desktop/DialogCard.h"
#include "platform/desktop/Dialogs.h"

namespace zw {
class Renderer;
}

namespace zw::desktop {

class WindowDialogs : public Dialogs {
 public:
  /// `clock` gives seconds for the gate's lock (any steady origin); `seed` its questions.
  WindowDialogs(std::function<double()> clock, uint32_t seed);

  void ask(const std::string& title, const std::string& text, std::vector<std::string> buttons,
           int cancel, Chosen done) override;
  void inform(const std::string& title, const std::string& text) override;

  bool isOpen() const { return !queue_.empty(); }
  /// Counts the dialogs that have come up: a key pressed while one was on show belongs to it.
  uint64_t shownCount() const { return shown_; }

  // Input, in design coordinates; a press acts when it is released on the same key or button.
  void pointerDown(Vec2 p);
  void pointerMove(Vec2 p);
  void pointerUp(Vec2 p);
  /// The back key: the cancel button, or dismissed.
  void backKey();
  /// Enter: OK of the keypad or of a note; a question has no default answer.
  void confirmKey();
  /// A digit typed on the keyboard, or Backspace (erase) for the keypad.
  void digitKey(int digit);
  void eraseKey();

  /// Dims the game and draws the dialog on show, its picture made at `pixelsPerUnit`.
  void draw(Renderer& r, Size design, float pixelsPerUnit);

  /// The dialog on show and where its parts are (null when none).
  const DialogCard* card();
  const CardLayout* layout();
  /// The grown-up check's state (the question on show, the lock).
  const ParentalGate& gate() const { return gate_; }

 protected:
  void askGrownUp(const std::string& purpose, Passed done) override;

 private:
  enum class Kind { Ask, Inform, Gate };
  struct Open {
    Kind kind = Kind::Ask;
    std::string title, text;
    std::vector<std::string> buttons;
    int cancel = -1;
    Chosen chosen;
    Passed passed;
    bool begun = false;  // the gate has asked its first question
  };

  void open(Open o);
  /// Takes the dialog on show away; the next one in line comes up.
  void close();
  bool gateAsking() const;
  /// Brings the card up to date with the dialog on show (and the clock, for the lock).
  void refresh();
  void press(int hit);
  void choose(int button);
  void closeGate(bool passed);
  void answerGate();

  std::function<double()> clock_;
  ParentalGate gate_;
  std::deque<Open> queue_;
  uint64_t shown_ = 0;
  std::optional<DialogCard> card_;
  CardLayout layout_;
  Size design_{768, 1024};
  int held_ = -1;        // the key or button a press began on
  bool inside_ = false;  // the pointer is still on it
  // The picture of the card on show, made again when the card, the press or the scale change.
  TexturePtr picture_;
  std::optional<DialogCard> pictured_;
  int picturedPress_ = -1;
  float picturedScale_ = 0;
};

}  // namespace zw::desktop
