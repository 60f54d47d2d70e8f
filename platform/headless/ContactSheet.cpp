/*
 * Shrinks each readable PNG by averaging square blocks of pixels, then copies the results in input
 * order into a white grid and saves it as one PNG. Loading and layout are separate passes because
 * a cell must fit the widest and tallest thumbnail, known only after the last image is loaded.
 */
#include "platform/headless/ContactSheet.h"

#include <algorithm>

#include "engine/render/Image.h"

namespace zw::headless {

bool writeContactSheet(const std::vector<std::string>& pngs, const std::string& out) {
  constexpr int kScale = 4, kCols = 6, kGap = 8;
  std::vector<Image> thumbs;
  int cellW = 0, cellH = 0;
  for (const std::string& p : pngs) {
    Image img;
    // An unreadable image leaves no hole: the next one takes its cell.
    if (!loadPng(p, img)) continue;
    Image t;
    // Whole division drops leftover pixels at the right and bottom: a width of 770 gives 192, and
    // the last 2 columns are not sampled.
    t.width = img.width / kScale;
    t.height = img.height / kScale;
    t.rgba.assign(static_cast<size_t>(t.width) * t.height * 4, 0);
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x)
        for (int c = 0; c < 4; ++c) {
          unsigned sum = 0;
          for (int dy = 0; dy < kScale; ++dy)
            for (int dx = 0; dx < kScale; ++dx)
              sum += img.rgba[(static_cast<size_t>(y * kScale + dy) * img.width + x * kScale + dx) *
                                  4 +
                              c];
          t.rgba[(static_cast<size_t>(y) * t.width + x) * 4 + c] =
              static_cast<uint8_t>(sum / (kScale * kScale));
        }
    cellW = std::max(cellW, t.width);
    cellH = std::max(cellH, t.height);
    thumbs.push_back(std::move(t));
  }
  // Also keeps cols above zero for the divisions that follow.
  if (thumbs.empty()) return false;
  int cols = std::min<int>(kCols, static_cast<int>(thumbs.size()));
  // Rounds up: 13 thumbnails in 6 columns take (13 + 5) / 6 = 3 rows.
  int rows = (static_cast<int>(thumbs.size()) + cols - 1) / cols;
  Image sheet;
  sheet.width = cols * (cellW + kGap) + kGap;
  sheet.height = rows * (cellH + kGap) + kGap;
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
  for (size_t i = 0; i < thumbs.size(); ++i) {
    int ox = kGap + static_cast<int>(i % cols) * (cellW + kGap);
    int oy = kGap + static_cast<int>(i / cols) * (cellH + kGap);
    const Image& t = thumbs[i];
    for (int y = 0; y < t.height; ++y)
      std::copy_n(&t.rgba[static_cast<size_t>(y) * t.width * 4], t.width * 4,
                  &sheet.rgba[(static_cast<size_t>(oy + y) * sheet.width + ox) * 4]);
  }
  return savePng(out, sheet, 6);
}

}  // namespace zw::headless
