#include "game/dressup/DressUp_View.h"

DressUp_View::DressUp_View() : ActivityScreen("DressUp_View", {"Ball Tap.mp3", "", ""}) {}

std::unique_ptr<DressUp_View> DressUp_View::create() { return makeScreen<DressUp_View>(); }

std::unique_ptr<zw::Scene> DressUp_View::createScene() { return makeScreenScene<DressUp_View>(); }

bool DressUp_View::init() {
  if (!GameScreen::init()) return false;
  buildTail();
  return true;
}
