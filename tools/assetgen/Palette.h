// Pictures in at most 256 colours where that looks the same: a palette PNG of a drawing with
// gradients and smooth edges is often less than half the size of the exact one. A palette
// cannot hold every level of a gradient or of an antialiased edge, so "the same" is measured as
// the screen shows a picture (premultiplied by its alpha) and bounded: a fraction of a level on
// average, a few levels at the 99th percentile; fully transparent pixels stay exactly so (the
// texture cache trims them).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace zw::assets {

/// Per pixel, the largest difference of the premultiplied channels and alpha of two pictures of one
/// size.
struct Likeness {
  double mean = 0;  ///< over every pixel, in levels of 255
  int p99 = 0;      ///< 99 % of the pixels differ by at most this
  int max = 0;
};
Likeness compareShown(const Image& a, const Image& b);

/// The bounds a palette picture keeps to.
inline constexpr double kPaletteMeanLevels = 0.5;
inline constexpr int kPaletteP99Levels = 6;

/// `img` in at most 256 colours when it keeps to the bounds above; false (and `out` untouched) when
/// it would not, or when the picture already has that few colours (written exactly anyway).
bool paletteLookalike(const Image& img, Image& out);

/// The pack's PNG of a picture: its palette lookalike where there is one and it is the smaller,
/// else exact.
bool encodePackPng(const Image& img, std::vector<uint8_t>& out);

}  // namespace zw::assets
