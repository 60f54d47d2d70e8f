// Placeholder until the activity is built: an empty screen with the activity contract.
#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "game/app/ActivityScreen.h"

class DressUp_View : public ActivityScreen {
 public:
  DressUp_View();
  static std::unique_ptr<DressUp_View> create();
  static std::unique_ptr<zw::Scene> createScene();
  bool init() override;
  void Hide_Tool() override {}
  void Show_Tool() override {}
};
