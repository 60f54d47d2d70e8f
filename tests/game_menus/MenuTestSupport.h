// Helpers for driving the menu screens as a player would: find a node on the screen (banner
// squeeze included), wait for a screen, and read what was heard from the trace.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/core/Globals.h"
#include "game/menus/Character_Selection.h"
#include "game/menus/Level_Screen.h"
#include "game/menus/Main_Screen.h"
#include "support/GameHarness.h"

namespace menus_test {

using zw::test::GameHarness;
using zw::test::GameOptions;

/// Where a node's position is on the screen, in design coordinates.
inline zw::Vec2 onScreen(const zw::Node* n) {
  return n->parent()->convertToWorldSpace(n->position());
}

/// Where a node stands in its layer, in design units (the layout factors are 1 after start-up).
inline zw::Vec2 at(const zw::Node* n) {
  return n->position();
}

/// Effect files requested after time `from`, in order ("" included: a request that plays nothing).
inline std::vector<std::string> effectsSince(const zw::Trace& t, double from) {
  std::vector<std::string> out;
  for (const zw::TraceEvent* e : t.find("effect"))
    if (e->time() >= from) out.push_back(e->getStr("file"));
  return out;
}

/// Effect files a player hears after `from`: named, and played while the effects volume is up.
inline std::vector<std::string> heardSince(const zw::Trace& t, double from) {
  std::vector<std::string> out;
  double effectsVolume = 1.0;
  for (const zw::TraceEvent& e : t.events()) {
    if (e.kind() == "volume") effectsVolume = e.getNum("effects");
    if (e.kind() == "effect" && e.time() >= from && effectsVolume > 0 && !e.getStr("file").empty())
      out.push_back(e.getStr("file"));
  }
  return out;
}

/// Time of the first event of a kind with key == value after `from`, or -1.
inline double firstTime(const zw::Trace& t, const std::string& kind, const std::string& key,
                        const std::string& value, double from = 0) {
  for (const zw::TraceEvent* e : t.find(kind, key, value))
    if (e->time() >= from) return e->time();
  return -1;
}

/// The game booted on the title screen, with helpers to walk the menu flow.
class MenuGame {
 public:
  explicit MenuGame(GameOptions o = adsOffline()) : game(o) {}
  static GameOptions adsOffline() {
    GameOptions o;
    o.adsOnline = false;
    return o;
  }

  double now() { return game.director().totalTime(); }

  /// Frames until screen `name` is on stage (at most `limit` seconds); true when it came.
  bool waitForScreen(const std::string& name, double limit = 5.0) {
    for (int i = 0; i < static_cast<int>(limit * 60) && game.screen() != name; ++i) game.frames(1);
    return game.screen() == name;
  }
  /// Waits for a screen and then past its first second, when it takes input.
  bool arrive(const std::string& name) {
    if (!waitForScreen(name)) return false;
    game.seconds(1.1);
    return true;
  }

  void tapNode(const zw::Node* n) { game.tap(onScreen(n)); }

  Main_Screen* title() { return game.screenAs<Main_Screen>(); }
  Character_Selection* characters() { return game.screenAs<Character_Selection>(); }
  Level_Screen* levels() { return game.screenAs<Level_Screen>(); }

  /// Title (past its first second) -> play -> character selection taking input.
  bool toCharacters() {
    if (!arrive("Main_Screen") || !title()) return false;
    tapNode(title()->playButton);
    return arrive("Character_Selection");
  }
  /// ... -> the character on show chosen -> activity selection taking input.
  bool toLevels() {
    if (!toCharacters()) return false;
    tapNode(characters()->characterSprites[isSelectedChar]);
    return arrive("Level_Screen");
  }

  GameHarness game;
};

}  // namespace menus_test
