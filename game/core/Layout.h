// Layout terms every screen uses: factors from the window size, design points, the far point,
// and pictures placed by them.
// The window is read from the Director at the moment of use.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace zw {
class Node;
class Sprite;
}  // namespace zw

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
/// A picture at design point (x, y) at standard scale (times k), added to `parent` with
/// z-order z; owned by it.
zw::Sprite* addPicture(zw::Node* parent, const std::string& file, float x, float y, int z = 0,
                       float k = 1.0f);
/// The same at a point already in the parent's coordinates (a layer point, the far point).
zw::Sprite* addPictureAt(zw::Node* parent, const std::string& file, zw::Vec2 at, int z = 0,
                         float k = 1.0f);

}  // namespace layout
