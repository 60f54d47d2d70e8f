// The activities the activity selection offers, in the order of isWhichLevel (1 is the first
// row): the icon it shows for each and the factory of its scene. A new activity is a row here.
#pragma once

#include <memory>
#include <span>

namespace zw {
class Scene;
}

struct Activity {
  const char* icon;
  std::unique_ptr<zw::Scene> (*createScene)();
};

std::span<const Activity> activities();

/// The activity numbered `level` (as isWhichLevel numbers them, from 1), or null for none.
const Activity* activityAt(int level);
