#include "game/menus/Level_Screen.h"

#include "game/app/Globals.h"
#include "game/app/ObjClass.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeover/MackOver_View.h"
#include "game/menus/Character_Selection.h"
#include "game/menus/SceneFade.h"
#include "game/spa/Spa_View.h"

Level_Screen::Level_Screen()
    : PagingPicker("Level_Screen", {"Ball Tap.mp3", "Tool entry.mp3", ""}, "LV_Icon_%d.png",
                   "Btn_Char.png", isWhichLevel) {}

std::unique_ptr<Level_Screen> Level_Screen::create() {
  return makeScreen<Level_Screen>();
}

std::unique_ptr<zw::Scene> Level_Screen::createScene() {
  return makeScreenScene<Level_Screen>();
}

bool Level_Screen::init() {
  if (!GameScreen::init()) return false;
  buildPicker();
  Start_Vocal();
  scheduleOnce(
      "FullAds", [this] { FullAds(); }, 0.0f);
  buildTail();
  return true;
}

void Level_Screen::FullAds() {
  ObjClass::admobFullAd();
}

void Level_Screen::ReplaceHome() {
  fadeToScene(Character_Selection::createScene());
}

void Level_Screen::ReplaceScene() {
  switch (isWhichLevel) {
    case 1:
      fadeToScene(Spa_View::createScene());
      break;
    case 2:
      fadeToScene(MackOver_View::createScene());
      break;
    case 3:
      fadeToScene(DressUp_View::createScene());
      break;
    default:
      break;
  }
}
