// What a tap on a thumbnail does in the makeover and the dress-up: the log lines, the lock and its
// video ad, the one-in-four praise, putting an item on or taking it off, and the end check.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace zw {
class Node;
class Sprite;
}  // namespace zw

class Hand_Indication;
class setting_panel;

namespace wardrobe {

/// One category of worn items: its choice global, its picture pattern and the design points of
/// the bursts when an item is put on (one or two).
struct WornCategory {
  int* global;
  const char* pattern;
  zw::Vec2 bursts[2];
  int burstCount;
};

/// The pattern formatted with an item number (0 is the bare default picture).
std::string itemPicture(const char* pattern, int item);

/// Writes "Button clicked ENDED", "ui::Button==tag" and "ui::ButtonRem::rem==tag%10"; returns
/// tag % 10.
int logButtonTap(zw::Node* sender);

/// A tap on a locked thumbnail: offline (no banner on show) only the message box; online the
/// video ad through `adsCall` and the badge gone, so the next tap is an ordinary pick.
void answerLockedTap(zw::Sprite* badge, const std::function<void()>& adsCall);

/// The rewarded video when one is ready, else the interstitial.
void showVideoAd();

/// One draw from the game's 32-bit source: true when its two lowest bits are both 0.
bool praiseDrawn();

/// Takes item i off when it is the one worn (global 0, bare picture, no burst), else puts it on
/// (bursts on the two overlays, global i + 1, its picture).
void toggleItem(const WornCategory& cat, zw::Sprite* sprite, int i,
                Hand_Indication* const (&overlays)[2]);

/// The end check: when all n flags are 1, opens the panel's end view, sets the flags to 3 and
/// bursts the phase-complete confetti at the top middle of the canvas. True when it passed.
bool endCheck(int* flags, int n, setting_panel* panel, Hand_Indication* overlay);

}  // namespace wardrobe
