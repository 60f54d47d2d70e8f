// What a picture's coverage promises: outside its visible rectangles every filtered sample is
// zero, inside its opaque ones every sample is opaque; and what a render target's painted cells
// say after clears, paints, fills and erasures.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/passes/Coverage.h"

namespace zw {
namespace {

struct Picture {
  int w, h;
  std::vector<uint8_t> rgba;
  uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

Picture make(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
  Picture p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t a = alpha(x, y);
      uint8_t* t = p.at(x, y);
      t[0] = t[1] = t[2] = static_cast<uint8_t>(a * 3 / 4);  // premultiplied
      t[3] = a;
    }
  return p;
}

bool inside(const std::vector<TexelRect>& rects, int x, int y) {
  for (const TexelRect& r : rects)
    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
  return false;
}

TEST(Coverage, PromisesHoldForEveryTexelASampleCanReach) {
  struct Case {
    const char* what;
    Picture picture;
    bool anyOpaque;
    bool leavesOut;  // false where the empty parts are too scattered to be worth their quads
  };
  const Case cases[] = {
      {"a disc with a soft rim",
       make(300, 260,
            [](int x, int y) {
              const int d2 = (x - 150) * (x - 150) + (y - 130) * (y - 130);
              return d2 < 100 * 100 ? 255 : d2 < 120 * 120 ? 90 : 0;
            }),
       true, true},
      {"thin diagonal stripes",
       make(256, 256, [](int x, int y) { return (x + y) % 40 < 3 ? 200 : 0; }), false, false},
      {"scattered single texels",
       make(200, 300, [](int x, int y) { return x % 37 == 5 && y % 23 == 7 ? 255 : 0; }), false,
       true},
      {"a frame around a hole",
       make(240, 240,
            [](int x, int y) { return x < 40 || x >= 200 || y < 40 || y >= 200 ? 255 : 0; }),
       true, true},
  };
  for (const Case& c : cases) {
    const Picture& p = c.picture;
    const Coverage cov = Coverage::of(p.rgba.data(), p.w, p.h);
    EXPECT_FALSE(cov.visible.empty()) << c.what;
    EXPECT_EQ(!cov.opaque.empty(), c.anyOpaque) << c.what;
    long long visibleArea = 0;
    for (const TexelRect& r : cov.visible) visibleArea += r.area();
    if (c.leavesOut) {
      EXPECT_LT(visibleArea, static_cast<long long>(p.w) * p.h) << c.what << ": nothing left out";
    }
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const uint8_t* t = &p.rgba[(static_cast<size_t>(y) * p.w + x) * 4];
        // A sample within one texel of a texel's centre filters it in.
        bool reachedOpaque = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            reachedOpaque = reachedOpaque || inside(cov.opaque, x + dx, y + dy);
        if (t[0] | t[1] | t[2] | t[3]) {
          ASSERT_TRUE(inside(cov.visible, x, y)) << c.what << " at " << x << ", " << y;
          // Its neighbours' samples reach it too; they must be drawn (unless off the picture).
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = x + dx, ny = y + dy;
              if (nx < 0 || ny < 0 || nx >= p.w || ny >= p.h) continue;
              ASSERT_TRUE(inside(cov.visible, nx, ny)) << c.what << " near " << x << ", " << y;
            }
        }
        if (reachedOpaque) {
          ASSERT_EQ(t[3], 255) << c.what << " at " << x << ", " << y;
        }
      }
  }
}

TEST(Coverage, WholeAnswersForEmptySolidAndSmallPictures) {
  const Picture empty = make(300, 300, [](int, int) { return 0; });
  EXPECT_TRUE(Coverage::of(empty.rgba.data(), 300, 300).visible.empty());
  const Picture solid = make(300, 300, [](int, int) { return 255; });
  const Coverage s = Coverage::of(solid.rgba.data(), 300, 300);
  ASSERT_EQ(s.visible.size(), 1u);
  ASSERT_EQ(s.opaque.size(), 1u);
  EXPECT_EQ(s.opaque[0], (TexelRect{0, 0, 300, 300}));
  const Picture small = make(40, 40, [](int x, int) { return x < 20 ? 255 : 0; });
  const Coverage sm = Coverage::of(small.rgba.data(), 40, 40);
  ASSERT_EQ(sm.visible.size(), 1u);
  EXPECT_TRUE(sm.opaque.empty());
}

TEST(PaintedCells, FollowWhatIsDrawnIntoATarget) {
  PaintedCells cells;
  cells.clear(320, 240, true, false);
  EXPECT_TRUE(cells.coverage().visible.empty()) << "cleared to zero, nothing shows";

  cells.paint({100, 50, 180, 90}, true);
  Coverage c = cells.coverage();
  ASSERT_FALSE(c.visible.empty());
  // Filtering reaches one texel beyond what was painted.
  EXPECT_TRUE(inside(c.visible, 99, 49));
  EXPECT_TRUE(inside(c.visible, 180, 90));
  EXPECT_FALSE(inside(c.visible, 10, 200));
  EXPECT_TRUE(c.opaque.empty()) << "painted, but not known to be opaque";

  cells.fill({{96, 48, 160, 96}, {160, 48, 224, 96}});  // two halves make whole cells together
  c = cells.coverage();
  ASSERT_FALSE(c.opaque.empty());
  EXPECT_TRUE(inside(c.opaque, 150, 70));
  EXPECT_FALSE(inside(c.opaque, 96, 70)) << "opaque samples stay one texel inside";

  // A translucent paint keeps the opacity; an eraser takes it, and zeroes what it covers whole.
  cells.paint({120, 60, 140, 80}, true);
  EXPECT_TRUE(inside(cells.coverage().opaque, 150, 70));
  cells.erase({100, 50, 200, 90}, {100, 50, 200, 90});
  c = cells.coverage();
  EXPECT_TRUE(c.opaque.empty());
  EXPECT_FALSE(inside(c.visible, 150, 70));
  EXPECT_TRUE(inside(c.visible, 100, 52)) << "painted cells the eraser only touched still show";

  cells.clear(320, 240, false, true);
  c = cells.coverage();
  EXPECT_TRUE(inside(c.opaque, 160, 120)) << "cleared to an opaque colour";
}

}  // namespace
}  // namespace zw
