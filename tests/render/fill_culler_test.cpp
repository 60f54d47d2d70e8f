// What the culler hands the renderer for upright pictures: every pixel a picture can change is
// drawn by exactly one of its pieces, and what its narrow opaque parts cover below is left out,
// nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/passes/Coverage.h"
#include "engine/render/passes/FillCuller.h"

namespace zw {
namespace {

constexpr int kW = 768, kH = 1024;

/// A figure like the menus' characters: a faint glow round it, and narrow opaque parts (a
/// head, a torso, two arms) each too small to pay for itself off the block grid.
std::shared_ptr<Texture2D> figure() {
  const int w = 200, h = 400;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
  auto in = [](int x, int y, int x0, int y0, int x1, int y1) {
    return x >= x0 && x < x1 && y >= y0 && y < y1;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* t = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
      if (in(x, y, 70, 30, 130, 90) || in(x, y, 80, 100, 120, 300) || in(x, y, 36, 120, 72, 280) ||
          in(x, y, 128, 120, 164, 280)) {
        t[0] = 200, t[1] = 150, t[2] = static_cast<uint8_t>(y / 2), t[3] = 255;
      } else if (dx * dx + dy * dy < 0.95) {
        t[0] = t[1] = t[2] = t[3] = 40;
      }
    }
  return std::make_shared<Texture2D>("figure", w, h, std::move(rgba));
}

std::shared_ptr<Texture2D> backdrop() {
  std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4, 255);
  return std::make_shared<Texture2D>("backdrop", kW, kH, std::move(rgba));
}

/// The picture upright over pixels [x0, x1) x [y0, y1), flipped left to right if asked.
Quad upright(float x0, float y0, float x1, float y1, bool flipX = false) {
  const Color4B c{255, 255, 255, 255};
  const float ul = flipX ? 1.0f : 0.0f, ur = 1 - ul;
  return {{x0, y0, ul, 1, c}, {x1, y0, ur, 1, c}, {x0, y1, ul, 0, c}, {x1, y1, ur, 0, c}};
}

struct Box {
  float x0, y0, x1, y1;
  bool covers(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

Box boxOf(const Quad& q) {
  return {std::min({q.bl.x, q.br.x, q.tl.x, q.tr.x}), std::min({q.bl.y, q.br.y, q.tl.y, q.tr.y}),
          std::max({q.bl.x, q.br.x, q.tl.x, q.tr.x}), std::max({q.bl.y, q.br.y, q.tl.y, q.tr.y})};
}

TEST(FillCuller, BlockGridRectanglesLieInsideTheirRectangle) {
  struct Case {
    PixelRect r, grid;
  };
  const Case cases[] = {
      {{0, 0, 8, 4}, {0, 0, 8, 4}},          // already on it
      {{3, 5, 17, 21}, {4, 8, 16, 20}},      // rounded inwards on every side
      {{-5, -3, 9, 10}, {-4, 0, 8, 8}},      // below zero too
      {{-7, -7, -1, -1}, {-4, -4, -4, -4}},  // no whole block: empty
      {{1, 1, 7, 40}, {}},
  };
  for (const Case& c : cases) {
    const PixelRect g = FillCuller::onBlockGrid(c.r);
    EXPECT_EQ(g.empty(), c.grid.empty()) << c.r.x0 << "," << c.r.y0;
    if (!c.grid.empty()) {
      EXPECT_EQ(g, c.grid) << c.r.x0 << "," << c.r.y0;
    }
  }
}

TEST(FillCuller, NarrowOpaquePartsHideWhatIsUnderThemAndEveryOtherPixelIsDrawnOnce) {
  struct Case {
    const char* what;
    float x, y, scale;
    bool flipX;
  };
  const Case cases[] = {
      {"off the pixel grid", 100.3f, 200.6f, 1.6f, false},
      {"scaled more and flipped", 301.7f, 120.2f, 2.2f, true},
  };
  const auto back = backdrop(), fig = figure();
  const TargetPixels target{1, 1, kW, kH};
  const PixelRect frame{0, 0, kW, kH};
  for (const Case& c : cases) {
    const Quad b = upright(0, 0, kW, kH);
    const Quad f = upright(c.x, c.y, c.x + 200 * c.scale, c.y + 400 * c.scale, c.flipX);
    DrawList draws;
    draws.add(back.get(), BlendFunc::premultiplied(), frame, &b, 1);
    draws.add(fig.get(), BlendFunc::premultiplied(), frame, &f, 1);
    FillCuller culler;
    culler.learn(*back);
    culler.learn(*fig);
    const DrawList& culled = culler.cull(draws, target);
    std::vector<Box> backPieces, figPieces;
    for (const Draw& d : culled.draws)
      for (uint32_t k = 0; k < d.count; ++k)
        (d.texture == back.get() ? backPieces : figPieces).push_back(boxOf(culled.quadsOf(d)[k]));
    // The figure's opaque parts, in pixels: only under them may the backdrop be left out.
    std::vector<Box> opaque;
    const Box whole = boxOf(f);
    const Coverage* figCoverage = culler.coverage(fig.get());
    ASSERT_NE(figCoverage, nullptr);
    for (const TexelRect& t : figCoverage->opaque) {
      const float x0 = c.flipX ? 200 - t.x1 : t.x0, x1 = c.flipX ? 200 - t.x0 : t.x1;
      opaque.push_back({whole.x0 + x0 * c.scale, whole.y1 - t.y1 * c.scale, whole.x0 + x1 * c.scale,
                        whole.y1 - t.y0 * c.scale});
    }
    ASSERT_GE(opaque.size(), 4u) << "head, torso and arms are opaque";
    // Every pixel centre: the figure's pieces cover it at most once, and wherever the whole
    // figure covers it; the backdrop's once unless an opaque part covers it.
    long long hiddenPixels = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        int onFigure = 0, onBack = 0;
        bool underOpaque = false;
        for (const Box& p : figPieces) onFigure += p.covers(px, py);
        for (const Box& p : backPieces) onBack += p.covers(px, py);
        for (const Box& p : opaque) underOpaque = underOpaque || p.covers(px, py);
        ASSERT_LE(onFigure, 1) << c.what << " at " << x << "," << y;
        ASSERT_LE(onBack, 1) << c.what << " at " << x << "," << y;
        if (!underOpaque) {
          ASSERT_EQ(onBack, 1) << c.what << ": the backdrop at " << x << "," << y;
        }
        hiddenPixels += onBack == 0;
        // Where the figure's glow is empty its pieces may leave it out; nowhere else.
        const double dx = (px - (whole.x0 + whole.x1) / 2) / ((whole.x1 - whole.x0) / 2);
        const double dy = (py - (whole.y0 + whole.y1) / 2) / ((whole.y1 - whole.y0) / 2);
        if (dx * dx + dy * dy < 0.9) {
          ASSERT_EQ(onFigure, 1) << c.what << " at " << x << "," << y;
        }
      }
    // Much of the opaque parts' area (60 x 60 + 40 x 200 + 2 x 36 x 160 texels, less the
    // filter's reach and the cells and blocks cut off round them) hides it.
    EXPECT_GT(hiddenPixels, 0.4 * (3600 + 8000 + 11520) * c.scale * c.scale) << c.what;
  }
}

}  // namespace
}  // namespace zw
