/*
 * Feeds the activity table's icons to the shared picker, bound to isWhichLevel. The page on show
 * is therefore also the number that ReplaceScene looks up in the same table.
 */
#include "game/menus/Level_Screen.h"

#include "game/core/Globals.h"
#include "game/core/ObjClass.h"
#include "game/menus/Activities.h"
#include "game/menus/Character_Selection.h"
#include "game/menus/SceneFade.h"

namespace {
std::vector<std::string> activityIcons() {
  std::vector<std::string> icons;
  for (const Activity& a : activities()) icons.emplace_back(a.icon);
  return icons;
}
}  // namespace

Level_Screen::Level_Screen()
    : PagingPicker("Level_Screen", {"Ball Tap.mp3", "Tool entry.mp3", ""}, activityIcons(),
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
  // The zero delay leaves the request to the scheduler, so it runs after init has returned and not
  // halfway through the build.
  scheduleOnce(
      "FullAds", [this] { FullAds(); }, 0.0f);
  buildTail();
  return true;
}

void Level_Screen::FullAds() {
  ObjClass::admobFullAd();
}

void Level_Screen::ReplaceHome() {
  fadeToScene("Character_Selection", &Character_Selection::createScene);
}

void Level_Screen::ReplaceScene() {
  // Page 2 finds the second row and fades to MackOver_View; a number outside the table gives null
  // and starts no fade.
  if (const Activity* a = activityAt(isWhichLevel)) fadeToScene(a->screen, a->createScene);
}
