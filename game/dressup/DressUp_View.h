// The dress-up: the chosen character full length with the makeover's face, a list of six
// category buttons on the left and one list of ten thumbnails a category on the right. Every
// unlocked pick runs the end check, which opens the settings panel once all six are used.
#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/wardrobe/WardrobeScreen.h"

namespace zw {
class Sprite;
}

/// The item lists, the item tap, Ads_call and Done_View are the WardrobeScreen's.
class DressUp_View : public WardrobeScreen {
 public:
  static constexpr int kCategories = 6;

  DressUp_View();
  ~DressUp_View() override;
  /// The built screen, or null when the base layer cannot be initialised.
  static std::unique_ptr<DressUp_View> create();
  /// A scene holding one new dress-up as its only child.
  static std::unique_ptr<zw::Scene> createScene();
  bool init() override;
  void onKeyReleased(int keyCode) override;

  // Touch began and moved keep touchPoint, as every screen's do (GameScreen).
  void onTouchEnded(zw::Touch* touch) override;
  /// The touch callback of every category button.
  virtual void MainButtonClick(zw::Node* sender, zw::ui::TouchEventType type);

  void Hide_Tool() override;
  void Show_Tool() override;

  zw::Sprite* backgroundSprite = nullptr;
  int categoryUsed[kCategories] = {};
  zw::Layer* characterLayer = nullptr;
  zw::Sprite* bodySprite = nullptr;
  zw::Sprite* handSprite = nullptr;
  zw::Sprite* handFrontSprite = nullptr;
  zw::Sprite* eyeWhiteSprite = nullptr;
  zw::Sprite* hairCrownSprite = nullptr;
  zw::Sprite* eyeBallSprite = nullptr;
  zw::Sprite* eyeLashSprite = nullptr;
  zw::Sprite* eyeBrowSprite = nullptr;
  zw::Sprite* lipsSprite = nullptr;
  zw::Sprite* blushSprite = nullptr;
  zw::Sprite* eyeShadowSprite = nullptr;
  zw::Sprite* earringSprite = nullptr;
  zw::Sprite* necklaceSprite = nullptr;
  zw::Sprite* dressSprite = nullptr;
  zw::Sprite* shoesSprite = nullptr;
  zw::Sprite* bagSprite = nullptr;
  zw::Sprite* leftPanel = nullptr;
  zw::ui::ListView* categoryList = nullptr;
  zw::ui::Button* categoryButtons[kCategories] = {};
  zw::Sprite* rightPanel = nullptr;

 protected:
  zw::Sprite* categorySprite(int c) const override;

 private:
  void buildPictures();
  void buildCategoryList();
  void startWobble(int c);
};
