#include "game/core/PagedPanel.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameScreen.h"
#include "game/core/Layout.h"

namespace {
// Opacity is an arrow's state: enabled or dimmed. A touch counts for it from 251 up and only
// while it runs nothing, so its own press pulse blocks a second tap.
constexpr uint8_t kArrowOn = 255;
constexpr uint8_t kArrowDimmed = 150;
constexpr uint8_t kArrowCountsFrom = 251;
// Pages wait this far off-screen, in layer points (not scaled).
constexpr float kPageAside = 768;

bool arrowCounts(const zw::Sprite* arrow, zw::Vec2 p) {
  return arrow->boundingBox().containsPoint(p) && arrow->opacity() >= kArrowCountsFrom &&
         arrow->runningActionCount() == 0;
}

void pressPulse(zw::Sprite* arrow) {
  const float h = layout::hf(), v = layout::vf();
  arrow->runAction(
      zw::Sequence(zw::ScaleTo(0.2, 0.9f * h, 0.9f * v), zw::EaseBackOut(zw::ScaleTo(0.1, h, v))));
}
}  // namespace

PagedPanel::PagedPanel(GameScreen& screen, int pageCount)
    : screen_(screen), pageCount_(pageCount) {}

void PagedPanel::buildPagedPanel(const char* bottomPicture, float x, float y, int bottomZ) {
  using layout::addPicture;
  bottomPanel = addPicture(&screen_, bottomPicture, x, y, bottomZ);
  // Each arrow is anchored on its inner edge.
  nextArrow = addPicture(&screen_, "SV_Next.png", 694, 37, 3);
  nextArrow->setAnchorPoint({0.0f, 0.5f});
  prevArrow = addPicture(&screen_, "SV_Pre.png", 72, 37, 3);
  prevArrow->setAnchorPoint({1.0f, 0.5f});
  prevArrow->setOpacity(kArrowDimmed);  // the first page is on show

  for (int p = 0; p < pageCount_; ++p) {
    panelPages[p] = screen_.addChild(zw::Layer::create(), 2);
    panelPages[p]->setPosition(kPageAside, 0);
  }
  panelPages[currentPage]->setPosition(0, 0);
}

int PagedPanel::arrowStepAt(zw::Vec2 p) const {
  if (arrowCounts(nextArrow, p)) return +1;
  if (arrowCounts(prevArrow, p)) return -1;
  return 0;
}

void PagedPanel::turnPage(int step) {
  screen_.Tap_Sound();
  // A little longer than the slide, so no touch lands on a moving page.
  screen_.Touch_Disable();
  GameScreen* s = &screen_;
  screen_.scheduleOnce(
      "Touch_Enable", [s] { s->Touch_Enable(); }, 0.8f);
  currentPage += step;
  if (step > 0) {
    prevArrow->setOpacity(kArrowOn);
    if (currentPage >= pageCount_ - 1) nextArrow->setOpacity(kArrowDimmed);
    pressPulse(nextArrow);
  } else {
    nextArrow->setOpacity(kArrowOn);
    if (currentPage <= 0) prevArrow->setOpacity(kArrowDimmed);
    pressPulse(prevArrow);
  }
}

void PagedPanel::slidePages(int step) {
  panelPages[currentPage - step]->runAction(zw::MoveTo(0.7, {-step * kPageAside, 0}));
  panelPages[currentPage]->runAction(zw::MoveTo(0.7, {0, 0}));
}

void PagedPanel::storePanelTouchPoint() {
  zw::Vec2 onPage = panelPages[currentPage]->convertToNodeSpace(screen_.touchPoint);
  panelTouchPoint = screen_.convertToWorldSpace(onPage);
}

void PagedPanel::setPanelVisible(bool visible) {
  bottomPanel->setVisible(visible);
  nextArrow->setVisible(visible);
  prevArrow->setVisible(visible);
  for (int p = 0; p < pageCount_; ++p) panelPages[p]->setVisible(visible);
}
