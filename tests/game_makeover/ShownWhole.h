// Whether a list's pictures show whole: at both ends of its scroll, every drawn pixel of every
// button in the list's window lies on the screen, with panel (its own picture, opaque) around
// it on all sides. Pixels above or below the window are scrolled away, not cut.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace wardrobe_test {

/// Picture files as the pack holds them, read once per test program.
inline const zw::Image& packPicture(const std::string& file) {
  static std::map<std::string, zw::Image> cache;
  auto it = cache.find(file);
  if (it == cache.end()) {
    zw::Image img;
    EXPECT_TRUE(zw::loadPng(std::string(ZW_ASSET_DIR) + "/" + file, img)) << file;
    it = cache.emplace(file, std::move(img)).first;
  }
  return it->second;
}

/// Alpha of a sprite's picture under a world point; 0 outside it.
inline int alphaUnder(const zw::Sprite* s, const zw::Image& img, zw::Vec2 world) {
  const zw::Vec2 p = s->worldToNodeTransform().apply(world);
  const int x = static_cast<int>(std::floor(p.x)), y = img.height - 1 - static_cast<int>(p.y);
  if (p.x < 0 || p.y < 0 || x >= img.width || y < 0) return 0;
  return img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
}

/// Checks `buttons[0..n-1]` of `list` at its top and bottom ends against `panel`; `margin` is
/// how much panel must show beside every drawn pixel. Leaves the list at its top end.
inline void expectShownWhole(const std::string& what, zw::ui::ListView* list,
                             zw::ui::Button* const* buttons, int n, const zw::Sprite* panel,
                             float margin = 8) {
  const zw::Image& panelPicture = packPicture(panel->textureName());
  const zw::Vec2 windowLow = list->convertToWorldSpace({0, 0});
  const zw::Vec2 windowHigh =
      list->convertToWorldSpace({list->contentSize().width, list->contentSize().height});
  for (bool top : {false, true}) {
    top ? list->jumpToTop() : list->jumpToBottom();
    const std::string where = what + (top ? " at its top end" : " at its bottom end");
    int shown = 0;
    for (int i = 0; i < n; ++i) {
      const zw::Image& img = packPicture(buttons[i]->normalImage());
      ASSERT_EQ(buttons[i]->contentSize(), zw::Size(img.width, img.height)) << where;
      int faults = 0;
      zw::Vec2 first;
      for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
          if (img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] < 32) continue;
          const zw::Vec2 p = buttons[i]->convertToWorldSpace(
              {static_cast<float>(x) + 0.5f, static_cast<float>(img.height - y) - 0.5f});
          if (p.y < windowLow.y || p.y >= windowHigh.y) continue;  // scrolled out of the window
          ++shown;
          bool whole = p.x >= 0 && p.x < 768 && p.y >= 0 && p.y < 1024 && p.x < windowHigh.x;
          for (zw::Vec2 d : {zw::Vec2(0, 0), zw::Vec2(margin, 0), zw::Vec2(-margin, 0),
                             zw::Vec2(0, margin), zw::Vec2(0, -margin)})
            whole = whole && alphaUnder(panel, panelPicture, p + d) == 255;
          if (!whole && faults++ == 0) first = p;
        }
      EXPECT_EQ(faults, 0) << where << ": item " << i + 1 << " (" << buttons[i]->normalImage()
                           << ") is cut or off its panel, first at (" << first.x << ", " << first.y
                           << ")";
    }
    EXPECT_GT(shown, 0) << where << " shows nothing";
  }
  list->jumpToTop();
}

}  // namespace wardrobe_test
