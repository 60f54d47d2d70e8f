// Building blocks of the makeover and the dress-up: one vertical scrolling list of ten thumbnail
// buttons a category, each carrying its lock badge, stacked in one column from the top.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace zw {
class Node;
class Sprite;
}  // namespace zw

namespace wardrobe {

/// What differs between the makeover's lists and the dress-up's.
struct ItemListStyle {
  const char* thumbPattern;        ///< thumbnail file, formatted with c + 1 and i + 1
  float listHeight;                ///< the list's own height (design units before its scale)
  bool (*isLocked)(int c, int i);  ///< whether item i of category c starts locked
};

using ButtonCallback = std::function<void(zw::Node*, zw::ui::TouchEventType)>;

/// Builds the hidden list of category c at `position` (layer points) as a child of `parent`
/// (z-order 0): ten thumbnails tagged c * 10 + i calling `onClick`, each with its lock badge
/// centred on it and shown when locked. Fills buttons[0..9] and badges[0..9]; returns the list,
/// owned by `parent`.
zw::ui::ListView* buildItemList(zw::Node* parent, int c, zw::Vec2 position,
                                const ItemListStyle& style, const ButtonCallback& onClick,
                                zw::ui::Button* (&buttons)[15], zw::Sprite* (&badges)[15]);

/// How much of a locked thumbnail shows under its lock badge.
constexpr uint8_t kLockedOpacity = 120;

/// Locks or unlocks a thumbnail: its badge shown or hidden, the thumbnail dimmed or whole.
void setLocked(zw::ui::Button* thumb, zw::Sprite* badge, bool locked);

/// Sizes `list` to (w0 + 100, height) with an inner area of (w0, n * h0), w0 and h0 the size of
/// button 0, and stacks buttons[0..n-1] in one column from the top, each touching the next.
/// With logCategory >= 0 every place is logged as "Position==c==i==y".
void layoutColumn(zw::ui::ListView* list, zw::ui::Button* const* buttons, int n, float height,
                  int logCategory);

/// The list's standard look: mean-factor scale, bounce and touch on, no visible scroll bar.
void styleList(zw::ui::ListView* list);

}  // namespace wardrobe
