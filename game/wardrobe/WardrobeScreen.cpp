#include "game/wardrobe/WardrobeScreen.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Services.h"
#include "game/core/Globals.h"
#include "game/core/Layout.h"
#include "game/core/ObjClass.h"
#include "game/overlays/Hand_Indication.h"
#include "game/overlays/setting_panel.h"

namespace wardrobe {

int logButtonTap(zw::Node* sender) {
  zw::log("Button clicked ENDED");
  int tag = sender->tag();
  zw::log("ui::Button==%d", tag);
  int rem = tag % 10;
  zw::log("ui::ButtonRem::rem==%d", rem);
  return rem;
}

}  // namespace wardrobe

namespace {
// categoryUsed: no item tapped yet, an item tapped, the end view opened.
constexpr int kUnused = 0;
constexpr int kUsed = 1;
constexpr int kEnded = 3;
}  // namespace

WardrobeScreen::WardrobeScreen(const char* className, ScreenSounds sounds,
                               const wardrobe::Setup& setup, std::span<int> categoryUsed)
    : ActivityScreen(className, sounds), wardrobe_(setup), categoryUsed_(categoryUsed) {}

WardrobeScreen::~WardrobeScreen() {
  forgetGlobal(*wardrobe_.panel);
  forgetGlobal(wardrobe_.overlays[0]);
  forgetGlobal(wardrobe_.overlays[1]);
}

void WardrobeScreen::buildOverlays() {
  *wardrobe_.panel = addChild(setting_panel::create(), 100);
  wardrobe_.overlays[0] = addChild(Hand_Indication::create(), 100);
  wardrobe_.overlays[1] = addChild(Hand_Indication::create(), 100);
}

void WardrobeScreen::buildItemLists() {
  auto onClick = [this](zw::Node* sender, zw::ui::TouchEventType type) {
    onButtonClick(sender, type);
  };
  for (int c = 0; c < categoryCount(); ++c) {
    const zw::Vec2 p = wardrobe_.listPositions[c];
    listPositions[c] = layout::point(p.x, p.y);
  }
  for (int c = 0; c < categoryCount(); ++c)
    itemLists[c] = wardrobe::buildItemList(this, c, listPositions[c], wardrobe_.list, onClick,
                                           itemButtons[c], lockBadges[c]);
  showList(currentCategory, true);
}

void WardrobeScreen::showList(int c, bool eased) {
  itemLists[c]->scrollToBottom(3.0f, eased);
  itemLists[c]->setVisible(true);
}

void WardrobeScreen::setListsVisible(bool visible) {
  for (int c = 0; c < categoryCount(); ++c)
    itemLists[c]->setVisible(visible && c == currentCategory);
}

void WardrobeScreen::onButtonClick(zw::Node* sender, zw::ui::TouchEventType type) {
  if (type != zw::ui::TouchEventType::Ended) return;
  const int i = wardrobe::logButtonTap(sender);
  Tap_Sound();
  // The list on show is the only one that can be tapped, so its category is the one.
  const int c = currentCategory;

  if (zw::Sprite* badge = lockBadges[c][i]; badge->isVisible()) {
    // Offline (no banner on show) only the message box. Online the ad, and the badge goes at
    // once, watched or not, so the next tap is an ordinary pick. A locked tap never counts
    // towards the end.
    if (!Addloaded) {
      zw::services().messages->show("Please Check Your Internet Connection...😌",
                                    "Internet Connection..");
      return;
    }
    Ads_call();
    wardrobe::setLocked(itemButtons[c][i], badge, false);
    return;
  }

  // One draw in four, from the two lowest bits.
  if ((zw::gameRandom().next32() & 3u) == 0) appriciation();
  if (categoryUsed_[c] == kUnused) categoryUsed_[c] = kUsed;

  const wardrobe::WornCategory& cat = wardrobe_.categories[c];
  zw::Sprite* sprite = categorySprite(c);
  if (i + 1 == *cat.global) {
    // Taken off: the bare picture, no burst.
    *cat.global = 0;
    sprite->setTexture(pictureName(cat.pattern, 0));
  } else {
    for (int k = 0; k < cat.burstCount; ++k) {
      const zw::Vec2 p = cat.bursts[k];
      if (Hand_Indication* overlay = wardrobe_.overlays[k])
        overlay->Particle(layout::point(p.x, p.y), 0.1f, false);
    }
    *cat.global = i + 1;
    sprite->setTexture(pictureName(cat.pattern, i + 1));
  }
  // Every unlocked pick may have been the last category to be used.
  Done_View();
}

void WardrobeScreen::Ads_call() {
  if (zw::services().ads->hasAd("rewarded"))
    ObjClass::rewardAd();
  else
    ObjClass::admobFullAd();
}

void WardrobeScreen::Done_View() {
  for (int flag : categoryUsed_)
    if (flag != kUsed) return;
  if (setting_panel* panel = *wardrobe_.panel) panel->OpenSetting_Pannal();
  for (int& flag : categoryUsed_) flag = kEnded;
  // The top middle of the canvas as it stands, without the design factors.
  if (Hand_Indication* overlay = wardrobe_.overlays[0]) overlay->Particle({384, 1024}, 0.1f, true);
}
