// What turning a picture about its middle changes: along rays' edges, never inside a ray or a
// ring, and everything when the texels change with the angle all round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Coverage.h"

namespace zw {
namespace {

/// A premultiplied picture whose alpha is f(distance from the middle, angle); zero outside
/// a disc, so it has a fan.
std::vector<uint8_t> polar(int size, const std::function<double(double, double)>& f) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  const double c = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      const double r = std::hypot(dx, dy);
      if (r > c - 4) continue;
      const auto a = static_cast<uint8_t>(std::lround(255 * std::clamp(f(r, std::atan2(dy, dx)), 0.0, 1.0)));
      uint8_t* t = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      t[0] = t[1] = t[2] = t[3] = a;
    }
  return rgba;
}

TEST(Spin, ATurnChangesTheEdgesOfRaysAndNothingOfWhatIsTheSameAllRound) {
  constexpr int kSize = 400;
  const double disc = M_PI * (kSize / 2.0) * (kSize / 2.0);
  struct Case {
    const char* what;
    std::function<double(double, double)> alpha;
    double turn;               // radians
    double least, most;        // changed texels, as a share of the disc
  };
  const Case cases[] = {
      {"a ring fading in and out", [](double r, double) { return std::pow(std::sin(M_PI * r / 196), 2); },
       0.02, 0, 0.01},
      {"twelve rays fading outwards, turned a little",
       [](double r, double a) { return std::fmod(a + 4 * M_PI, M_PI / 6) < M_PI / 12 ? 1 - r / 196 : 0; },
       0.02, 24 * 0.02 / (2 * M_PI), 0.3},
      {"the same rays turned back the other way",
       [](double r, double a) { return std::fmod(a + 4 * M_PI, M_PI / 6) < M_PI / 12 ? 1 - r / 196 : 0; },
       -0.02, 24 * 0.02 / (2 * M_PI), 0.3},
      {"a pattern that changes with the angle everywhere",
       [](double r, double a) { return (1 - r / 196) * (0.5 + 0.5 * std::sin(40 * a)); }, 0.02, 0.9,
       HUGE_VAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> rgba = polar(kSize, c.alpha);
    Coverage coverage = Coverage::of(rgba.data(), kSize, kSize);
    coverage.findSpin(rgba.data(), kSize, kSize);
    ASSERT_FALSE(coverage.spin.empty());
    std::vector<Spin::Piece> pieces;
    const double texels = coverage.spin.changes(c.turn, pieces);
    EXPECT_GE(texels, c.least * disc);
    EXPECT_LE(texels, c.most * disc);
    // Every piece is convex, its corners in order round it.
    for (const Spin::Piece& p : pieces) {
      int sign = 0;
      for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4, k = (i + 2) % 4;
        const double cross = (p.x[j] - p.x[i]) * (p.y[k] - p.y[j]) - (p.y[j] - p.y[i]) * (p.x[k] - p.x[j]);
        if (std::fabs(cross) < 1e-9) continue;
        const int s = cross > 0 ? 1 : -1;
        EXPECT_TRUE(sign == 0 || s == sign);
        sign = s;
      }
    }
  }
}

TEST(Spin, APictureWithoutAFanHasNone) {
  std::vector<uint8_t> solid(static_cast<size_t>(200) * 200 * 4, 255);
  Coverage coverage = Coverage::of(solid.data(), 200, 200);
  coverage.findSpin(solid.data(), 200, 200);
  EXPECT_TRUE(coverage.spin.empty());
}

}  // namespace
}  // namespace zw
