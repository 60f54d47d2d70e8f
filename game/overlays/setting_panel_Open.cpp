// Opening and closing the panel: the settings button's spin and the slide of the three others.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "game/core/Layout.h"
#include "game/overlays/setting_panel.h"
#include "game/overlays/setting_panel_Parts.h"

namespace {
void playTap() {
  zw::AudioEngine::instance().playEffect("tap button.mp3", false, 1.0f, 0.0f, 1.0f);
}
}  // namespace

void setting_panel::settingAction() {
  if (settingItem->runningActionCount() > 0) return;  // still spinning from the last tap
  playTap();
  disble_setting(0);
  if (isOpen) {
    SettingOFF();
  } else {
    SettingON();
  }
}

void setting_panel::SettingON() {
  openPanel(1.0f);
}

void setting_panel::openPanel(float enableDelay) {
  isOpen = true;
  disbleAllButton();

  settingItem->stopAllActions();
  settingItem->runAction(zw::RotateBy(0.7, -360));
  settingItem->runAction(panel_parts::pulse(1.1f));

  zw::ui::Menu* menus[3] = {shareMenu, levelMenu, soundMenu};
  for (int i = 0; i < 3; ++i) {
    menus[i]->runAction(
        zw::Sequence(zw::DelayTime(0.2), zw::EaseBackOut(zw::MoveTo(0.5, slotPositions[i + 2]))));
  }

  scheduleOnce(
      "enable_setting", [this] { enable_setting(0); }, enableDelay);
  scheduleOnce(
      "enableAllButton", [this] { enableAllButton(); }, enableDelay);
}

void setting_panel::SettingOFF() {
  isOpen = false;
  // A close before an opening's buttons came on (the slower end-of-activity opening) must not
  // let them come on later over a closed panel.
  unschedule("enableAllButton");

  settingItem->stopAllActions();
  settingItem->runAction(
      zw::Sequence(zw::RotateBy(0.7, 360), zw::CallFunc([this] { disbleAllButton(); })));
  disbleAllButton();
  settingItem->runAction(panel_parts::pulse(1.1f));

  zw::ui::Menu* menus[3] = {shareMenu, levelMenu, soundMenu};
  for (zw::ui::Menu* m : menus) {
    m->runAction(
        zw::Sequence(zw::DelayTime(0.2), zw::EaseBackIn(zw::MoveTo(0.5, slotPositions[1]))));
  }

  scheduleOnce(
      "enable_setting", [this] { enable_setting(0); }, 1.0f);
}

void setting_panel::OpenSetting_Pannal() {
  if (!isOpen) openPanel(1.8f);
  levelItem->runAction(
      zw::RepeatForever(zw::Sequence(zw::ScaleTo(1.0, layout::hf() * 0.9f, layout::vf() * 0.9f),
                                     zw::ScaleTo(1.0, layout::hf(), layout::vf()))));
}
