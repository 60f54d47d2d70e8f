// What the three activities (spa, makeover, dress-up) add to a screen: the praise voice and the
// contract their settings panel relies on around a screenshot.
#pragma once

#include <string>
#include <vector>

#include "game/core/GameScreen.h"

class ActivityScreen : public GameScreen {
 public:
  using GameScreen::GameScreen;

  /// Full canvas for a screenshot: the every-frame banner fit stops, Y scale 1.0.
  virtual void Scale_Full();
  /// The banner fit again, now and on every frame.
  virtual void Scale_View();
  /// Hides the tool panels, arrows and lists, so a capture shows the character alone.
  virtual void Hide_Tool() = 0;
  /// Shows them again.
  virtual void Show_Tool() = 0;

  /// One of seven spoken praises, at random.
  void appriciation();
  /// Their files: the game's voices, which the music ducks under.
  static std::vector<std::string> praiseFiles();

 protected:
  /// Clears a global that names one of this screen's children. Called as the screen goes, so
  /// nothing reaches its freed overlays; a global another screen has set since is left alone.
  template <class T>
  void forgetGlobal(T*& global) {
    for (const auto& c : children())
      if (c.get() == global) global = nullptr;
  }
};
