#include "game/makeover/MackOver_View.h"

MackOver_View::MackOver_View() : ActivityScreen("MackOver_View", {"tap button.mp3", "", ""}) {}

std::unique_ptr<MackOver_View> MackOver_View::create() { return makeScreen<MackOver_View>(); }

std::unique_ptr<zw::Scene> MackOver_View::createScene() { return makeScreenScene<MackOver_View>(); }

bool MackOver_View::init() {
  if (!GameScreen::init()) return false;
  buildTail();
  return true;
}
