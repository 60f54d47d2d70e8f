/*
 * Sets the shared picker up with the character pictures, bound to isSelectedChar, and supplies the
 * two ways out of the screen. The page number is the character number, so the choice outlives the
 * screen in that global.
 */
#include "game/menus/Character_Selection.h"

#include "game/core/Globals.h"
#include "game/core/ObjClass.h"
#include "game/menus/Level_Screen.h"
#include "game/menus/Main_Screen.h"
#include "game/menus/SceneFade.h"

namespace {
std::vector<std::string> characterPictures() {
  std::vector<std::string> pictures;
  // Starts at 1 because the file names do; picture n lands at index n - 1, where PagingPicker
  // looks for page n.
  for (int n = 1; n <= kCharacterCount; ++n)
    pictures.push_back(pictureName("CS_Character_%d.png", n));
  return pictures;
}
}  // namespace

Character_Selection::Character_Selection()
    : PagingPicker("Character_Selection", {"Ball Tap.mp3", "Tool entry.mp3", ""},
                   characterPictures(), "Btn_Home.png", isSelectedChar) {}

std::unique_ptr<Character_Selection> Character_Selection::create() {
  return makeScreen<Character_Selection>();
}

std::unique_ptr<zw::Scene> Character_Selection::createScene() {
  return makeScreenScene<Character_Selection>();
}

bool Character_Selection::init() {
  // A failed base set-up returns before the item choices are cleared, so they survive it.
  if (!GameScreen::init()) return false;
  // A new character starts bare.
  resetItemChoices();
  buildPicker();
  ObjClass::scaleAfterAd();
  Start_Vocal();
  buildTail();
  return true;
}

void Character_Selection::ReplaceHome() {
  fadeToScene("Main_Screen", &Main_Screen::createScene);
}

void Character_Selection::ReplaceScene() {
  fadeToScene("Level_Screen", &Level_Screen::createScene);
}
