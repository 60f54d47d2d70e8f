// The makeover's touches: the arrows page the category panel on touch began, the icons of the
// page on show change the category on touch ended.
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/app/Layout.h"
#include "game/makeover/MackOver_Tables.h"
#include "game/makeover/MackOver_View.h"

namespace {
constexpr uint8_t kArrowOn = 255;
constexpr uint8_t kArrowDimmed = 150;
constexpr uint8_t kIconLive = 255;
constexpr uint8_t kIconIdle = 250;
}  // namespace

bool MackOver_View::arrowCounts(const zw::Sprite* arrow) {
  return arrow->opacity() >= 251 && arrow->runningActionCount() == 0;
}

void MackOver_View::pressArrow(zw::Sprite* arrow) {
  float h = layout::hf(), v = layout::vf();
  arrow->runAction(
      zw::Sequence(zw::ScaleTo(0.2, 0.9f * h, 0.9f * v), zw::EaseBackOut(zw::ScaleTo(0.1, h, v))));
}

bool MackOver_View::onTouchBegan(zw::Touch* touch) {
  storeTouchPoint(touch);
  if (nextArrow->boundingBox().containsPoint(touchPoint) && arrowCounts(nextArrow)) {
    Tap_Sound();
    // Covers the 0.7 s slide, so a page is never half-way when the next tap lands.
    Touch_Disable();
    scheduleOnce(
        "Touch_Enable", [this] { Touch_Enable(); }, 0.8f);
    currentPage += 1;
    prevArrow->setOpacity(kArrowOn);
    if (currentPage > 3) nextArrow->setOpacity(kArrowDimmed);
    pressArrow(nextArrow);
    Next_Layer();
  } else if (prevArrow->boundingBox().containsPoint(touchPoint) && arrowCounts(prevArrow)) {
    Tap_Sound();
    Touch_Disable();
    scheduleOnce(
        "Touch_Enable", [this] { Touch_Enable(); }, 0.8f);
    currentPage -= 1;
    nextArrow->setOpacity(kArrowOn);
    if (currentPage < 1) prevArrow->setOpacity(kArrowDimmed);
    pressArrow(prevArrow);
    Previous_Layer();
  }
  return true;
}

void MackOver_View::onTouchMoved(zw::Touch* touch) {
  storeTouchPoint(touch);
}

void MackOver_View::onTouchEnded(zw::Touch* touch) {
  storeTouchPoint(touch);
  zw::Layer* page = panelPages[currentPage];
  panelTouchPoint = convertToWorldSpace(page->convertToNodeSpace(touchPoint));

  for (int c = 0; c < kCategories; ++c) {
    if (c == currentCategory) continue;
    zw::Sprite* icon = categoryIcons[c];
    if (!icon->boundingBox().containsPoint(panelTouchPoint) || icon->opacity() != kIconLive)
      continue;
    Tap_Sound();
    stopJump(currentCategory);
    itemLists[currentCategory]->setVisible(false);
    currentCategory = c;
    startJump(c);
    itemLists[c]->scrollToBottom(3.0f, false);
    itemLists[c]->setVisible(true);
    break;  // one tap changes the category once
  }
}

void MackOver_View::stopJump(int c) {
  categoryIcons[c]->stopAllActions();
  // A jump stopped in mid-air would leave the icon raised, and the next jump starts from there.
  const zw::Vec2 p = makeover::kIcons[c].position;
  categoryIcons[c]->setPosition(layout::point(p.x, p.y));
}

void MackOver_View::Next_Layer() {
  if (currentPage < kPages) {
    panelPages[currentPage - 1]->runAction(zw::MoveTo(0.7, {-768, 0}));
    panelPages[currentPage]->runAction(zw::MoveTo(0.7, {0, 0}));
  }
  Selected_Layar_Manage();
}

void MackOver_View::Previous_Layer() {
  if (currentPage >= 0) {
    panelPages[currentPage + 1]->runAction(zw::MoveTo(0.7, {768, 0}));
    panelPages[currentPage]->runAction(zw::MoveTo(0.7, {0, 0}));
  }
  Selected_Layar_Manage();
}

void MackOver_View::Selected_Layar_Manage() {
  for (int c = 0; c < kCategories; ++c) categoryIcons[c]->setOpacity(kIconIdle);
  for (int c = 0; c < kCategories; ++c)
    if (makeover::kIcons[c].page == currentPage) categoryIcons[c]->setOpacity(kIconLive);
}
