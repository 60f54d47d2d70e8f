// The settings panel each activity places in its top-left corner: a settings button that slides
// out share, level and sound buttons. It saves and shares a screenshot through the activity
// contract of the activity that holds it, and handles the back key inside an activity.
#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace zw::ui {
class Menu;
class MenuItemImage;
}  // namespace zw::ui

class ActivityScreen;

class setting_panel : public zw::Layer {
 public:
  setting_panel();
  static std::unique_ptr<setting_panel> create();
  bool init() override;
  void onKeyReleased(int keyCode) override;

  void settingAction();
  void levelAction();
  void soundAction();
  void shareAction();
  void SettingON();
  void SettingOFF();
  /// The end-of-activity view: opens the panel and makes the level button pulse for ever.
  void OpenSetting_Pannal();
  void ShareDelay();
  void replace_level();
  void enable_setting(float dt);
  void disble_setting(float dt);
  void enableAllButton();
  void disbleAllButton();
  void KeyBackON();

  zw::Vec2 slotPositions[5];
  zw::ui::MenuItemImage* settingItem = nullptr;
  zw::ui::Menu* settingMenu = nullptr;
  zw::ui::Menu* levelMenu = nullptr;
  zw::ui::MenuItemImage* levelItem = nullptr;
  zw::ui::Menu* soundMenu = nullptr;
  zw::ui::MenuItemImage* soundItem = nullptr;
  zw::ui::Menu* shareMenu = nullptr;
  zw::ui::MenuItemImage* shareItem = nullptr;
  bool isOpen = false;

 private:
  /// The opening steps shared by SettingON and OpenSetting_Pannal; buttons back on after
  /// `enableDelay` seconds.
  void openPanel(float enableDelay);
  /// The activity holding the panel when isWhichLevel names one, else null.
  ActivityScreen* holdingActivity();
  /// Whether the last screenshot reached the disk; ShareDelay shares only a saved picture.
  bool screenshotSaved_ = false;
};
