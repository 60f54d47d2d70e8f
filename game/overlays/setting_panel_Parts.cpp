/*
 * Backs the settings panel's buttons and sound switch: addButton wires a callback into a one-item
 * menu, pulse builds the animation to run on such an item, and applySound sets both volumes in one
 * call.
 */
#include "game/overlays/setting_panel_Parts.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "game/core/Layout.h"

namespace panel_parts {

zw::ui::Menu* addButton(zw::Node& panel, const char* normal, const char* pressed,
                        std::function<void()> callback, zw::Vec2 place, int z,
                        zw::ui::MenuItemImage*& item) {
  auto image = zw::ui::MenuItemImage::create(normal, pressed,
                                             [cb = std::move(callback)](zw::Node*) { cb(); });
  layout::standardScale(image.get());
  auto menu = zw::ui::Menu::create();
  // The move empties `image`, so the caller's pointer has to come from addItem.
  item = menu->addItem(std::move(image));
  menu->setPosition(place);
  return panel.addChild(std::move(menu), z);
}

zw::ActionPtr pulse(float k) {
  // Both targets are absolute, so repeated pulses do not add up.
  return zw::Sequence(zw::ScaleTo(0.1, layout::hf() * k, layout::vf() * k),
                      zw::ScaleTo(0.1, layout::hf(), layout::vf()));
}

void applySound(bool on) {
  zw::AudioEngine& audio = zw::AudioEngine::instance();
  audio.setEffectsVolume(on ? 1.0f : 0.0f);
  audio.setBackgroundMusicVolume(on ? 0.5f : 0.0f);
}

}  // namespace panel_parts
