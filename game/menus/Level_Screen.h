// The activity selection: the activities' icons (game/menus/Activities) paged by arrows; a tap on
// the one on show chooses it (isWhichLevel) and opens that activity. It asks for the interstitial
// on its first frame and leaves the item choices as they are.
#pragma once

#include <memory>

#include "game/menus/PagingPicker.h"

class Level_Screen : public PagingPicker {
 public:
  Level_Screen();
  static std::unique_ptr<Level_Screen> create();
  static std::unique_ptr<zw::Scene> createScene();
  bool init() override;

  /// To the character selection, through the fade.
  void ReplaceHome() override;
  /// To the activity isWhichLevel names (1 the spa, 2 the makeover, 3 the dress-up); other
  /// values change nothing.
  void ReplaceScene() override;
  /// Asks for the interstitial.
  void FullAds();

  Pages iconSprites;  ///< the activities' icons, indexed by activity number from 1
  zw::Sprite* characterButton = nullptr;

 protected:
  Pages& pageSprites() override { return iconSprites; }
  zw::Sprite*& backButton() override { return characterButton; }
};
