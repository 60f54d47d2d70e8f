// The GL renderer leaves out what cannot change a pixel (the empty parts of big pictures, what
// an opaque part drawn later covers) and the frame looks as the reference path draws it, every
// quad whole and in order.
#include <cmath>
#include <functional>

#include "RenderFixture.h"
#include "engine/scene/RenderTexture.h"

namespace zw::test {
namespace {

/// Two opaque bands with a transparent gap between them whose edges lie on the boundaries of
/// the cells the picture is analysed in, so sampling next to them reaches into empty cells.
Image twoBands() {
  Image img = solidImage(256, 256, {0, 0, 0, 0});
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      if (x >= 64 && x < 128) continue;
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * 256 + x) * 4];
      p[0] = static_cast<uint8_t>(x);
      p[1] = 200;
      p[2] = static_cast<uint8_t>(y);
      p[3] = 255;
    }
  return img;
}

/// Four spots, opaque in the middle and translucent around it, on a picture that is empty
/// elsewhere: each spot spans several of the cells the picture is analysed in, most cells are
/// empty.
Image spots(int size) {
  Image img = solidImage(size, size, {0, 0, 0, 0});
  const float r = size / 8.0f;
  const float centres[4][2] = {{0.25f, 0.25f}, {0.75f, 0.3f}, {0.27f, 0.72f}, {0.7f, 0.7f}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      for (const auto& c : centres) {
        const float d = std::hypot(x + 0.5f - c[0] * size, y + 0.5f - c[1] * size) / r;
        if (d >= 1) continue;
        uint8_t* p = &img.rgba[(static_cast<size_t>(y) * size + x) * 4];
        const auto alpha = static_cast<uint8_t>(d < 0.5f ? 255 : 60 + 120 * (1 - d));
        p[0] = alpha;
        p[1] = static_cast<uint8_t>(alpha * 9 / 10);
        p[2] = static_cast<uint8_t>(alpha * y / size);
        p[3] = alpha;
      }
  return img;
}

/// Translucent rays from the middle, out to the picture's edges and corners (or to one texel
/// short of them), with empty wedges between them.
Image rays(int size, bool clearEdge) {
  Image img = solidImage(size, size, {0, 0, 0, 0});
  const float c = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float a = std::atan2(y + 0.5f - c, x + 0.5f - c);
      if (std::sin(a * 10) < 0.2f) continue;
      if (clearEdge && (x == 0 || y == 0 || x == size - 1 || y == size - 1)) continue;
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / (c * 1.5f);
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * size + x) * 4];
      const auto alpha = static_cast<uint8_t>(10 + 150 * (1 - d));
      p[0] = alpha;
      p[1] = static_cast<uint8_t>(alpha * 9 / 10);
      p[2] = static_cast<uint8_t>(alpha / 3);
      p[3] = alpha;
    }
  return img;
}

class FillTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    writePicture("back.png", backdrop(768, 1024));
    writePicture("disc.png", softDisc(300));
    writePicture("bands.png", twoBands());
    writePicture("spots.png", spots(600));
    Image barred = spots(600);  // and a bar along its left edge
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 12; ++x) std::fill_n(&barred.rgba[(y * 600 + x) * 4], 4, uint8_t{90});
    writePicture("barred-spots.png", barred);
    writePicture("rays.png", rays(700, true));
    writePicture("edge-rays.png", rays(700, false));
    Image dots = solidImage(400, 400, {0, 0, 0, 0});
    for (int i : {0, 399 * 400 + 399}) dots.rgba[i * 4] = dots.rgba[i * 4 + 3] = 255;
    writePicture("dots.png", dots);
    writeSolid("block.png", 200, 200, {30, 90, 200, 255});
    writeSolid("glass.png", 200, 200, {100, 100, 100, 128});
    writeSolid("dot.png", 8, 8, {255, 255, 255, 255});
  }

  /// Draws the stage both ways; the pixels drawn each way go to `fast` and `plain`.
  void drawBothWays(Image& fast, Image& plain, double& fastPixels, double& plainPixels) {
    GLRenderer& r = gl_->renderer();
    fast = frame();
    fastPixels = r.lastFrameStats().pixels;
    r.setReferencePath(true);
    plain = frame();
    plainPixels = r.lastFrameStats().pixels;
    r.setReferencePath(false);
  }
};

TEST_F(FillTest, WhatIsLeftOutChangesNoPixel) {
  constexpr double kFrame = 768.0 * 1024;
  struct Case {
    const char* what;
    std::function<void(Layer&)> build;
    double savedAtLeast;  // pixels of the frame the optimised path must not draw
  };
  auto back = [](Layer& l) { l.addChild(Sprite::create("back.png"))->setPosition(384, 512); };
  auto flippedRays = [&](const char* picture) {
    return [&, picture](Layer& l) {
      back(l);
      Sprite* s = l.addChild(Sprite::create(picture));
      s->setPosition(300.2f, 610.9f);
      s->setScale(0.8f);
      s->setFlippedY(true);
      s->setRotation(103.9f);
    };
  };
  const Case cases[] = {
      {"an opaque block hides the backdrop under it",
       [&](Layer& l) {
         back(l);
         l.addChild(Sprite::create("block.png"))->setPosition(300.5f, 400.25f);
       },
       190 * 190},
      {"a soft disc, scaled and flipped, hides the backdrop under its middle and draws none "
       "of its empty corners",
       [&](Layer& l) {
         back(l);
         Sprite* s = l.addChild(Sprite::create("disc.png"));
         s->setPosition(400, 500);
         s->setScale(1.7f, 1.3f);
         s->setFlippedX(true);
         s->setFlippedY(true);
       },
       60000},
      {"hard edges next to empty cells, scaled",
       [&](Layer& l) {
         back(l);
         Sprite* s = l.addChild(Sprite::create("bands.png"));
         s->setPosition(384.3f, 500.6f);
         s->setScale(1.55f, 2.3f);
       },
       20000},
      {"a big part of a picture with nothing in it draws nothing",
       [&](Layer& l) {
         back(l);
         Sprite* s = l.addChild(Sprite::create("dots.png"));
         s->setTextureRect({100, 100, 200, 200});
         s->setScale(1.5f);
         s->setPosition(400, 400);
       },
       280 * 280},
      {"translucent and additive pictures hide nothing",
       [&](Layer& l) {
         back(l);
         l.addChild(Sprite::create("glass.png"))->setPosition(200, 200);
         Sprite* add = l.addChild(Sprite::create("disc.png"));
         add->setPosition(500, 700);
         add->setBlendFunc({blend::kSrcAlpha, blend::kOne});
         l.addChild(Sprite::create("block.png"))->setOpacity(200);
       },
       0},
      {"a turned block hides only what it covers whole",
       [&](Layer& l) {
         back(l);
         l.addChild(Sprite::create("dot.png"))->setPosition(600, 300);
         Sprite* t = l.addChild(Sprite::create("block.png"));
         t->setPosition(600, 300);
         t->setRotation(30);
         Sprite* under = l.addChild(Sprite::create("disc.png"), -1);
         under->setPosition(200, 800);
         l.addChild(Sprite::create("block.png"))->setPosition(200, 800);
       },
       0},
      // Wedges of a turned picture share their corners: a pixel drawn twice or left out
      // along their slanted edges would be many levels off.
      {"turned spots draw none of their empty wedges and every other pixel once",
       [&](Layer& l) {
         back(l);
         Sprite* s = l.addChild(Sprite::create("spots.png"));
         s->setPosition(380.3f, 520.7f);
         s->setScale(1.3f, 1.1f);
         s->setRotation(17.3f);
       },
       100000},
      {"turned spots with a bar along the picture's edge (so no fan), flipped, partly off the "
       "frame and partly under an opaque block, are drawn whole",
       [&](Layer& l) {
         back(l);
         Sprite* s = l.addChild(Sprite::create("barred-spots.png"));
         s->setPosition(650.5f, 200.25f);
         s->setScale(1.2f);
         s->setFlippedX(true);
         s->setRotation(-201.7f);
         l.addChild(Sprite::create("block.png"))->setPosition(620, 260);
       },
       0},
      {"turned rays draw none of their empty wedges, and nothing beyond the picture",
       [&](Layer& l) {
         back(l);
         Sprite* s = l.addChild(Sprite::create("rays.png"));
         s->setPosition(390.4f, 505.6f);
         s->setScale(1.1f, 0.9f);
         s->setRotation(-47.6f);
       },
       100000},
      {"turned rays again, flipped, smaller and turned the other way", flippedRays("rays.png"),
       50000},
      {"turned rays that show along the picture's edges are drawn whole",
       flippedRays("edge-rays.png"), 0},
      {"a clipped block hides only its part inside the clip",
       [&](Layer& l) {
         back(l);
         ClipNode* clip = l.addChild(std::make_unique<ClipNode>());
         clip->setPosition(100, 100);
         clip->setContentSize({150, 400});
         clip->addChild(Sprite::create("block.png"))->setPosition(100, 200);
         clip->addChild(Sprite::create("glass.png"))->setPosition(60, 100);
       },
       150 * 180},
      {"drawn to replace, a picture hides what is under it whatever its pixels",
       [&](Layer& l) {
         back(l);
         Sprite* s = l.addChild(Sprite::create("glass.png"));
         s->setPosition(500, 300);
         s->setBlendFunc(BlendFunc::replace());
       },
       190 * 190},
  };
  Layer* layer = stage();
  for (const Case& c : cases) {
    layer->removeAllChildren();
    c.build(*layer);
    Image fast, plain;
    double fastPixels = 0, plainPixels = 0;
    drawBothWays(fast, plain, fastPixels, plainPixels);
    EXPECT_LE(worstDifference(fast, plain), 1) << c.what;
    EXPECT_LE(fastPixels, plainPixels - c.savedAtLeast) << c.what;
    EXPECT_GE(fastPixels, kFrame - 1) << c.what << ": the frame is still drawn whole";
  }
}

// The menus' rays turn a little every frame, so their fan is drawn at every angle: its
// triangles must sample as the whole quad does at any turn, scale and place, on hard ray edges
// (these rays have no soft edge at all) and on spots.
TEST_F(FillTest, TurnedPicturesDrawnAsFansMatchTheWholeQuadAtManyPlacements) {
  Layer* layer = stage();
  layer->addChild(Sprite::create("back.png"))->setPosition(384, 512);
  Sprite* rays = layer->addChild(Sprite::create("rays.png"));
  Sprite* spots = layer->addChild(Sprite::create("spots.png"));
  int worst = 0, placementsOff = 0;
  double fastPixels = 0, plainPixels = 0;
  for (int i = 0; i < 24; ++i) {
    const float k = static_cast<float>(i);
    rays->setPosition(384.0f + std::fmod(k * 17.3f, 40.0f) - 20,
                      512.0f + std::fmod(k * 11.7f, 30.0f));
    rays->setRotation(k * 15.41f - 170);
    rays->setScale(0.85f + 0.03f * static_cast<float>(i % 9),
                   0.8f + 0.025f * static_cast<float>(i % 7));
    spots->setPosition(300.0f + k * 5.1f, 400.0f + k * 3.3f);
    spots->setRotation(k * -23.7f + 5);
    spots->setScale(1.2f - 0.02f * k);
    spots->setFlippedX(i % 3 == 0);
    Image fast, plain;
    double f = 0, p = 0;
    drawBothWays(fast, plain, f, p);
    fastPixels += f;
    plainPixels += p;
    const int d = worstDifference(fast, plain);
    worst = std::max(worst, d);
    if (d > 1) ++placementsOff;
  }
  EXPECT_LE(worst, 1) << placementsOff << " of 24 placements more than a level off";
  EXPECT_LT(fastPixels, plainPixels - 24 * 150000.0) << "the fans leave out the empty wedges";
}

TEST_F(FillTest, PixelsCountedAreTheQuadsClippedToTheFrameAndScissor) {
  struct Case {
    const char* what;
    std::function<void(Layer&)> build;
    double pixels;
  };
  const Case cases[] = {
      {"inside", [](Layer& l) { l.addChild(Sprite::create("glass.png"))->setPosition(300, 300); },
       200 * 200},
      {"half off the left edge",
       [](Layer& l) { l.addChild(Sprite::create("glass.png"))->setPosition(0, 300); }, 100 * 200},
      {"turned on the lower-left corner",
       [](Layer& l) {
         Sprite* s = l.addChild(Sprite::create("glass.png"));
         s->setRotation(45);
         s->setPosition(0, 0);
       },
       200 * 200 / 4},
      {"in a scissor",
       [](Layer& l) {
         ClipNode* clip = l.addChild(std::make_unique<ClipNode>());
         clip->setContentSize({50, 80});
         clip->setPosition(300, 300);
         clip->addChild(Sprite::create("glass.png"));
       },
       50 * 80},
  };
  Layer* layer = stage();
  gl_->renderer().setReferencePath(true);  // the count itself, whatever culling would do
  for (const Case& c : cases) {
    layer->removeAllChildren();
    c.build(*layer);
    harness_.frames(1);
    EXPECT_NEAR(gl_->renderer().lastFrameStats().pixels, c.pixels, c.pixels * 0.01) << c.what;
  }
}

TEST_F(FillTest, ARenderTextureShowsOnlyWhatWasDrawnIntoIt) {
  Layer* layer = stage();
  layer->addChild(Sprite::create("back.png"))->setPosition(384, 512);
  auto owned = RenderTexture::create(500, 500);
  RenderTexture* rt = layer->addChild(std::move(owned));
  rt->setPosition(384, 512);
  Image fast, plain;
  double fastPixels = 0, plainPixels = 0;
  drawBothWays(fast, plain, fastPixels, plainPixels);
  EXPECT_LE(fastPixels, 768.0 * 1024 + 1) << "a clear texture draws nothing";
  EXPECT_EQ(worstDifference(fast, plain), 0);

  // An opaque block drawn in, then a hole rubbed out of it with stamps of colour zero; the
  // block then hides the backdrop, except through the hole.
  auto block = Sprite::create("block.png");
  block->setPosition(250, 250);
  rt->drawNode(block.get());
  rt->begin();
  for (int i = 0; i < 40; ++i) {
    auto stamp = Sprite::create("dot.png");
    stamp->setScale(6);
    stamp->setBlendFunc(BlendFunc::replace());
    stamp->setOpacity(0);
    stamp->setPosition(200 + i, 230);
    rt->drawNode(stamp.get());
  }
  rt->end();
  drawBothWays(fast, plain, fastPixels, plainPixels);
  EXPECT_LE(worstDifference(fast, plain), 1);
  EXPECT_LE(fastPixels, plainPixels - 20000) << "the block hides the backdrop";
  // The texture's lower-left corner is at (134, 262); the hole's middle at (220, 230) in it.
  const Rgba seen = pixelAt(fast, 134 + 220, 1024 - (262 + 230));
  const Rgba underneath = pixelAt(backdrop(768, 1024), 134 + 220, 1024 - (262 + 230));
  EXPECT_TRUE(near(seen, underneath, 1)) << "the backdrop shows through the hole: " << seen;
}

}  // namespace
}  // namespace zw::test
