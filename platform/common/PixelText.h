// The few words the simulated ads print ("Ad", "Watch to unlock"), in a built-in 5 x 7 pixel
// font, so the overlay needs no asset and no font library. Only the letters those words use
// have glyphs.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace zw {

/// True when every character of `text` has a glyph (a space is a gap).
bool hasPixelGlyphs(std::string_view text);
/// Width and height of `text` drawn with square pixels of `pixel` units.
Size pixelTextSize(std::string_view text, float pixel);
/// Appends the quads of `text` with its lower-left corner at `at` (colour premultiplied);
/// characters without a glyph are left out.
void addPixelText(std::vector<Quad>& out, std::string_view text, Vec2 at, float pixel, Color4B c);

}  // namespace zw
