/*
 * Supplies the steps behind a thumbnail tap: reading the item index from the tag, answering a
 * locked item with an ad, and changing what is worn. The category's global holds 0 for nothing
 * worn, otherwise the item index plus one.
 */
#include "game/app/ItemPick.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Services.h"
#include "game/app/Globals.h"
#include "game/app/Layout.h"
#include "game/app/ObjClass.h"
#include "game/overlays/Hand_Indication.h"
#include "game/overlays/setting_panel.h"

namespace wardrobe {

std::string itemPicture(const char* pattern, int item) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, item);
  return buf;
}

int logButtonTap(zw::Node* sender) {
  zw::log("Button clicked ENDED");
  int tag = sender->tag();
  zw::log("ui::Button==%d", tag);
  int rem = tag % 10;
  zw::log("ui::ButtonRem::rem==%d", rem);
  return rem;
}

void answerLockedTap(zw::Sprite* badge, const std::function<void()>& adsCall) {
  // Addloaded stands in for being online and is refreshed by ObjClass::scaleMyView. While it is
  // false the badge stays, so the item remains locked.
  if (!Addloaded) {
    zw::services().messages->show("Please Check Your Internet Connection...😌",
                                  "Internet Connection..");
    return;
  }
  adsCall();
  badge->setVisible(false);
}

void showVideoAd() {
  if (zw::services().ads->hasAd("rewarded"))
    ObjClass::rewardAd();
  else
    ObjClass::admobFullAd();
}

bool praiseDrawn() {
  return (zw::gameRandom().next32() & 3u) == 0;
}

void toggleItem(const WornCategory& cat, zw::Sprite* sprite, int i,
                Hand_Indication* const (&overlays)[2]) {
  // Index 4 is stored as 5, so tapping index 4 again finds 5 and takes the item off.
  if (i + 1 == *cat.global) {
    *cat.global = 0;
    sprite->setTexture(itemPicture(cat.pattern, 0));
    return;
  }
  for (int k = 0; k < cat.burstCount; ++k) {
    zw::Vec2 p = cat.bursts[k];
    if (overlays[k]) overlays[k]->Particle(layout::point(p.x, p.y), 0.1f, false);
  }
  *cat.global = i + 1;
  sprite->setTexture(itemPicture(cat.pattern, i + 1));
}

bool endCheck(int* flags, int n, setting_panel* panel, Hand_Indication* overlay) {
  for (int k = 0; k < n; ++k)
    if (flags[k] != 1) return false;
  if (panel) panel->OpenSetting_Pannal();
  // With the flags at 3 the next check fails, so the end view is not opened again until all are
  // back at 1.
  for (int k = 0; k < n; ++k) flags[k] = 3;
  // The top middle of the canvas as it stands, without the design factors.
  if (overlay) overlay->Particle({384, 1024}, 0.1f, true);
  return true;
}

}  // namespace wardrobe
