#include "engine/render/passes/Coverage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace zw {
namespace {

/// Every channel zero: a texel that adds nothing under any of the blends used.
bool blank(const uint8_t* texel) {
  return (texel[0] | texel[1] | texel[2] | texel[3]) == 0;
}

/// The largest rectangle of set cells in a grid (row-major), in cells; empty when none is set.
TexelRect largestRectangle(const std::vector<uint8_t>& set, int cols, int rows) {
  std::vector<int> height(static_cast<size_t>(cols) + 1, 0);  // one sentinel column of 0
  std::vector<int> stack;
  TexelRect best;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x)
      height[x] = set[static_cast<size_t>(y) * cols + x] ? height[x] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= cols; ++x) {
      while (!stack.empty() && height[stack.back()] >= height[x]) {
        const int h = height[stack.back()];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const TexelRect r{left, y - h + 1, x, y + 1};
        if (r.area() > best.area()) best = r;
      }
      stack.push_back(x);
    }
  }
  return best;
}

}  // namespace

Coverage Coverage::unknown(int width, int height) {
  Coverage c;
  if (width > 0 && height > 0) c.visible.push_back({0, 0, width, height});
  return c;
}

Coverage Coverage::of(const uint8_t* rgba, int w, int h) {
  Coverage c;
  if (w <= 0 || h <= 0 || !rgba) return c;
  const size_t n = static_cast<size_t>(w) * h;
  bool anyVisible = false, allOpaque = true;
  // Colour counts as well as alpha: a texel of zero alpha but some colour still adds light
  // under additive blending.
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* t = rgba + i * 4;
    anyVisible = anyVisible || !blank(t);
    allOpaque = allOpaque && t[3] == 255;
  }
  if (!anyVisible) return c;  // every sample is zero
  const TexelRect whole{0, 0, w, h};
  if (allOpaque || static_cast<long long>(w) * h < kMinAnalysed) {
    c.visible.push_back(whole);
    if (allOpaque) c.opaque.push_back(whole);
    return c;
  }

  // A sample inside a cell filters texels up to one beyond the cell's edges, so each cell is
  // judged on its texels widened by one on every side.
  const int k = kPictureCell;
  const int cols = (w + k - 1) / k, rows = (h + k - 1) / k;
  std::vector<uint8_t> any(static_cast<size_t>(cols) * rows, 0);
  std::vector<uint8_t> all(static_cast<size_t>(cols) * rows, 1);
  std::vector<uint8_t> rowAny(cols), rowAll(cols);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * w * 4;
    for (int cx = 0; cx < cols; ++cx) {
      const int x0 = std::max(0, cx * k - 1), x1 = std::min(w, (cx + 1) * k + 1);
      bool a = false, o = true;
      for (int x = x0; x < x1; ++x) {
        const uint8_t* t = row + x * 4;
        a = a || !blank(t);
        o = o && t[3] == 255;
      }
      rowAny[cx] = a;
      rowAll[cx] = o;
    }
    // The cell rows this texel row belongs to, widened.
    const int cy = y / k;
    for (int r = std::max(0, cy - 1); r <= std::min(rows - 1, cy + 1); ++r) {
      if (y < r * k - 1 || y > (r + 1) * k) continue;
      for (int cx = 0; cx < cols; ++cx) {
        any[static_cast<size_t>(r) * cols + cx] |= rowAny[cx];
        all[static_cast<size_t>(r) * cols + cx] &= rowAll[cx];
      }
    }
  }
  Coverage best = fromCells(any, all, cols, rows, w, h, k, 0, 0);
  best.fan = wedgesOf(rgba, w, h);
  // Bigger cells leave out less but make fewer and longer pieces; keep whichever costs least.
  // (A big cell's widened texels are its four smaller cells' widened texels together.)
  auto cost = [](const std::vector<TexelRect>& rects) {
    long long sum = 0;
    for (const TexelRect& r : rects) sum += r.area() + pieceCostTexels(r);
    return sum;
  };
  int cell = k, cw = cols, ch = rows;
  for (int level = 0; level < 2; ++level) {
    const int cw2 = (cw + 1) / 2, ch2 = (ch + 1) / 2;
    std::vector<uint8_t> any2(static_cast<size_t>(cw2) * ch2, 0);
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x)
        any2[static_cast<size_t>(y / 2) * cw2 + x / 2] |= any[static_cast<size_t>(y) * cw + x];
    any = std::move(any2);
    cell *= 2;
    cw = cw2;
    ch = ch2;
    Coverage coarse = fromCells(any, {}, cw, ch, w, h, cell, 0, 0);
    if (best.visible.size() > kMaxVisible || cost(coarse.visible) < cost(best.visible))
      best.visible = std::move(coarse.visible);
  }
  if (best.visible.size() > kMaxVisible) best.visible.assign(1, whole);
  return best;
}

Coverage Coverage::fromCells(const std::vector<uint8_t>& drawn, std::vector<uint8_t> solid,
                             int cols, int rows, int w, int h, int cell, int grow, int shrink) {
  Coverage c;
  auto texels = [&](const TexelRect& cells, int by) {
    return TexelRect{std::max(0, cells.x0 * cell - by), std::max(0, cells.y0 * cell - by),
                     std::min(w, cells.x1 * cell + by), std::min(h, cells.y1 * cell + by)};
  };
  // Drawn cells as runs along each row; a run that repeats the one above it grows downwards.
  std::map<std::pair<int, int>, size_t> open;  // run's columns -> rectangle still growing
  std::vector<TexelRect> cells;
  for (int y = 0; y < rows; ++y) {
    std::map<std::pair<int, int>, size_t> next;
    for (int x = 0; x < cols;) {
      if (!drawn[static_cast<size_t>(y) * cols + x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < cols && drawn[static_cast<size_t>(y) * cols + x]) ++x;
      auto it = open.find({start, x});
      if (it != open.end()) {
        cells[it->second].y1 = y + 1;
        next.emplace(it->first, it->second);
      } else {
        next.emplace(std::make_pair(start, x), cells.size());
        cells.push_back({start, y, x, y + 1});
      }
    }
    open = std::move(next);
  }
  for (const TexelRect& r : cells) c.visible.push_back(texels(r, grow));

  // The largest solid rectangles, one after another, while they are worth a cut.
  for (size_t i = 0; i < solid.size(); ++i) solid[i] = solid[i] && drawn[i];
  while (!solid.empty() && c.opaque.size() < kMaxOpaque) {
    const TexelRect r = largestRectangle(solid, cols, rows);
    if (r.area() * cell * cell < kMinOpaqueTexels) break;
    const TexelRect t = texels(r, -shrink);
    if (!t.empty()) c.opaque.push_back(t);
    for (int y = r.y0; y < r.y1; ++y)
      std::fill_n(solid.begin() + static_cast<size_t>(y) * cols + r.x0, r.x1 - r.x0, uint8_t{0});
  }
  return c;
}

void PaintedCells::clear(int width, int height, bool zero, bool opaque) {
  w_ = std::max(0, width);
  h_ = std::max(0, height);
  cols_ = (w_ + Coverage::kCell - 1) / Coverage::kCell;
  rows_ = (h_ + Coverage::kCell - 1) / Coverage::kCell;
  drawn_.assign(static_cast<size_t>(cols_) * rows_, zero ? 0 : 1);
  solid_.assign(drawn_.size(), opaque ? 1 : 0);
}

TexelRect PaintedCells::cellsTouching(const TexelRect& r) const {
  const int c = Coverage::kCell;
  return {std::max(0, r.x0 / c), std::max(0, r.y0 / c), std::min(cols_, (r.x1 + c - 1) / c),
          std::min(rows_, (r.y1 + c - 1) / c)};
}

void PaintedCells::paint(const TexelRect& r, bool keepsOpaque) {
  const TexelRect cells = cellsTouching(r);
  for (int y = cells.y0; y < cells.y1; ++y)
    for (int x = cells.x0; x < cells.x1; ++x) {
      drawn_[static_cast<size_t>(y) * cols_ + x] = 1;
      if (!keepsOpaque) solid_[static_cast<size_t>(y) * cols_ + x] = 0;
    }
}

void PaintedCells::fill(const std::vector<TexelRect>& disjoint) {
  // A cell is opaque once the rectangles cover all of it, together.
  const int c = Coverage::kCell;
  covered_.assign(drawn_.size(), 0);
  for (const TexelRect& r : disjoint) {
    const TexelRect cells = cellsTouching(r);
    for (int y = cells.y0; y < cells.y1; ++y)
      for (int x = cells.x0; x < cells.x1; ++x) {
        const int w = std::min(r.x1, (x + 1) * c) - std::max(r.x0, x * c);
        const int h = std::min(r.y1, (y + 1) * c) - std::max(r.y0, y * c);
        if (w > 0 && h > 0) covered_[static_cast<size_t>(y) * cols_ + x] += w * h;
      }
  }
  for (int y = 0; y < rows_; ++y)
    for (int x = 0; x < cols_; ++x) {
      const size_t i = static_cast<size_t>(y) * cols_ + x;
      const int area = (std::min(w_, (x + 1) * c) - x * c) * (std::min(h_, (y + 1) * c) - y * c);
      if (covered_[i] >= area) drawn_[i] = solid_[i] = 1;
    }
}

void PaintedCells::erase(const TexelRect& touched, const TexelRect& zeroed) {
  const TexelRect cells = cellsTouching(touched);
  for (int y = cells.y0; y < cells.y1; ++y)
    for (int x = cells.x0; x < cells.x1; ++x) solid_[static_cast<size_t>(y) * cols_ + x] = 0;
  if (zeroed.empty()) return;
  const int c = Coverage::kCell;
  const int x0 = std::max(0, (zeroed.x0 + c - 1) / c), y0 = std::max(0, (zeroed.y0 + c - 1) / c);
  const int x1 = std::min(cols_, zeroed.x1 >= w_ ? cols_ : zeroed.x1 / c);
  const int y1 = std::min(rows_, zeroed.y1 >= h_ ? rows_ : zeroed.y1 / c);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) drawn_[static_cast<size_t>(y) * cols_ + x] = 0;
}

Coverage PaintedCells::coverage() const {
  // Filtering reaches one texel beyond what was painted, and one texel into what is solid.
  return Coverage::fromCells(drawn_, solid_, cols_, rows_, w_, h_, Coverage::kCell, 1, 1);
}

}  // namespace zw
