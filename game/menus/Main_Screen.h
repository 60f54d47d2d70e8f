// Placeholder until the title screen lands (its real header replaces this one).
#pragma once

#include <memory>

#include "engine/scene/Layer.h"

class Main_Screen {
 public:
  static std::unique_ptr<zw::Scene> createScene();
};
