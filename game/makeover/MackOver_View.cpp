/*
 * Joins the makeover's two bases: WardrobeScreen reaches the face pictures through categorySprite,
 * while PagedPanel pages the category icons and works on this same screen through the reference
 * passed to it. Hide_Tool and Show_Tool switch the tools of both halves and leave the character
 * alone.
 */
#include "game/makeover/MackOver_View.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/core/Globals.h"
#include "game/makeover/MackOver_Tables.h"

MackOver_View::MackOver_View()
    : WardrobeScreen("MackOver_View", {"tap button.mp3", "", ""}, makeover::kWardrobe,
                     categoryUsed),
      PagedPanel(*this, kPages) {}

MackOver_View::~MackOver_View() = default;

std::unique_ptr<MackOver_View> MackOver_View::create() {
  return makeScreen<MackOver_View>();
}

std::unique_ptr<zw::Scene> MackOver_View::createScene() {
  return makeScreenScene<MackOver_View>();
}

// Indexed like makeover::kCategories, so a new category needs its row and its sprite at the same
// place; index 3 is the eyebrows in both.
zw::Sprite* MackOver_View::categorySprite(int c) const {
  zw::Sprite* const sprites[kCategories] = {hairCrownSprite, eyeBallSprite, eyeLashSprite,
                                            eyeBrowSprite,   lipsSprite,    blushSprite,
                                            eyeShadowSprite, earringSprite, necklaceSprite};
  return sprites[c];
}

void MackOver_View::Hide_Tool() {
  setPanelVisible(false);
  sidePanel->setVisible(false);
  setListsVisible(false);
}

void MackOver_View::Show_Tool() {
  setPanelVisible(true);
  sidePanel->setVisible(true);
  setListsVisible(true);
}

void MackOver_View::onKeyReleased(int keyCode) {
  if (keyCode != zw::keycode::kBack) return;
  // Leaving is the settings panel's: it gets the same key and replaces the scene.
  Touch_Disable();
  setKeyboardEnabled(false);
}
