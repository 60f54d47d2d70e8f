// The activities the activity selection offers, in the order of isWhichLevel (1 is the first
// row): the icon it shows for each, its screen's name and the factory of its scene. A new activity is a row here.
#pragma once

#include <memory>
#include <span>

namespace zw {
class Scene;
}

struct Activity {
  const char* icon;
  const char* screen;  ///< its screen's class name, which names its assets on the web
  std::unique_ptr<zw::Scene> (*createScene)();
};

std::span<const Activity> activities();

/// The activity numbered `level` (as isWhichLevel numbers them, from 1), or null for none.
const Activity* activityAt(int level);
