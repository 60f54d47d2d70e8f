// The level and sound buttons.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "game/core/Globals.h"
#include "game/overlays/setting_panel.h"
#include "game/overlays/setting_panel_Parts.h"

namespace {
void playTap() {
  zw::AudioEngine::instance().playEffect("tap button.mp3", false, 1.0f, 0.0f, 1.0f);
}
}  // namespace

void setting_panel::levelAction() {
  disbleAllButton();  // a second tap on the way out must not act again
  playTap();
  levelItem->runAction(
      zw::Sequence(panel_parts::pulse(0.9f), zw::CallFunc([this] { replace_level(); })));
}

void setting_panel::soundAction() {
  playTap();  // before the volumes change, so switching off is still heard
  soundItem->runAction(panel_parts::pulse(0.9f));
  if (isSound == 0) {
    soundItem->setNormalImage("Speaker_On.png");
    panel_parts::applySound(true);
    isSound = 1;
  } else if (isSound == 1) {
    soundItem->setNormalImage("Speaker_OFF.png");
    panel_parts::applySound(false);
    isSound = 0;
  }
}
