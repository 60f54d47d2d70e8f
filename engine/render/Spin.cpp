#include "engine/render/Spin.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zw {
namespace {

constexpr double kTurn = 2 * M_PI;

/// A bilinear sample, edges clamped, as the GPU filters the picture (texel centres at +0.5).
void sample(const uint8_t* rgba, int w, int h, double x, double y, float out[4]) {
  x -= 0.5;
  y -= 0.5;
  const double fx0 = std::floor(x), fy0 = std::floor(y);
  const float fx = static_cast<float>(x - fx0), fy = static_cast<float>(y - fy0);
  const int x0 = std::clamp(static_cast<int>(fx0), 0, w - 1);
  const int y0 = std::clamp(static_cast<int>(fy0), 0, h - 1);
  const int x1 = std::clamp(static_cast<int>(fx0) + 1, 0, w - 1);
  const int y1 = std::clamp(static_cast<int>(fy0) + 1, 0, h - 1);
  const uint8_t* a = rgba + (static_cast<size_t>(y0) * w + x0) * 4;
  const uint8_t* b = rgba + (static_cast<size_t>(y0) * w + x1) * 4;
  const uint8_t* c = rgba + (static_cast<size_t>(y1) * w + x0) * 4;
  const uint8_t* d = rgba + (static_cast<size_t>(y1) * w + x1) * 4;
  for (int i = 0; i < 4; ++i) {
    const float top = a[i] + (b[i] - a[i]) * fx;
    const float bottom = c[i] + (d[i] - c[i]) * fx;
    out[i] = top + (bottom - top) * fy;
  }
}

/// The least and most of each channel at each distance, over some angles of a ring.
struct Envelope {
  std::vector<float> lo, hi;
  void start(const std::vector<float>& a, const std::vector<float>& b) {
    lo.resize(a.size());
    hi.resize(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
      lo[i] = std::min(a[i], b[i]);
      hi[i] = std::max(a[i], b[i]);
    }
  }
  bool within(float tolerance) const {
    for (size_t i = 0; i < lo.size(); ++i)
      if (hi[i] - lo[i] > tolerance) return false;
    return true;
  }
  /// Takes in `c` unless that spreads it beyond `tolerance`.
  bool add(const std::vector<float>& c, float tolerance) {
    for (size_t i = 0; i < c.size(); ++i)
      if (std::max(hi[i], c[i]) - std::min(lo[i], c[i]) > tolerance) return false;
    for (size_t i = 0; i < c.size(); ++i) {
      lo[i] = std::min(lo[i], c[i]);
      hi[i] = std::max(hi[i], c[i]);
    }
    return true;
  }
};

}  // namespace

Spin Spin::of(const uint8_t* rgba, int w, int h, float radius) {
  Spin s;
  if (radius <= 2 * kCore || w <= 0 || h <= 0) return s;
  s.cx = w / 2.0f;
  s.cy = h / 2.0f;
  std::vector<float> first, prev, next;
  Envelope env;
  for (float inner = kCore; inner < radius; inner = std::min(inner * kRingRatio, radius)) {
    Ring ring;
    ring.inner = inner;
    ring.outer = std::min(inner * kRingRatio, radius);
    int bins = 64;
    // A bin no wider than a texel at the ring's outer edge: samples a bin apart differ as
    // little as neighbouring texels do.
    while (bins < kMaxBins && bins < kTurn * (ring.outer + 1)) bins *= 2;
    ring.bins = bins;
    // Distances a texel beyond the ring each way, a texel apart.
    const int distances = static_cast<int>(std::ceil(ring.outer - ring.inner)) + 3;
    auto column = [&](int bin, std::vector<float>& out) {
      const double a = kTurn * (bin % bins) / bins;
      const double ca = std::cos(a), sa = std::sin(a);
      out.resize(static_cast<size_t>(distances) * 4);
      for (int k = 0; k < distances; ++k) {
        const double r = ring.inner - 1.0 + k;
        sample(rgba, w, h, s.cx + r * ca, s.cy + r * sa, &out[static_cast<size_t>(k) * 4]);
      }
    };
    // Runs grow bin by bin while their samples stay together.
    column(0, first);
    prev = first;
    column(1, next);
    int start = 0;
    env.start(prev, next);
    for (int end = 1;; ++end) {  // the run is [start, end): samples from its start to `end`
      const bool moving = end == start + 1 && !env.within(kTolerance);
      if (end == bins) {
        ring.starts.push_back(start);
        ring.moving.push_back(moving);
        break;
      }
      std::swap(prev, next);  // prev: the samples at `end`
      if (end + 1 == bins)
        next = first;
      else
        column(end + 1, next);
      if (!moving && env.add(next, kTolerance)) continue;
      ring.starts.push_back(start);
      ring.moving.push_back(moving);
      start = end;
      env.start(prev, next);
    }
    s.rings.push_back(std::move(ring));
  }
  return s;
}

double Spin::changes(double shift, std::vector<Piece>& out) const {
  if (rings.empty()) return 0;
  double area = 0;
  auto piece = [&](double r0, double r1, double a0, double a1) {
    // Inner corners on the ring's inner circle, outer ones far enough out that the straight
    // edge between them clears the arc.
    const double half = (a1 - a0) / 2;
    const double far = r1 / std::cos(half);
    const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    out.push_back({{static_cast<float>(cx + r0 * c0), static_cast<float>(cx + far * c0),
                    static_cast<float>(cx + far * c1), static_cast<float>(cx + r0 * c1)},
                   {static_cast<float>(cy + r0 * s0), static_cast<float>(cy + far * s0),
                    static_cast<float>(cy + far * s1), static_cast<float>(cy + r0 * s1)}});
    area += std::sin(a1 - a0) * (far * far - r0 * r0) / 2;
  };
  auto square = [&](float half) {
    out.push_back({{cx - half, cx + half, cx + half, cx - half},
                   {cy - half, cy - half, cy + half, cy + half}});
    area += 4.0 * half * half;
  };
  // The middle, as a square round it.
  square(rings.front().inner);
  std::vector<std::pair<double, double>> spans, joined;
  for (const Ring& ring : rings) {
    spans.clear();
    const double bin = kTurn / ring.bins;
    // The samples are up to a texel apart: what a texel adds may reach a little to the side
    // of the samples it showed in.
    const double margin = kMarginTexels / ring.inner;
    auto add = [&](double a0, double a1) {
      if (a1 < a0) std::swap(a0, a1);
      spans.emplace_back(a0 - margin, a1 + margin);
    };
    const size_t runs = ring.starts.size();
    for (size_t i = 0; i < runs; ++i) {
      const double a = ring.starts[i] * bin;
      // A pixel whose sample crossed from one run into the next since last time.
      if (runs > 1) add(a, a - shift);
      if (ring.moving[i]) {
        const double b = (i + 1 < runs ? ring.starts[i + 1] : ring.bins) * bin;
        add(std::min(a, a - shift), std::max(b, b - shift));
      }
    }
    if (spans.empty()) continue;
    // Starting within [0, a turn), sorted, then joined where they meet; the last may reach
    // round past the first. A piece may run past a turn: a seam there could miss a pixel.
    for (auto& [a0, a1] : spans) {
      const double k = std::floor(a0 / kTurn) * kTurn;
      a0 -= k;
      a1 = std::min(a1 - k, a0 + kTurn);
    }
    std::sort(spans.begin(), spans.end());
    joined.clear();
    for (const auto& span : spans) {
      if (!joined.empty() && span.first <= joined.back().second)
        joined.back().second = std::max(joined.back().second, span.second);
      else
        joined.push_back(span);
    }
    while (joined.size() > 1 && joined.back().second >= joined.front().first + kTurn) {
      joined.back().second = std::min(std::max(joined.back().second, joined.front().second + kTurn),
                                      joined.back().first + kTurn);
      joined.erase(joined.begin());
    }
    const double r0 = std::max(0.0, ring.inner - 1.0), r1 = ring.outer + 1.0;
    if (joined.front().second - joined.front().first >= kTurn) {
      // All round: a square, as pieces would meet in a seam.
      square(static_cast<float>(r1));
      continue;
    }
    for (const auto& [from, to] : joined) {
      // In pieces of at most a sixteenth of a turn, so the outer corners stay near the arc.
      const int n = static_cast<int>(std::ceil((to - from) / (kTurn / 16)));
      for (int i = 0; i < n; ++i)
        piece(r0, r1, from + (to - from) * i / n, from + (to - from) * (i + 1) / n);
    }
  }
  return area;
}

}  // namespace zw
