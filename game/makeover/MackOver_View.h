// The makeover: the chosen character's face as a stack of pictures, a five-page panel of nine
// category icons at the bottom and one list of ten thumbnails a category at the right. A tap on
// a thumbnail puts the item on or takes it off; a locked one asks for a video ad first.
#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/app/ActivityScreen.h"

namespace zw {
class Sprite;
}

class MackOver_View : public ActivityScreen {
 public:
  MackOver_View();
  ~MackOver_View() override;
  /// The built screen, or null when the base layer cannot be initialised.
  static std::unique_ptr<MackOver_View> create();
  /// A scene holding one new makeover as its only child.
  static std::unique_ptr<zw::Scene> createScene();
  bool init() override;
  void onKeyReleased(int keyCode) override;

  // ---- touch (the arrows on began, the category icons on ended) ----
  bool onTouchBegan(zw::Touch* touch) override;
  void onTouchMoved(zw::Touch* touch) override;
  void onTouchEnded(zw::Touch* touch) override;
  /// The touch callback of every thumbnail.
  virtual void onButtonClick(zw::Node* sender, zw::ui::TouchEventType type);

  // ---- category paging and items ----
  void Next_Layer();
  void Previous_Layer();
  void Selected_Layar_Manage();
  void Ads_call();

  // ---- the settings panel's contract, and the end check ----
  void Hide_Tool() override;
  void Show_Tool() override;
  void Done_View();

  zw::Sprite* backgroundSprite = nullptr;
  zw::Vec2 panelTouchPoint;
  int currentPage = 0;
  int currentCategory = 0;
  int categoryUsed[9] = {};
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
  zw::Sprite* bottomPanel = nullptr;
  zw::Sprite* nextArrow = nullptr;
  zw::Sprite* prevArrow = nullptr;
  zw::Layer* panelPages[20] = {};
  zw::Sprite* categoryIcons[10] = {};
  zw::Vec2 listPositions[20];
  zw::Sprite* sidePanel = nullptr;
  zw::ui::ListView* itemLists[15] = {};
  zw::ui::Button* itemButtons[15][15] = {};
  zw::Sprite* lockBadges[15][15] = {};

  static constexpr int kCategories = 9;
  static constexpr int kPages = 5;

 private:
  void buildPictures();
  void buildPanel();
  void buildItemLists();
  /// The sprite a category's item replaces.
  zw::Sprite* categorySprite(int c) const;
  /// An arrow takes a touch only at full opacity and while it runs nothing (its pulse).
  static bool arrowCounts(const zw::Sprite* arrow);
  void pressArrow(zw::Sprite* arrow);
  void startJump(int c);
  /// Stops the jump and sets the icon back on its place.
  void stopJump(int c);
};
