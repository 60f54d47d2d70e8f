// "Sprites per frame at 60 fps": the largest sprite count a renderer draws within one 60 Hz
// frame (16.7 ms, the median of a few frames, drawing finished), found by doubling and then
// bisection to within 2 %. Shared by the GL renderer's and SDL's benchmarks.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace zw::bench {

constexpr double kFrameBudgetMs = 1000.0 / 60;

/// Median wall time of `frames` frames, after two frames of warm-up.
inline double medianFrameMs(const std::function<void()>& frame, int frames = 9) {
  frame();
  frame();
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

/// `setCount(n)` prepares a scene of n sprites; `frame()` draws it once and waits for it.
inline int spritesWithinBudget(const std::function<void(int)>& setCount,
                               const std::function<void()>& frame) {
  auto fits = [&](int n) {
    setCount(n);
    return medianFrameMs(frame) <= kFrameBudgetMs;
  };
  int lo = 0, hi = 500;
  while (hi < 2000000 && fits(hi)) {
    lo = hi;
    hi *= 2;
  }
  while (hi - lo > std::max(10, lo / 50)) {
    const int mid = lo + (hi - lo) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace zw::bench
