/*
 * Fills in the hooks through which shared parts, such as the settings panel, reach the menus.
 */
#include "game/menus/MenuNavigation.h"

#include "engine/scene/Layer.h"
#include "game/menus/Activities.h"
#include "game/menus/Level_Screen.h"

Navigation menuNavigation() {
  Navigation n;
  n.levelScreen = &Level_Screen::createScene;
  n.isActivity = [](int level) { return activityAt(level) != nullptr; };
  return n;
}
