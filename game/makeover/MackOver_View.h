// The makeover: the chosen character's face as a stack of pictures, a five-page panel of nine
// category icons at the bottom and one list of ten thumbnails a category at the right. A tap on
// a thumbnail puts the item on or takes it off; a locked one asks for a video ad first.
#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "game/core/PagedPanel.h"
#include "game/wardrobe/WardrobeScreen.h"

namespace zw {
class Sprite;
}

/// The category panel (currentPage, panelTouchPoint, bottomPanel, the arrows and panelPages) is
/// the PagedPanel's; the item lists, the item tap, Ads_call and Done_View are the
/// WardrobeScreen's.
class MackOver_View : public WardrobeScreen, public PagedPanel {
 public:
  static constexpr int kCategories = 9;
  static constexpr int kPages = 5;

  MackOver_View();
  ~MackOver_View() override;
  /// The built screen, or null when the base layer cannot be initialised.
  static std::unique_ptr<MackOver_View> create();
  /// A scene holding one new makeover as its only child.
  static std::unique_ptr<zw::Scene> createScene();
  bool init() override;
  void onKeyReleased(int keyCode) override;

  // ---- touch (the arrows on began, the category icons on ended; moved keeps touchPoint, as
  // every screen's does) ----
  bool onTouchBegan(zw::Touch* touch) override;
  void onTouchEnded(zw::Touch* touch) override;

  // ---- category paging ----
  void Next_Layer();
  void Previous_Layer();
  void Selected_Layar_Manage();

  // ---- the settings panel's contract ----
  void Hide_Tool() override;
  void Show_Tool() override;

  zw::Sprite* backgroundSprite = nullptr;
  int categoryUsed[kCategories] = {};
  zw::Layer* characterLayer = nullptr;
  zw::Sprite* bodySprite = nullptr;
  zw::Sprite* eyeWhiteLeft = nullptr;
  zw::Sprite* eyeWhiteRight = nullptr;
  zw::Sprite* hairCrownSprite = nullptr;
  zw::Sprite* eyeBallSprite = nullptr;
  zw::Sprite* eyeLashSprite = nullptr;
  zw::Sprite* eyeBrowSprite = nullptr;
  zw::Sprite* lipsSprite = nullptr;
  zw::Sprite* blushSprite = nullptr;
  zw::Sprite* eyeShadowSprite = nullptr;
  zw::Sprite* earringSprite = nullptr;
  zw::Sprite* necklaceSprite = nullptr;
  zw::Sprite* categoryIcons[10] = {};
  zw::Sprite* sidePanel = nullptr;

 protected:
  zw::Sprite* categorySprite(int c) const override;

 private:
  void buildPictures();
  void buildPanel();
  void startJump(int c);
  /// Stops the jump and sets the icon back on its place.
  void stopJump(int c);
};
