#include "game/makeover/MackOver_View.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameScreen.h"

MackOver_View::MackOver_View() : ActivityScreen("MackOver_View", {"tap button.mp3", "", ""}) {}

MackOver_View::~MackOver_View() = default;

std::unique_ptr<MackOver_View> MackOver_View::create() {
  return makeScreen<MackOver_View>();
}

std::unique_ptr<zw::Scene> MackOver_View::createScene() {
  return makeScreenScene<MackOver_View>();
}

zw::Sprite* MackOver_View::categorySprite(int c) const {
  zw::Sprite* const sprites[kCategories] = {hairCrownSprite, eyeBallSprite, eyeLashSprite,
                                            eyeBrowSprite,   lipsSprite,    blushSprite,
                                            eyeShadowSprite, earringSprite, necklaceSprite};
  return sprites[c];
}

void MackOver_View::Hide_Tool() {
  bottomPanel->setVisible(false);
  nextArrow->setVisible(false);
  prevArrow->setVisible(false);
  for (int p = 0; p < kPages; ++p) panelPages[p]->setVisible(false);
  sidePanel->setVisible(false);
  for (int c = 0; c < kCategories; ++c) itemLists[c]->setVisible(false);
}

void MackOver_View::Show_Tool() {
  bottomPanel->setVisible(true);
  nextArrow->setVisible(true);
  prevArrow->setVisible(true);
  for (int p = 0; p < kPages; ++p) panelPages[p]->setVisible(true);
  sidePanel->setVisible(true);
  for (int c = 0; c < kCategories; ++c) itemLists[c]->setVisible(c == currentCategory);
}

void MackOver_View::onKeyReleased(int keyCode) {
  if (keyCode != zw::keycode::kBack) return;
  // Leaving is the settings panel's: it gets the same key and replaces the scene.
  Touch_Disable();
  setKeyboardEnabled(false);
}
