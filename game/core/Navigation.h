// How the shared parts and the overlays reach the screens above them without including them:
// the start-up installs the menus' answers, so includes in game/ point one way only.
#pragma once

#include <memory>

namespace zw {
class Scene;
}

struct Navigation {
  /// The activity list, which an activity's panel goes back to (null: nothing to go to).
  std::unique_ptr<zw::Scene> (*levelScreen)() = nullptr;
  /// Whether `level` (as isWhichLevel numbers the activities, from 1) is one of them.
  bool (*isActivity)(int level) = nullptr;
};

/// The one navigation of the game; empty until the start-up installs the menus'.
Navigation& navigation();
