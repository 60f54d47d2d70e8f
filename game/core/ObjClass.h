// The game's bridge to what lies outside the engine: the ad network (banner, interstitial,
// rewarded video), the host activity (exit prompt, sharing the screenshot) and the store page.
// All operations are static; an instance only receives the ad network's callbacks.
#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/services/Services.h"

class ObjClass : public zw::Layer, public zw::AdListener {
 public:
  /// The banner fit: 1 - banner pixel height / heightY while "home" is available and shown,
  /// else exactly 1.0. Refreshes isAdShowing and Addloaded.
  static float scaleMyView();
  /// Installs a new instance as the ad network's one listener, replacing the one before.
  static void scaleAfterAd();
  static void showAd();
  static void admobFullAd();
  static void rewardAd();
  static void exitGame();
  static void ShareMyImage();
  static void MoreApp();

  void adViewDidReceiveAd(const std::string& name) override;

  /// Result of the last availability query for "home".
  static bool isAdShowing;
  /// The store's developer page of the game's maker (a build setting).
  static const char* moreAppsUrl();
  /// The listener installed last (tests).
  static ObjClass* installedListener();
};
