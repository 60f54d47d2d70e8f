/*
 * Swaps a picture's exact PNG for one of at most 256 colours when the reduced picture still looks
 * like the original and its file is smaller. encodePackPng encodes the exact picture first, then
 * asks paletteLookalike for a reduced copy, which is quantised by libimagequant, written back as
 * RGBA and judged by compareShown. encodeSmallPng finds the palette again by itself, so the copy
 * reaches it as a plain image and not as indices.
 */
#include "tools/assetgen/Palette.h"

#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <unordered_set>

#include "tools/assetgen/SmallPng.h"

namespace zw::assets {
namespace {

// Premultiplies with rounding: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100. At alpha
// 0 every colour gives 0, so the hidden colours of transparent pixels do not count as a
// difference.
int shown(const uint8_t* p, int k) {
  return k == 3 ? p[3] : (p[k] * p[3] + 127) / 255;
}

bool fewColours(const Image& img) {
  std::unordered_set<uint32_t> seen;
  const auto* px = reinterpret_cast<const uint8_t*>(img.rgba.data());
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    seen.insert(px[i] | px[i + 1] << 8 | px[i + 2] << 16 | static_cast<uint32_t>(px[i + 3]) << 24);
    if (seen.size() > 256) return false;
  }
  return true;
}

// One deleter for the three handle types, picked by overload, so each early return in
// paletteLookalike frees what was created up to there.
struct LiqFree {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};
template <class T>
using LiqPtr = std::unique_ptr<T, LiqFree>;

}  // namespace

Likeness compareShown(const Image& a, const Image& b) {
  Likeness l;
  const size_t n = a.rgba.size() / 4;
  if (!n || a.rgba.size() != b.rgba.size()) return {255, 255, 255};
  std::array<size_t, 256> count{};
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    int d = 0;
    for (int k = 0; k < 4; ++k)
      d = std::max(d, std::abs(shown(&a.rgba[i * 4], k) - shown(&b.rgba[i * 4], k)));
    ++count[d];
    sum += d;
    l.max = std::max(l.max, d);
  }
  l.mean = sum / static_cast<double>(n);
  // Walks the histogram up to the level that covers 99 % of the pixels. For 200 pixels the target
  // is 198: with 190 at level 0, 6 at level 1 and 4 at level 5 it stops at p99 = 5.
  size_t seen = 0;
  while (seen + count[l.p99] < n * 99 / 100) seen += count[l.p99++];
  return l;
}

bool paletteLookalike(const Image& img, Image& out) {
  if (img.width <= 0 || img.height <= 0 || fewColours(img)) return false;
  const LiqPtr<liq_attr> attr(liq_attr_create());
  if (!attr || liq_set_quality(attr.get(), 90, 100) != LIQ_OK) return false;
  const LiqPtr<liq_image> in(
      liq_image_create_rgba(attr.get(), img.rgba.data(), img.width, img.height, 0));
  liq_result* raw = nullptr;
  if (!in || liq_image_quantize(in.get(), attr.get(), &raw) != LIQ_OK) return false;
  const LiqPtr<liq_result> result(raw);
  // Dithered, the pictures came out larger and no closer on average.
  liq_set_dithering_level(result.get(), 0);
  std::vector<uint8_t> index(static_cast<size_t>(img.width) * img.height);
  if (liq_write_remapped_image(result.get(), in.get(), index.data(), index.size()) != LIQ_OK)
    return false;
  // Fetched after remapping, which may still refine the palette. It belongs to the result and is
  // gone once that is destroyed.
  const liq_palette* palette = liq_get_palette(result.get());
  Image q = img;
  for (size_t i = 0; i < index.size(); ++i) {
    uint8_t* p = &q.rgba[i * 4];
    const liq_color c = palette->entries[index[i]];
    // Transparent stays transparent, as one colour however it came.
    if (img.rgba[i * 4 + 3] == 0 || c.a == 0) {
      std::fill(p, p + 4, 0);
      continue;
    }
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
  }
  // That transparent colour may be one more than the palette had room for.
  if (!fewColours(q)) return false;
  const Likeness l = compareShown(img, q);
  if (l.mean > kPaletteMeanLevels || l.p99 > kPaletteP99Levels) return false;
  out = std::move(q);
  return true;
}

bool encodePackPng(const Image& img, std::vector<uint8_t>& out) {
  if (!encodeSmallPng(img, out)) return false;
  // Indices of a palette filter worse than the channels of a smooth gradient: the palette is not
  // always the smaller.
  Image palette;
  std::vector<uint8_t> smaller;
  if (paletteLookalike(img, palette) && encodeSmallPng(palette, smaller) &&
      smaller.size() < out.size())
    out.swap(smaller);
  return true;
}

}  // namespace zw::assets
