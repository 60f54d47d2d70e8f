// How the menu screens leave: the next screen's scene through a 1.0 s fade.
#pragma once

#include <memory>

#include "engine/scene/Layer.h"

/// Replaces the running scene with the one `make` builds, through a 1.0 s fade, once the assets
/// of the screen named `screen` are in (at once where the whole pack is there); a scene that
/// failed to build (null) leaves the running one in place.
void fadeToScene(const char* screen, std::unique_ptr<zw::Scene> (*make)());
