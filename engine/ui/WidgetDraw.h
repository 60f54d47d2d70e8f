// Drawing helper shared by the widgets: a picture centred in the widget's box.
#pragma once

#include "engine/scene/Sprite.h"

namespace zw::ui {

/// Draws `pic` (a sprite outside the tree) centred in a box of `box` size, at `opacity`.
inline void drawCentred(Renderer& r, const AffineTransform& world, Sprite& pic, Size box,
                        uint8_t opacity) {
  if (!pic.texture()) return;
  Size s = pic.contentSize();
  AffineTransform offset{1, 0, 0, 1, (box.width - s.width) / 2, (box.height - s.height) / 2};
  pic.setOpacity(opacity);
  pic.draw(r, world * offset);
}

}  // namespace zw::ui
