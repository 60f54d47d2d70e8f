// The makeover's item picks: locks and their video ad, praise, putting items on and taking them
// off, and the end check once every category has been used.
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/ItemPick.h"
#include "game/makeover/MackOver_Tables.h"
#include "game/makeover/MackOver_View.h"

void MackOver_View::onButtonClick(zw::Node* sender, zw::ui::TouchEventType type) {
  if (type != zw::ui::TouchEventType::Ended) return;
  int i = wardrobe::logButtonTap(sender);
  Tap_Sound();
  // The list on show is the only one that can be tapped, so its category is the one.
  int c = currentCategory;

  if (lockBadges[c][i]->isVisible()) {
    wardrobe::answerLockedTap(lockBadges[c][i], [this] { Ads_call(); });
    return;
  }
  if (wardrobe::praiseDrawn()) appriciation();
  if (categoryUsed[c] == 0) categoryUsed[c] = 1;
  wardrobe::toggleItem(makeover::kCategories[c], categorySprite(c), i, MV_Indication);
  // Every unlocked pick may have been the last category to be used.
  Done_View();
}

void MackOver_View::Ads_call() {
  wardrobe::showVideoAd();
}

void MackOver_View::Done_View() {
  wardrobe::endCheck(categoryUsed, kCategories, MackUpSetting, MV_Indication[0]);
}
