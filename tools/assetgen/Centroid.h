// Where a picture's paint sits: the alpha-weighted centre the generator lines lopsided pictures
// up by, and the asset tests check them against.
#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace zw::assets {

/// Alpha-weighted centre of a picture in design points (y up), given the design point its
/// sprite's centre stands at. False for a fully transparent picture.
inline bool designCentroid(const Image& img, Vec2 spriteCentre, Vec2& out) {
  double sum = 0, sx = 0, sy = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const double a = img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
      sum += a;
      sx += a * (x + 0.5);
      sy += a * (y + 0.5);
    }
  if (sum <= 0) return false;
  out = {static_cast<float>(spriteCentre.x - img.width / 2.0 + sx / sum),
         static_cast<float>(spriteCentre.y + img.height / 2.0 - sy / sum)};
  return true;
}

}  // namespace zw::assets
