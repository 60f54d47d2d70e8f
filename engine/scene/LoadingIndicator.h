// The small in-game sign that a screen is on its way: a ring of dots turning once a second on a
// dark disc, in the middle of the design canvas, over whatever is on stage.
#pragma once

#include "engine/base/Geometry.h"

namespace zw {

class Renderer;

/// Draws the indicator as it stands `seconds` after it appeared, in design units of `design`.
void drawLoadingIndicator(Renderer& renderer, Size design, double seconds);

}  // namespace zw
