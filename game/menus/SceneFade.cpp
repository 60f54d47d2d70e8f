/*
 * Swaps menu scenes through a fade, and only logs when there is no scene to show.
 */
#include "game/menus/SceneFade.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

void fadeToScene(std::unique_ptr<zw::Scene> next) {
  if (!next) {
    zw::log("menus: the next screen did not build; staying here");
    return;
  }
  zw::Director::instance()->replaceScene(std::move(next), zw::SceneTransition::fade(1.0));
}
