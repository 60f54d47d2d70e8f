// Modal dialogs of the desktop player. The SDL implementation shows system message boxes over
// the window; the scripted one (automatic runs) shows nothing, logs the question and answers
// with a fixed choice, so no run ever waits for a person.
#pragma once

#include <string>
#include <vector>

struct SDL_Window;

namespace zw::desktop {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  /// Asks with buttons (left to right); returns the chosen index, or -1 when dismissed.
  /// `cancel` is the button Escape picks (-1: none).
  virtual int ask(const std::string& title, const std::string& text,
                  const std::vector<std::string>& buttons, int cancel) = 0;
  /// A note with one OK button.
  virtual void inform(const std::string& title, const std::string& text) = 0;
};

class SdlDialogs : public Dialogs {
 public:
  /// `parent` (may be null) must outlive this object.
  explicit SdlDialogs(SDL_Window* parent) : parent_(parent) {}
  int ask(const std::string& title, const std::string& text,
          const std::vector<std::string>& buttons, int cancel) override;
  void inform(const std::string& title, const std::string& text) override;

 private:
  SDL_Window* parent_;
};

class ScriptedDialogs : public Dialogs {
 public:
  /// Every question is answered with `answer` (-1: dismissed).
  explicit ScriptedDialogs(int answer = -1) : answer_(answer) {}
  int ask(const std::string& title, const std::string& text,
          const std::vector<std::string>& buttons, int cancel) override;
  void inform(const std::string& title, const std::string& text) override;
  int asked() const { return asked_; }

 private:
  int answer_;
  int asked_ = 0;
};

}  // namespace zw::desktop
