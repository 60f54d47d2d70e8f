// Dialogs of the desktop player: a question with buttons, a note, and the grown-up check. None
// of them blocks: each reports its answer through a callback once it is closed, and the game
// keeps running under it, as under a phone's system dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zw::desktop {

class Dialogs {
 public:
  using Chosen = std::function<void(int button)>;
  using Passed = std::function<void(bool passed)>;

  virtual ~Dialogs() = default;
  /// Asks with buttons (left to right); `done` gets the chosen index, or -1 when dismissed.
  /// `cancel` is the button the back key picks (-1: the back key dismisses).
  virtual void ask(const std::string& title, const std::string& text,
                   std::vector<std::string> buttons, int cancel, Chosen done) = 0;
  /// A note with one OK button.
  virtual void inform(const std::string& title, const std::string& text) = 0;

  /// Checks that a grown-up is there before `purpose` ("open a web page outside the game")
  /// happens; `done` gets true only when the check was passed. Switched off, it passes at once.
  void passGate(const std::string& purpose, Passed done) {
    if (!gateOn_) {
      done(true);
      return;
    }
    askGrownUp(purpose, std::move(done));
  }
  void setGateOn(bool on) { gateOn_ = on; }

 protected:
  virtual void askGrownUp(const std::string& purpose, Passed done) = 0;

 private:
  bool gateOn_ = true;
};

}  // namespace zw::desktop
