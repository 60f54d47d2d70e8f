// Placeholder until the activity is built: an empty screen with the activity contract.
#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "game/app/ActivityScreen.h"

class MackOver_View : public ActivityScreen {
 public:
  MackOver_View();
  static std::unique_ptr<MackOver_View> create();
  static std::unique_ptr<zw::Scene> createScene();
  bool init() override;
  void Hide_Tool() override {}
  void Show_Tool() override {}
};
