/*
 * Runs the dress-up once it is built: switching category, hiding the tools and taking the back
 * key. A category tap goes from the button to MainButtonClick, which hides every list, shows the
 * chosen one and moves the wobble to its button, with currentCategory recording the choice. The
 * WardrobeScreen base reaches this screen's pictures through categorySprite.
 */
#include "game/dressup/DressUp_View.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/core/Globals.h"
#include "game/dressup/DressUp_Tables.h"

// The base constructor runs before categoryUsed is initialised, so it may keep the array's address
// but must not read or fill it.
DressUp_View::DressUp_View()
    : WardrobeScreen("DressUp_View", {"Ball Tap.mp3", "", ""}, dressup::kWardrobe, categoryUsed) {}

DressUp_View::~DressUp_View() = default;

std::unique_ptr<DressUp_View> DressUp_View::create() {
  return makeScreen<DressUp_View>();
}

std::unique_ptr<zw::Scene> DressUp_View::createScene() {
  return makeScreenScene<DressUp_View>();
}

zw::Sprite* DressUp_View::categorySprite(int c) const {
  // The order has to match dressup::kCategories: index 1 is the dress in both.
  zw::Sprite* const sprites[kCategories] = {hairCrownSprite, dressSprite, necklaceSprite,
                                            earringSprite,   bagSprite,   shoesSprite};
  return sprites[c];
}

void DressUp_View::MainButtonClick(zw::Node* sender, zw::ui::TouchEventType type) {
  if (type != zw::ui::TouchEventType::Ended) return;
  int c = wardrobe::logButtonTap(sender);
  Tap_Sound();
  if (c == currentCategory) return;

  for (int k = 0; k < kCategories; ++k) {
    itemLists[k]->setVisible(false);
    categoryButtons[k]->stopAllActions();
    // Stopping the wobble can leave a button tilted anywhere up to 10 degrees, so it is set
    // upright by hand.
    categoryButtons[k]->setRotation(0);
  }
  currentCategory = c;
  showList(c, true);
  startWobble(c);
}

void DressUp_View::Hide_Tool() {
  leftPanel->setVisible(false);
  categoryList->setVisible(false);
  rightPanel->setVisible(false);
  setListsVisible(false);
}

void DressUp_View::Show_Tool() {
  leftPanel->setVisible(true);
  categoryList->setVisible(true);
  rightPanel->setVisible(true);
  setListsVisible(true);
}

// Every tap of this screen is a widget's; the screen only keeps the point (and logs it).
void DressUp_View::onTouchEnded(zw::Touch* touch) {
  storeTouchPoint(touch);
  zw::log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
}

void DressUp_View::onKeyReleased(int keyCode) {
  if (keyCode != zw::keycode::kBack) return;
  // Leaving is the settings panel's: it gets the same key and replaces the scene.
  Touch_Disable();
  setKeyboardEnabled(false);
}
