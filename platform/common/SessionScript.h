// A script played straight into a GameSession: touches, the back key, the network switch and
// leaving the screen go to the session as a player's input does; shots go to a callback.
#pragma once

#include <functional>
#include <string>

#include "platform/common/GameSession.h"
#include "platform/common/ScriptDriver.h"

namespace zw {

class SessionScriptTarget : public ScriptTarget {
 public:
  /// `shot` is called for `shot NAME.png` lines (they are skipped when it is empty).
  explicit SessionScriptTarget(GameSession& session,
                               std::function<void(const std::string&)> shot = {})
      : s_(session), shot_(std::move(shot)) {}

  void touchDown(Vec2 p) override { s_.touchDown(p); }
  void touchMove(Vec2 p) override { s_.touchMove(p); }
  void touchUp(Vec2 p) override { s_.touchUp(p); }
  void backKey() override { s_.backKey(); }
  void setAdsOnline(bool online) override { s_.ads().setOnline(online); }
  void setInBackground(bool away) override {
    if (away)
      s_.background();
    else
      s_.foreground();
  }
  void shot(const std::string& name) override {
    if (shot_) shot_(name);
  }

 private:
  GameSession& s_;
  std::function<void(const std::string&)> shot_;
};

}  // namespace zw
