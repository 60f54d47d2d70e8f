#include "game/spa/Spa_View.h"

Spa_View::Spa_View() : ActivityScreen("Spa_View", {"tap button.mp3", "", ""}) {}

std::unique_ptr<Spa_View> Spa_View::create() { return makeScreen<Spa_View>(); }

std::unique_ptr<zw::Scene> Spa_View::createScene() { return makeScreenScene<Spa_View>(); }

bool Spa_View::init() {
  if (!GameScreen::init()) return false;
  buildTail();
  return true;
}
