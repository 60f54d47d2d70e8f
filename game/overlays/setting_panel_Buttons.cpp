// The level and sound buttons.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/app/Globals.h"
#include "game/overlays/setting_panel.h"
#include "game/overlays/setting_panel_Parts.h"

namespace {
void playTap() { zw::AudioEngine::instance().playEffect("tap button.mp3", false, 1.0f, 0.0f, 1.0f); }

// The new picture is cut to the item's current size, so the button keeps its hit box.
void setNormalPicture(zw::ui::MenuItemImage* item, const char* file) {
  auto sprite = zw::Sprite::create(file);
  zw::Size size = item->contentSize();
  sprite->setTextureRect({0, 0, size.width, size.height});
  item->setNormalImage(std::move(sprite));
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
    setNormalPicture(soundItem, "Speaker_On.png");
    panel_parts::applySound(true);
    isSound = 1;
  } else if (isSound == 1) {
    setNormalPicture(soundItem, "Speaker_OFF.png");
    panel_parts::applySound(false);
    isSound = 0;
  }
}
