// How the menu screens leave: the next screen's scene through a 1.0 s fade.
#pragma once

#include <memory>

#include "engine/scene/Layer.h"

/// Replaces the running scene with `next` through a 1.0 s fade; a scene that failed to build
/// (null) leaves the running one in place.
void fadeToScene(std::unique_ptr<zw::Scene> next);
