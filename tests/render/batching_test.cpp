// How the batcher turns quads into draw calls, and how scissors clip.
#include "RenderFixture.h"
#include "engine/render/detail/GLBackend.h"
#include "engine/scene/RenderTexture.h"

namespace zw::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

TEST_F(RenderTest, DrawCallsFollowChangesOfTextureAndBlend) {
  writeSolid("a.png", 4, 4, kRed);
  writeSolid("b.png", 4, 4, kBlue);
  writeSolid("big-a.png", 200, 200, kRed);
  writeSolid("big-b.png", 200, 200, kBlue);
  struct Case {
    const char* what;
    std::function<void(Sprite&, int)> setup;
    int sprites;
    int drawCalls;
  };
  const Case cases[] = {
      {"one texture", [](Sprite&, int) {}, 100, 1},
      // Small pictures share a draw through several texture units, a few dozen quads at a
      // time; big ones, where each pixel should sample once, keep a draw each.
      {"alternating small textures",
       [](Sprite& s, int i) { s.setTexture(i % 2 ? "b.png" : "a.png"); }, 100,
       static_cast<int>((100 + GLBackend::kMaxSharedQuads - 1) / GLBackend::kMaxSharedQuads)},
      {"alternating big textures",
       [](Sprite& s, int i) { s.setTexture(i % 2 ? "big-b.png" : "big-a.png"); }, 100, 100},
      {"small textures between big ones",
       [](Sprite& s, int i) {
         s.setTexture(i % 10 == 9 ? "big-a.png" : i % 2 ? "b.png" : "a.png");
       },
       100, 20},
      {"two runs of textures",
       [](Sprite& s, int i) { s.setTexture(i < 50 ? "big-a.png" : "big-b.png"); }, 100, 2},
      {"alternating blend",
       [](Sprite& s, int i) {
         if (i % 2) s.setBlendFunc({blend::kSrcAlpha, blend::kOne});
       },
       10, 10},
      {"more quads than one batch holds", [](Sprite&, int) {},
       static_cast<int>(GLBackend::kMaxQuadsPerBatch) + 1, 2},
  };
  // Stacked opaque pictures would mostly be culled; this is about batching what is drawn.
  gl_->renderer().setReferencePath(true);
  Layer* layer = stage();
  for (const Case& c : cases) {
    layer->removeAllChildren();
    for (int i = 0; i < c.sprites; ++i) {
      Sprite* s = layer->addChild(Sprite::create("a.png"));
      s->setPosition(10 + i % 700, 10 + (i / 700) % 1000);
      c.setup(*s, i);
    }
    harness_.frames(1);
    const FrameStats& st = gl_->renderer().lastFrameStats();
    EXPECT_EQ(st.drawCalls, c.drawCalls) << c.what;
    EXPECT_EQ(st.quads, c.sprites) << c.what;
  }
}

TEST_F(RenderTest, SmallPicturesSharingDrawsEachShowTheirOwnPixels) {
  // More pictures than one draw has texture units, half translucent, one of them twice.
  constexpr int kPictures = 11;
  std::vector<Rgba> colours;
  for (int i = 0; i < kPictures; ++i) {
    const uint8_t a = i % 2 ? 255 : 128;
    colours.push_back({static_cast<uint8_t>(20 * i), static_cast<uint8_t>(250 - 20 * i),
                       static_cast<uint8_t>(i % 3 * 100), a});
    writeSolid("p" + std::to_string(i) + ".png", 20, 20, colours.back());
  }
  Layer* layer = stage();
  for (int i = 0; i <= kPictures; ++i) {
    Sprite* s = layer->addChild(Sprite::create("p" + std::to_string(i % kPictures) + ".png"));
    s->setPosition(30 + 50 * i, 500);
  }
  harness_.frames(1);
  EXPECT_LE(gl_->renderer().lastFrameStats().drawCalls, 2);
  Image img = frame();
  for (int i = 0; i <= kPictures; ++i) {
    const Rgba c = colours[i % kPictures];
    // Over the black frame, a translucent picture shows its colour scaled by its alpha.
    const Rgba shown{static_cast<uint8_t>(c.r * c.a / 255), static_cast<uint8_t>(c.g * c.a / 255),
                     static_cast<uint8_t>(c.b * c.a / 255), 255};
    EXPECT_TRUE(near(pixelAt(img, 30 + 50 * i, 1024 - 500), shown, 3))
        << "picture " << i << ": " << pixelAt(img, 30 + 50 * i, 1024 - 500) << " vs " << shown;
  }
}

/// Quads of plain colours over a backdrop, each of its own blend, all of one picture.
class PlainQuads : public Node {
 public:
  struct Item {
    Color4B colour;
    BlendFunc blend;
  };
  PlainQuads(TexturePtr backdrop, std::vector<Item> items)
      : backdrop_(std::move(backdrop)), items_(std::move(items)) {}
  TexturePtr plain;
  void draw(Renderer& r, const AffineTransform&) override {
    auto quad = [](float x0, float y0, float x1, float y1, Color4B c) {
      return Quad{{x0, y0, 0, 1, c}, {x1, y0, 1, 1, c}, {x0, y1, 0, 0, c}, {x1, y1, 1, 0, c}};
    };
    r.drawQuad(backdrop_, BlendFunc::premultiplied(), quad(0, 0, 768, 1024, {255, 255, 255, 255}));
    for (size_t i = 0; i < items_.size(); ++i) {
      const float y = 40 + 90 * static_cast<float>(i);
      r.drawQuad(plain, items_[i].blend, quad(100, y, 668, y + 70, items_[i].colour));
    }
  }

 private:
  TexturePtr backdrop_;
  std::vector<Item> items_;
};

TEST_F(RenderTest, PlainColourQuadsLookAsWhenTheirWhiteTexelIsSampled) {
  // The one-white-texel picture is drawn without sampling it; a 2 x 2 white picture is
  // sampled. Over a gradient, under every blend the game uses, the two must not differ.
  Image g = backdrop(768, 1024);
  auto quads = std::make_unique<PlainQuads>(
      std::make_shared<Texture2D>("<gradient>", g.width, g.height, g.rgba),
      std::vector<PlainQuads::Item>{
          {{200, 40, 90, 255}, BlendFunc::premultiplied()},
          {{60, 30, 10, 128}, BlendFunc::premultiplied()},
          {{255, 255, 255, 255}, BlendFunc::premultiplied()},
          {{0, 0, 0, 102}, BlendFunc::premultiplied()},  // a fade's veil
          {{90, 90, 40, 60}, {blend::kOne, blend::kOne}},  // additive
          {{30, 200, 90, 200}, BlendFunc::replace()},
          {{0, 0, 0, 0}, BlendFunc::replace()},  // an eraser's stamp
          {{120, 60, 200, 255}, {blend::kSrcAlpha, blend::kOneMinusSrcAlpha}},
      });
  PlainQuads* node = stage()->addChild(std::move(quads));
  node->plain = whiteTexture();
  const Image unsampled = frame();
  node->plain = std::make_shared<Texture2D>("<white 2x2>", 2, 2, std::vector<uint8_t>(16, 255));
  const Image sampled = frame();
  EXPECT_EQ(worstDifference(unsampled, sampled), 0);
}

TEST_F(RenderTest, InvisibleAndTransparentSpritesCostNothing) {
  writeSolid("a.png", 4, 4, kRed);
  Layer* layer = stage();
  layer->addChild(Sprite::create("a.png"))->setVisible(false);
  layer->addChild(Sprite::create("a.png"))->setOpacity(0);
  harness_.frames(1);
  EXPECT_EQ(gl_->renderer().lastFrameStats().drawCalls, 0);
  EXPECT_EQ(gl_->renderer().lastFrameStats().quads, 0);
}

class HalfFrameTest : public RenderTest {
 protected:
  HalfFrameTest() : RenderTest({384, 512}) {}
};

TEST_F(HalfFrameTest, ScissorClipsChildrenToTheIntersectionOfNestedBoxes) {
  writeSolid("big.png", 400, 400, kRed);
  writeSolid("b.png", 4, 4, kBlue);
  Layer* layer = stage();
  ClipNode* outer = layer->addChild(std::make_unique<ClipNode>());
  outer->setPosition(100, 200);
  outer->setContentSize({200, 100});  // design 100..300 x 200..300
  outer->addChild(Sprite::create("big.png"))->setPosition(100, 50);
  ClipNode* inner = outer->addChild(std::make_unique<ClipNode>(), 1);
  inner->setPosition(150, 50);
  inner->setContentSize({100, 100});  // design 250..350 x 250..350, cut by the outer box
  Sprite* blue = inner->addChild(Sprite::create("b.png"));
  blue->setScale(100);
  // Outside every clip again: drawn whole.
  Sprite* after = layer->addChild(Sprite::create("b.png"));
  after->setScale(10);
  after->setPosition(600, 800);

  Image img = frame();  // half scale: design units / 2
  PixelBox red = findColour(img, kRed), blueBox = findColour(img, kBlue);
  EXPECT_EQ(red, (PixelBox{50, 100, 150, 150})) << red;
  EXPECT_EQ(red.count, 100 * 50 - 25 * 25);  // minus the blue corner
  EXPECT_EQ(blueBox.count, 25 * 25 + 20 * 20) << blueBox;
  EXPECT_TRUE(near(pixelAt(img, 130, 512 - 140), kBlue, 1));
  EXPECT_TRUE(near(pixelAt(img, 300, 512 - 400), kBlue, 1));
}

TEST_F(RenderTest, ScissorInsideARenderTextureUsesItsPixels) {
  writeSolid("big.png", 400, 400, kRed);
  auto clip = std::make_unique<ClipNode>();
  clip->setPosition(10, 20);
  clip->setContentSize({30, 40});
  clip->addChild(Sprite::create("big.png"));
  auto rt = RenderTexture::create(100, 100);
  rt->drawNode(clip.get());
  Image pic;
  ASSERT_TRUE(rt->readPixels(pic));
  PixelBox red = findColour(pic, kRed);
  EXPECT_EQ(red, (PixelBox{10, 20, 40, 60})) << red;
  EXPECT_EQ(red.count, 30 * 40);
}

}  // namespace
}  // namespace zw::test
