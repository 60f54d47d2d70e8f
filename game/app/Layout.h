// Layout terms every screen uses: factors from the window size, design points, the far point.
// The window is read from the Director at the moment of use.
#pragma once

#include "engine/base/Geometry.h"

namespace zw {
class Node;
}

namespace layout {

/// Window width / 768 when narrower than tall, else / 1024.
float hf();
/// Window height / 768 when wider than tall, else / 1024.
float vf();
/// (hf + vf) / 2.
float mf();
/// The layer point a design point stands for.
zw::Vec2 point(float x, float y);
/// Where nodes are parked out of sight.
zw::Vec2 farPoint();
/// The window centre.
zw::Vec2 centre();
/// X scale hf * k, Y scale vf * k.
void standardScale(zw::Node* n, float k = 1.0f);

}  // namespace layout
