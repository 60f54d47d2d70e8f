// The makeover's touches: the arrows page the category panel on touch began, the icons of the
// page on show change the category on touch ended.
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/core/Layout.h"
#include "game/makeover/MackOver_Tables.h"
#include "game/makeover/MackOver_View.h"

namespace {
// Only the icons of the page on show are live; a touch counts for an icon only when it is.
constexpr uint8_t kIconLive = 255;
constexpr uint8_t kIconIdle = 250;
}  // namespace

bool MackOver_View::onTouchBegan(zw::Touch* touch) {
  storeTouchPoint(touch);
  if (int step = arrowStepAt(touchPoint)) {
    turnPage(step);
    if (step > 0)
      Next_Layer();
    else
      Previous_Layer();
  }
  return true;
}

void MackOver_View::onTouchEnded(zw::Touch* touch) {
  storeTouchPoint(touch);
  storePanelTouchPoint();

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
    showList(c, false);
    break;  // one tap changes the category once
  }
}

void MackOver_View::startJump(int c) {
  categoryIcons[c]->runAction(zw::RepeatForever(zw::JumpBy(1.0, {0, 0}, 10, 2)));
}

void MackOver_View::stopJump(int c) {
  categoryIcons[c]->stopAllActions();
  // A jump stopped in mid-air would leave the icon raised, and the next jump starts from there.
  const zw::Vec2 p = makeover::kIcons[c].position;
  categoryIcons[c]->setPosition(layout::point(p.x, p.y));
}

// The arrows keep the page in range, so these guards never stop a slide.
void MackOver_View::Next_Layer() {
  if (currentPage < kPages) slidePages(+1);
  Selected_Layar_Manage();
}

void MackOver_View::Previous_Layer() {
  if (currentPage >= 0) slidePages(-1);
  Selected_Layar_Manage();
}

void MackOver_View::Selected_Layar_Manage() {
  for (int c = 0; c < kCategories; ++c) categoryIcons[c]->setOpacity(kIconIdle);
  for (int c = 0; c < kCategories; ++c)
    if (makeover::kIcons[c].page == currentPage) categoryIcons[c]->setOpacity(kIconLive);
}
