// The panel's build, its button switching and the back key.
#include "game/overlays/setting_panel.h"

#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "game/core/GameScreen.h"
#include "game/core/Globals.h"
#include "game/core/Layout.h"
#include "game/core/Navigation.h"
#include "game/overlays/setting_panel_Parts.h"

namespace {

// Design coordinates, which init passes through layout::point before use.
struct Places {
  float x, y;
};
// Places 1 to 4 (0 is unused) for the row (how_open 0) and the column (how_open 1).
constexpr Places kRow[5] = {{0, 0}, {51, 968}, {145, 968}, {239, 968}, {333, 968}};
// Place 1 is the same in both tables, so the settings button keeps its corner whichever way the
// panel opens. The row steps 94 to the right, the column 104 down.
constexpr Places kColumn[5] = {{0, 0}, {51, 968}, {51, 864}, {51, 760}, {51, 656}};

}  // namespace

setting_panel::setting_panel() {
  setName("setting_panel");
}

std::unique_ptr<setting_panel> setting_panel::create() {
  return makeScreen<setting_panel>();
}

// The slots are worked out before the buttons, since all four buttons are created at slot 1. The
// other three slots are where openPanel slides share, level and sound.
bool setting_panel::init() {
  if (!zw::Layer::init()) return false;

  if (how_open == 0 || how_open == 1) {
    const Places* places = how_open == 0 ? kRow : kColumn;
    for (int i = 1; i <= 4; ++i) slotPositions[i] = layout::point(places[i].x, places[i].y);
  }

  // Depths 100 down to 97 stack the closed panel with the settings button on top, covering the
  // three others.
  settingMenu = panel_parts::addButton(
      *this, "Btn_setting.png", "Btn_setting.png", [this] { settingAction(); }, slotPositions[1],
      100, settingItem);
  shareMenu = panel_parts::addButton(
      *this, "Btn_share.png", "Btn_share.png", [this] { shareAction(); }, slotPositions[1], 99,
      shareItem);
  levelMenu = panel_parts::addButton(
      *this, "Btn_Menu.png", "Btn_Menu.png", [this] { levelAction(); }, slotPositions[1], 98,
      levelItem);

  const char* soundPicture = isSound == 0 ? "Btn_sound_off.png" : "Btn_sound_on.png";
  // Applied on every build, so the volumes agree with isSound and with the picture just chosen.
  if (isSound == 0) panel_parts::applySound(false);
  if (isSound == 1) panel_parts::applySound(true);
  soundMenu = panel_parts::addButton(
      *this, soundPicture, soundPicture, [this] { soundAction(); }, slotPositions[1], 97,
      soundItem);

  enableAllButton();
  scheduleOnce(
      "KeyBackON", [this] { KeyBackON(); }, 2.0f);
  return true;
}

// Kept apart from the other three buttons because it must also work while the panel is closed.
// settingAction turns it off for the slide and a timer turns it on again; dt is not used.
void setting_panel::enable_setting(float) {
  settingMenu->setEnabled(true);
}

void setting_panel::disble_setting(float) {
  settingMenu->setEnabled(false);
}

void setting_panel::enableAllButton() {
  soundMenu->setEnabled(true);
  shareMenu->setEnabled(true);
  levelMenu->setEnabled(true);
}

// Called when a slide starts and when the level button is tapped, so that a tap in the meantime
// does nothing.
void setting_panel::disbleAllButton() {
  soundMenu->setEnabled(false);
  shareMenu->setEnabled(false);
  levelMenu->setEnabled(false);
}

void setting_panel::KeyBackON() {
  setKeyboardEnabled(true);
}

void setting_panel::onKeyReleased(int keyCode) {
  if (keyCode != zw::keycode::kBack) return;
  zw::Director::instance()->eventDispatcher().setEnabled(false);
  setKeyboardEnabled(false);
  replace_level();
}

void setting_panel::replace_level() {
  // An unset hook and a factory that fails both end up as null, so the one check below covers
  // them.
  auto scene = navigation().levelScreen ? navigation().levelScreen() : nullptr;
  if (!scene) return;  // nothing to go to: stay rather than leave an empty stage
  zw::Director::instance()->replaceScene(std::move(scene));
}
