// The paged panel of the spa's tools and the makeover's categories: a picture behind, pages that
// wait off-screen at either side and slide in from the side the player moves towards, and a next
// and a previous arrow that dim at the ends. A screen derives from it beside its screen base; the
// members keep the names both screens document.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace zw {
class Layer;
class Sprite;
}  // namespace zw

class GameScreen;

class PagedPanel {
 public:
  std::int32_t currentPage = 0;
  /// The touch point mapped through the page on show, for the hit tests of its icons.
  zw::Vec2 panelTouchPoint;
  zw::Sprite* bottomPanel = nullptr;
  zw::Sprite* nextArrow = nullptr;
  zw::Sprite* prevArrow = nullptr;
  zw::Layer* panelPages[20] = {};

 protected:
  /// `screen` is the screen deriving from this panel; it outlives it.
  PagedPanel(GameScreen& screen, int pageCount);
  ~PagedPanel() = default;

  /// The panel picture (standard scale, at design point (x, y), z-order `bottomZ`), the two arrows
  /// (z-order 3; the previous one dimmed) and the empty pages (z-order 2), page currentPage on
  /// show and the others waiting off-screen to the right. All are children of the screen.
  void buildPagedPanel(const char* bottomPicture, float x, float y, int bottomZ);
  /// +1 when a touch at `p` (the screen's coordinates) counts for nextArrow, -1 for prevArrow,
  /// 0 when it counts for neither.
  int arrowStepAt(zw::Vec2 p) const;
  /// After the arrow for `step` was touched: the tap sound, input off for 0.8 s, currentPage
  /// moved by `step`, the arrows' opacities for the new page and the arrow's press pulse.
  void turnPage(int step);
  /// Page currentPage - step slides out to the side it leaves by and page currentPage in to
  /// (0, 0), 0.7 s each.
  void slidePages(int step);
  /// panelTouchPoint from the screen's touchPoint, through the page on show.
  void storePanelTouchPoint();
  /// Shows or hides the panel picture, the arrows and every page.
  void setPanelVisible(bool visible);

 private:
  GameScreen& screen_;
  int pageCount_;
};
