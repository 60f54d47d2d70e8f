/*
 * Gives the director a factory instead of a finished scene; make is captured by value because the
 * factory may run after fadeToScene has returned.
 */
#include "game/menus/SceneFade.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

void fadeToScene(const char* screen, std::unique_ptr<zw::Scene> (*make)()) {
  zw::Director::instance()->replaceSceneWhenReady(
      screen,
      [make] {
        std::unique_ptr<zw::Scene> next = make();
        if (!next) zw::log("menus: the next screen did not build; staying here");
        return next;
      },
      zw::SceneTransition::fade(1.0));
}
