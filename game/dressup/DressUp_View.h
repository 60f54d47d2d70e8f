// The dress-up: the chosen character full length with the makeover's face, a list of six
// category buttons on the left and one list of ten thumbnails a category on the right. Every
// unlocked pick runs the end check, which opens the settings panel once all six are used.
#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/app/ActivityScreen.h"

namespace zw {
class Sprite;
}

class DressUp_View : public ActivityScreen {
 public:
  DressUp_View();
  ~DressUp_View() override;
  /// The built screen, or null when the base layer cannot be initialised.
  static std::unique_ptr<DressUp_View> create();
  /// A scene holding one new dress-up as its only child.
  static std::unique_ptr<zw::Scene> createScene();
  bool init() override;
  void onKeyReleased(int keyCode) override;

  bool onTouchBegan(zw::Touch* touch) override;
  void onTouchMoved(zw::Touch* touch) override;
  void onTouchEnded(zw::Touch* touch) override;
  /// The touch callback of every thumbnail.
  virtual void onButtonClick(zw::Node* sender, zw::ui::TouchEventType type);
  /// The touch callback of every category button.
  virtual void MainButtonClick(zw::Node* sender, zw::ui::TouchEventType type);

  void Ads_call();
  void Hide_Tool() override;
  void Show_Tool() override;
  void Done_View();

  zw::Sprite* backgroundSprite = nullptr;
  int currentCategory = 0;
  int categoryUsed[6] = {};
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
  zw::ui::Button* categoryButtons[6] = {};
  zw::Sprite* rightPanel = nullptr;
  zw::Vec2 listPositions[20];
  zw::ui::ListView* itemLists[15] = {};
  zw::ui::Button* itemButtons[15][15] = {};
  zw::Sprite* lockBadges[15][15] = {};

  static constexpr int kCategories = 6;

 private:
  void buildPictures();
  void buildCategoryList();
  void buildItemLists();
  zw::Sprite* categorySprite(int c) const;
  void startWobble(int c);
};
