// Small pieces the settings panel's files share: its buttons, its animations and the volumes.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace zw {
class Node;
namespace ui {
class Menu;
class MenuItemImage;
}  // namespace ui
}  // namespace zw

namespace panel_parts {

/// An image item scaled by the layout factors, alone in a menu at `place`, added to `panel` with
/// `z`. The item is returned through `item`; the menu is the result. Both belong to the panel.
zw::ui::Menu* addButton(zw::Node& panel, const char* normal, const char* pressed,
                        std::function<void()> callback, zw::Vec2 place, int z,
                        zw::ui::MenuItemImage*& item);

/// Down to k times the layout factors in 0.1 s and back in 0.1 s (k 0.9: a tap, 1.1: a pop).
zw::ActionPtr pulse(float k);

/// Sound on: effects 1.0, music 0.5. Off: both 0 (the music keeps playing, silent).
void applySound(bool on);

}  // namespace panel_parts
