// A frame shown in part of a larger framebuffer (a letterboxed window): the game draws as on its
// own frame, clipping and clears stay inside it, and the bars around it are black.
#include "RenderFixture.h"

namespace zw::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255},
    kBlue{0, 0, 255, 255};

// The game's frame is 384 x 512; the window is 600 x 512, so the frame sits 108 px from the left.
class FrameViewportTest : public RenderTest {
 protected:
  FrameViewportTest() : RenderTest({384, 512}) {}
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(gl_->resize({600, 512}));
    harness_.director->openGLView()->setFrameSize({384, 512});
    gl_->renderer().setFrameViewport(108, 0, 384, 512);
  }
  Image window() {
    Image img;
    EXPECT_TRUE(gl_->readFrame(img));
    return img;
  }
};

TEST_F(FrameViewportTest, TheGameDrawsInsideItsBoxBetweenBlackBars) {
  writeSolid("white.png", 8, 8, kWhite);
  writeSolid("red.png", 20, 20, kRed);
  Layer* layer = stage();
  Sprite* bg = layer->addChild(Sprite::create("white.png"));
  bg->setAnchorPoint({0, 0});
  bg->setScale(768.0f / 8, 1024.0f / 8);
  layer->addChild(Sprite::create("red.png"), 1)->setPosition(100, 200);
  harness_.frames(1);

  Image img = window();
  ASSERT_EQ(img.width, 600);
  PixelBox white = findColour(img, kWhite), red = findColour(img, kRed);
  EXPECT_EQ(white, (PixelBox{108, 0, 492, 512, 0})) << white;
  EXPECT_EQ(red, (PixelBox{108 + 45, 95, 108 + 55, 105, 0})) << red;
  EXPECT_EQ(findColour(img, kBlack).count, 2 * 108 * 512);

  // What the renderer reads back as "the frame" is the box alone.
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(gl_->renderer().readPixels(w, h, rgba));
  EXPECT_EQ(w, 384);
  EXPECT_EQ(h, 512);
  EXPECT_EQ(rgba[0], 255);  // top-left of the box is the white background, not a bar
}

TEST_F(FrameViewportTest, ClipsAndClearsStayInsideTheBox) {
  Renderer& r = gl_->renderer();
  TexturePtr white = whiteTexture();
  Color4B c{255, 255, 255, 255};
  Quad all{{0, 0, 0, 1, c}, {768, 0, 1, 1, c}, {0, 1024, 0, 0, c}, {768, 1024, 1, 0, c}};
  r.beginFrame({384, 512}, {768, 1024});
  r.clear({0, 0, 1, 1});
  r.pushScissor({0, 0, 200, 100});  // design units: 100 x 50 frame pixels at the corner
  r.drawQuad(white, BlendFunc::premultiplied(), all);
  r.popScissor();
  r.endFrame();

  Image img = window();
  EXPECT_EQ(findColour(img, kWhite), (PixelBox{108, 0, 208, 50, 0}));
  EXPECT_EQ(findColour(img, kBlue), (PixelBox{108, 0, 492, 512, 0}));
  EXPECT_EQ(findColour(img, kBlack).count, 2 * 108 * 512);
}

TEST_F(FrameViewportTest, AnEmptyViewportFillsTheFramebufferAgain) {
  gl_->renderer().setFrameViewport(0, 0, 0, 0);
  ASSERT_TRUE(gl_->resize({384, 512}));
  writeSolid("red.png", 20, 20, kRed);
  stage()->addChild(Sprite::create("red.png"))->setPosition(100, 200);
  harness_.frames(1);
  EXPECT_EQ(findColour(window(), kRed), (PixelBox{45, 95, 55, 105, 0}));
}

}  // namespace
}  // namespace zw::test
