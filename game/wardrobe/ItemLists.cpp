/*
 * Builds one category's scrolling column of ten thumbnails and keeps each thumbnail's dimming in
 * step with its lock badge. buildItemList creates the list hidden, fills the caller's button and
 * badge arrays, and only then calls layoutColumn, which reads the buttons' sizes to place them.
 * The arrays hold plain pointers, while the nodes are owned through the list.
 */
#include "game/wardrobe/ItemLists.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/core/Layout.h"

namespace wardrobe {
namespace {
// File names count from 1, so c = 0, i = 9 formats 1 and 10. A result over 63 characters is cut
// short.
std::string thumbName(const char* pattern, int c, int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, c + 1, i + 1);
  return buf;
}
}  // namespace

void styleList(zw::ui::ListView* list) {
  list->setScale(layout::mf());
  list->setBounceEnabled(true);
  list->setTouchEnabled(true);
  list->setScrollBarOpacity(0);
}

zw::ui::ListView* buildItemList(zw::Node* parent, int c, zw::Vec2 position,
                                const ItemListStyle& style, const ButtonCallback& onClick,
                                zw::ui::Button* (&buttons)[15], zw::Sprite* (&badges)[15]) {
  zw::ui::ListView* list = parent->addChild(zw::ui::ListView::create(), 0);
  styleList(list);
  list->setVisible(false);
  list->setPosition(position);

  for (int i = 0; i < 10; ++i) {
    auto button = zw::ui::Button::create(thumbName(style.thumbPattern, c, i), "", "");
    button->setEnabled(true);
    // The tap handler gets the item back as tag % 10: category 3, item 7 has tag 37 and yields 7.
    button->setTag(c * 10 + i);
    button->addTouchEventListener(onClick);
    zw::ui::Button* thumb = list->addItem(std::move(button));
    buttons[i] = thumb;

    zw::Size size = thumb->contentSize();
    zw::Sprite* badge = thumb->addChild(zw::Sprite::create("Img_lock.png"));
    badge->setPosition(size.width / 2, size.height / 2);
    badges[i] = badge;
    setLocked(thumb, badge, style.isLocked(c, i));
  }

  layoutColumn(list, buttons, 10, style.listHeight, c);
  return list;
}

// The badge's visibility is also the lock state: WardrobeScreen::onButtonClick reads it to tell a
// locked tap from a pick.
void setLocked(zw::ui::Button* thumb, zw::Sprite* badge, bool locked) {
  // The item still shows, dimmed, so a child sees what the video would unlock. The badge's own
  // opacity is its own: a node's opacity does not reach its children.
  badge->setVisible(locked);
  thumb->setOpacity(locked ? kLockedOpacity : 255);
}

void layoutColumn(zw::ui::ListView* list, zw::ui::Button* const* buttons, int n, float height,
                  int logCategory) {
  // Button 0 sets the width and the inner height for the whole column, so n must be at least 1.
  zw::Size first = buttons[0]->contentSize();
  list->setContentSize({first.width + 100, height});
  list->setInnerContainerSize({first.width, n * first.height});

  // Integer steps, as the thumbnails were always placed: each one touches the next.
  int y = static_cast<int>(list->innerContainerSize().height - first.height / 2);
  for (int i = 0; i < n; ++i) {
    if (logCategory >= 0) zw::log("Position==%d==%d==%d", logCategory, i, y);
    zw::Size size = buttons[i]->contentSize();
    buttons[i]->setPosition(size.width / 2, layout::vf() * y);
    // Fractions are dropped at each step: ten thumbnails 101 high start at 1010 - 50.5, cut to
    // 959, then 858, 757.
    y = static_cast<int>(y - size.height);
  }
}

}  // namespace wardrobe
