#include "game/overlays/setting_panel.h"

#include "game/app/GameScreen.h"

// Placeholder bodies until the panel is built.
std::unique_ptr<setting_panel> setting_panel::create() { return makeScreen<setting_panel>(); }
bool setting_panel::init() { return zw::Layer::init(); }
void setting_panel::onKeyReleased(int) {}
void setting_panel::settingAction() {}
void setting_panel::levelAction() {}
void setting_panel::soundAction() {}
void setting_panel::shareAction() {}
void setting_panel::SettingON() {}
void setting_panel::SettingOFF() {}
void setting_panel::OpenSetting_Pannal() {}
void setting_panel::ShareDelay() {}
void setting_panel::replace_level() {}
void setting_panel::enable_setting(float) {}
void setting_panel::disble_setting(float) {}
void setting_panel::enableAllButton() {}
void setting_panel::disbleAllButton() {}
void setting_panel::KeyBackON() {}
