// The dress-up's category changes and item picks; every unlocked pick ends with the end check.
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/ItemPick.h"
#include "game/dressup/DressUp_Tables.h"
#include "game/dressup/DressUp_View.h"

void DressUp_View::MainButtonClick(zw::Node* sender, zw::ui::TouchEventType type) {
  if (type != zw::ui::TouchEventType::Ended) return;
  int c = wardrobe::logButtonTap(sender);
  Tap_Sound();
  // A tap on the current category leaves its list's scroll position and its wobble undisturbed.
  if (c == currentCategory) return;

  // Clears every category rather than just the old one, so exactly one list and one wobble remain
  // afterwards.
  for (int k = 0; k < kCategories; ++k) {
    itemLists[k]->setVisible(false);
    categoryButtons[k]->stopAllActions();
    categoryButtons[k]->setRotation(0);
  }
  currentCategory = c;
  itemLists[c]->scrollToBottom(3.0f, true);
  itemLists[c]->setVisible(true);
  startWobble(c);
}

// The tag gives only the thumbnail's index; the category comes from currentCategory, as just that
// list is on show.
void DressUp_View::onButtonClick(zw::Node* sender, zw::ui::TouchEventType type) {
  if (type != zw::ui::TouchEventType::Ended) return;
  int i = wardrobe::logButtonTap(sender);
  Tap_Sound();
  int c = currentCategory;

  // The badge's visibility is the lock state itself; no separate flag is kept.
  if (lockBadges[c][i]->isVisible()) {
    // A locked tap never counts towards the end.
    wardrobe::answerLockedTap(lockBadges[c][i], [this] { Ads_call(); });
    return;
  }
  if (wardrobe::praiseDrawn()) appriciation();
  // Only a 0 becomes 1, so a flag that has moved past 1 is not set back. It must precede Done_View
  // for this pick to count.
  if (categoryUsed[c] == 0) categoryUsed[c] = 1;
  wardrobe::toggleItem(dressup::kCategories[c], categorySprite(c), i, DV_Indication);
  Done_View();
}

void DressUp_View::Ads_call() {
  wardrobe::showVideoAd();
}

void DressUp_View::Done_View() {
  wardrobe::endCheck(categoryUsed, kCategories, DressUpSetting, DV_Indication[0]);
}
