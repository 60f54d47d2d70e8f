// A frame whose framebuffer kept the last one is drawn again only where it changed, and looks
// as the same frame drawn whole does; the damage it is drawn in is rectangles that do not
// overlap and cover every change.
#include <cstring>
#include <functional>
#include <random>

#include "RenderFixture.h"
#include "engine/render/Image.h"
#include "engine/render/passes/FrameDamage.h"
#include "engine/scene/RenderTexture.h"

namespace zw::test {
namespace {

// Runs the renderer through pairs of nearly equal frames and compares the partly redrawn picture
// with the same scene forced to draw whole, checking also how many pixels were drawn. A second
// kind of test needs no stage: it feeds random quad lists to FrameDamage and checks the returned
// rectangles by brute force. Both rest on memory of the previous frame, so the order of calls
// matters: a baseline must be drawn or compared first, and statistics are read before the next
// frame replaces them.
class FrameDamageTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    writePicture("back.png", backdrop(768, 1024));
    writePicture("disc.png", softDisc(120));
    writeSolid("stamp.png", 16, 16, {255, 255, 255, 255});
  }
};

/// What a case starts from and what it changes between two frames.
struct Scene {
  Sprite* a = nullptr;  // a disc in the upper left
  Sprite* b = nullptr;  // a disc in the lower right
  RenderTexture* rt = nullptr;
  Layer* layer = nullptr;
};

// The sprite lives only for this call, so it is drawn between begin and end and freed on return.
void stampInto(RenderTexture* rt, Vec2 at, BlendFunc blend, uint8_t opacity) {
  auto s = Sprite::create("stamp.png");
  s->setBlendFunc(blend);
  s->setOpacity(opacity);
  s->setPosition(at);
  rt->begin();
  rt->drawNode(s.get());
  rt->end();
}

TEST_F(FrameDamageTest, AFrameDrawnOnlyWhereItChangedLooksAsWhenDrawnWhole) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    double mostShare;  // of the whole frame's pixels the frame drawn again may draw
  };
  const Case cases[] = {
      {"a disc moves a little", [](Scene& s) { s.a->setPosition(201.5f, 803.25f); }, 0.2},
      {"a disc fades", [](Scene& s) { s.b->setOpacity(120); }, 0.2},
      {"a disc turns", [](Scene& s) { s.a->setRotation(33.3f); }, 0.2},
      {"a disc goes", [](Scene& s) { s.a->removeFromParent(); }, 0.2},
      {"a disc comes on top",
       [](Scene& s) { s.layer->addChild(Sprite::create("disc.png"))->setPosition(500, 300); }, 0.2},
      {"both discs move, far apart",
       [](Scene& s) {
         s.a->setPosition(190, 790);
         s.b->setPosition(610, 210);
       },
       0.2},
      {"the render texture under a still picture is stamped, and shown at a scale",
       [](Scene& s) {
         // No node on the stage moves here: only the texture's contents change, so comparing quads
         // alone would miss it. The 16 x 16 stamp shows as 24 x 12 at scale 1.5 by 0.75.
         stampInto(s.rt, {37, 51}, BlendFunc::premultiplied(), 255);
       },
       0.2},
      {"the render texture is erased where it shows",
       [](Scene& s) {
         // With replace blending, opacity 0 writes zeros over the stamp's rectangle instead of
         // leaving it untouched.
         stampInto(s.rt, {120, 30}, BlendFunc::replace(), 0);
       },
       0.2},
      {"the render texture is cleared", [](Scene& s) { s.rt->clear(0, 0.5f, 1, 1); }, 0.5},
      {"nothing changes", [](Scene&) {}, 0},
  };
  GLRenderer& r = gl_->renderer();
  Layer* layer = stage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rebuilds the scene, so no change leaks into the next; the raw pointers of the
    // previous Scene are dead from here on.
    layer->removeAllChildren();
    Scene s;
    s.layer = layer;
    s.layer->addChild(Sprite::create("back.png"))->setPosition(384, 512);
    s.rt = s.layer->addChild(RenderTexture::create(160, 100));
    s.rt->clear(0.2f, 0.1f, 0.6f, 0.8f);
    s.rt->setPosition(384, 500);
    s.rt->setScale(1.5f, 0.75f);
    s.a = s.layer->addChild(Sprite::create("disc.png"));
    s.a->setPosition(200, 800);
    s.b = s.layer->addChild(Sprite::create("disc.png"));
    s.b->setPosition(600, 200);
    frame();
    frame();  // drawn whole, then again with nothing changed
    c.change(s);
    const Image damaged = frame();
    // Both figures are copied now because the whole frame drawn below overwrites the statistics.
    const double drawn = r.lastFrameStats().pixels;
    const int drawCalls = r.lastFrameStats().drawCalls;
    r.redrawWhole();
    const Image whole = frame();
    EXPECT_LE(worstDifference(damaged, whole), 1);
    // The statistics now describe the whole frame, which makes them the measure for the share. A
    // share of 0 demands that no pixel was drawn.
    EXPECT_LE(drawn, c.mostShare * r.lastFrameStats().pixels);
    if (c.mostShare == 0) {
      EXPECT_EQ(drawCalls, 0);
    }
  }
}

TEST_F(FrameDamageTest, AFramebufferThatDoesNotKeepItsPixelsIsDrawnWholeEveryFrame) {
  GLRenderer& r = gl_->renderer();
  r.setFrameKeepsPixels(false);
  stage()->addChild(Sprite::create("back.png"))->setPosition(384, 512);
  frame();
  // The second frame is the one tested: nothing changed since the first, yet it must still cover
  // all 768 x 1024 pixels.
  frame();
  EXPECT_GE(r.lastFrameStats().pixels, 768.0 * 1024);
}

TEST(FrameDamage, RectanglesNeverOverlapAndCoverEveryChange) {
  // Random quads moving, coming and going over many frames.
  std::mt19937 rng(7);
  // Quads may hang over the left and bottom edges or lie wholly right of the target, as x can
  // reach 800 while the target ends at 768.
  std::uniform_real_distribution<float> pos(-50, 800), size(4, 200);
  auto quad = [&] {
    const float x = pos(rng), y = pos(rng), w = size(rng), h = size(rng);
    const Color4B c{255, 255, 255, 255};
    return Quad{{x, y, 0, 1, c}, {x + w, y, 1, 1, c}, {x, y + h, 0, 0, c}, {x + w, y + h, 1, 0, c}};
  };
  const TargetPixels target{1, 1, 768, 1024};
  const PixelRect all{0, 0, 768, 1024};
  std::vector<Quad> quads(40);
  for (Quad& q : quads) q = quad();
  auto picture = std::make_shared<Texture2D>("p", 4, 4, std::vector<uint8_t>(64, 255));
  FrameDamage damage;
  for (int frame = 0; frame < 300; ++frame) {
    const std::vector<Quad> before = quads;
    const int changes = frame % 7;
    for (int i = 0; i < changes; ++i) quads[rng() % quads.size()] = quad();
    // Erasing and inserting shift the later quads in the list without changing them. The list
    // starts at 40 and gains more than it loses, so the modulo never meets an empty list.
    if (frame % 5 == 0) quads.erase(quads.begin() + static_cast<long>(rng() % quads.size()));
    if (frame % 3 == 0)
      quads.insert(quads.begin() + static_cast<long>(rng() % quads.size()), quad());
    DrawList draws;
    draws.add(picture.get(), BlendFunc::premultiplied(), all, quads.data(), quads.size());
    // Compares with the list given in the previous call, so it must run exactly once per frame
    // here.
    const std::vector<PixelRect> rects = damage.compare(draws, target);
    if (frame == 0) {
      ASSERT_EQ(rects, std::vector<PixelRect>{all});
      continue;
    }
    ASSERT_LE(rects.size(), FrameDamage::kMaxRects);
    // Rectangles are half-open: one ending at x1 = 100 and another starting at x0 = 100 touch but
    // do not overlap.
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        ASSERT_TRUE(rects[i].x1 <= rects[j].x0 || rects[j].x1 <= rects[i].x0 ||
                    rects[i].y1 <= rects[j].y0 || rects[j].y1 <= rects[i].y0)
            << "frame " << frame;
    // Every pixel covered by a different sequence of quads lies in a rectangle.
    auto covering = [&](const std::vector<Quad>& qs, int x, int y) {
      std::vector<const Quad*> on;
      for (const Quad& q : qs)
        if (x >= q.bl.x && x + 1 <= q.br.x && y >= q.bl.y && y + 1 <= q.tl.y) on.push_back(&q);
      return on;
    };
    // Samples one pixel in each 8 x 8 block, 96 x 128 = 12288 per frame.
    for (int y = 0; y < 1024; y += 8)
      for (int x = 0; x < 768; x += 8) {
        const auto was = covering(before, x, y), is = covering(quads, x, y);
        // Sizes are compared first so that the loop never reads past the shorter list. Order
        // counts too, since a different stacking can look different.
        bool same = was.size() == is.size();
        for (size_t k = 0; same && k < was.size(); ++k)
          same = std::memcmp(was[k], is[k], sizeof(Quad)) == 0;
        if (same) continue;
        bool inside = false;
        for (const PixelRect& r : rects)
          inside = inside || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
        ASSERT_TRUE(inside) << "frame " << frame << " pixel " << x << "," << y;
      }
  }
  // After this the same quads must come back as the whole target once; the second compare then
  // finds nothing changed.
  damage.invalidate();
  DrawList draws;
  draws.add(picture.get(), BlendFunc::premultiplied(), all, quads.data(), quads.size());
  EXPECT_EQ(damage.compare(draws, target), std::vector<PixelRect>{all});
  EXPECT_TRUE(damage.compare(draws, target).empty());
}

}  // namespace
}  // namespace zw::test
