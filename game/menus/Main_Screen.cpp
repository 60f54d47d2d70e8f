#include "game/menus/Main_Screen.h"

std::unique_ptr<zw::Scene> Main_Screen::createScene() { return zw::Scene::create(); }
