// Sprites through the GL renderer: where they land on frames of several sizes, what colour they
// leave, and which way round they face.
#include "RenderFixture.h"

namespace zw::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// Runs the placement test once per frame size. The parameter has to reach the RenderTest
// constructor, because the frame's size is settled there, before the test body runs.
class SpritePlacementTest : public RenderTest, public ::testing::WithParamInterface<Size> {
 protected:
  SpritePlacementTest() : RenderTest(GetParam()) {}
};

// Design space is 768 x 1024 and each axis is scaled by itself, so a frame of another shape
// stretches sprites instead of adding borders. On 1536 x 1024, sx is 2 and sy is 1: the red
// square, centred at (100, 200), must fill x 180..220 and y 190..210.
TEST_P(SpritePlacementTest, SpriteCoversItsDesignBoxStretchedToTheFrame) {
  writeSolid("red.png", 20, 20, kRed);
  writeSolid("green.png", 40, 10, kGreen);
  Layer* layer = stage();
  layer->addChild(Sprite::create("red.png"))->setPosition(100, 200);
  Sprite* green = layer->addChild(Sprite::create("green.png"));
  // With the anchor at the lower-left corner the position is that corner, so the box is 600..640
  // by 900..910. The red sprite keeps its centred anchor.
  green->setAnchorPoint({0, 0});
  green->setPosition(600, 900);

  Image img = frame();
  const Size f = GetParam();
  ASSERT_EQ(img.width, static_cast<int>(f.width));
  ASSERT_EQ(img.height, static_cast<int>(f.height));
  const float sx = f.width / 768, sy = f.height / 1024;
  // The casts truncate, which loses nothing here: every edge lands on a whole pixel for the sizes
  // below. A new frame size must keep that true. The count of 0 is only a filler; the real counts
  // are checked against the box areas afterwards.
  auto box = [&](float x0, float y0, float x1, float y1, int n) {
    return PixelBox{static_cast<int>(x0 * sx), static_cast<int>(y0 * sy), static_cast<int>(x1 * sx),
                    static_cast<int>(y1 * sy), n};
  };
  PixelBox red = findColour(img, kRed), grn = findColour(img, kGreen);
  EXPECT_EQ(red, box(90, 190, 110, 210, 0)) << red;
  EXPECT_EQ(grn, box(600, 900, 640, 910, 0)) << grn;
  // Solid: every pixel in the box has the colour.
  EXPECT_EQ(red.count, (red.x1 - red.x0) * (red.y1 - red.y0));
  EXPECT_EQ(grn.count, (grn.x1 - grn.x0) * (grn.y1 - grn.y0));
  EXPECT_EQ(pixelAt(img, 0, 0).a, 255);
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, SpritePlacementTest,
                         ::testing::Values(Size{768, 1024}, Size{384, 512}, Size{1536, 1024}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // float sizes become integers first, giving names such as 1536x1024.
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

TEST_F(RenderTest, OpacityAndPremultipliedAlphaGiveTheBlendedColour) {
  struct Case {
    const char* what;
    Rgba picture;
    uint8_t opacity;
    bool overWhite;
    Rgba expected;
  };
  // Expected values are picture alpha times opacity, blended over the background. In the case
  // where both are 128, coverage is 128/255 squared, about 0.252, so white keeps 0.748 x 255 = 191
  // in red and green, while blue stays at 255.
  const Case cases[] = {
      {"opaque", kRed, 255, false, kRed},
      {"half-transparent picture over black", {255, 0, 0, 128}, 255, false, {128, 0, 0, 255}},
      {"half-transparent picture over white", {255, 0, 0, 128}, 255, true, {255, 127, 127, 255}},
      {"half opacity over black", kRed, 128, false, {128, 0, 0, 255}},
      {"half opacity over white", kRed, 128, true, {255, 127, 127, 255}},
      {"opacity and alpha multiply", {0, 0, 255, 128}, 128, true, {191, 191, 255, 255}},
      {"transparent picture leaves white", {0, 255, 0, 0}, 255, true, kWhite},
  };
  writeSolid("white.png", 4, 4, kWhite);
  Layer* layer = stage();
  int i = 0;
  for (const Case& c : cases) {
    // A file name per case keeps the texture cache from returning an earlier case's picture.
    const std::string name = "case" + std::to_string(i) + ".png";
    writeSolid(name, 16, 16, c.picture);
    // Cases stand 60 apart and the white backgrounds are 40 wide, so neighbours never overlap. The
    // index moves on here, after the name has used it, and the checking loop below must step the
    // same way.
    const float x = 40 + 60.0f * i++;
    if (c.overWhite) {
      Sprite* bg = layer->addChild(Sprite::create("white.png"));
      bg->setScale(10);
      bg->setPosition(x, 500);
    }
    Sprite* s = layer->addChild(Sprite::create(name), 1);
    s->setOpacity(c.opacity);
    s->setPosition(x, 500);
  }
  Image img = frame();
  i = 0;
  for (const Case& c : cases) {
    const int x = 40 + 60 * i++;
    EXPECT_TRUE(near(pixelAt(img, x, 1024 - 500), c.expected, 2))
        << c.what << ": " << pixelAt(img, x, 1024 - 500) << " expected " << c.expected;
  }
}

TEST_F(RenderTest, SpriteFacesTheWayItsPictureAndFlipSay) {
  // Left half red, right half blue, top two rows green: the PNG's first row is the top.
  Image pic = solidImage(20, 10, kRed);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) {
      uint8_t* p = &pic.rgba[(y * 20 + x) * 4];
      p[0] = 0;
      p[2] = 255;
    }
  // The first 40 pixels of the buffer are rows 0 and 1 of the 20-wide picture. This runs after the
  // blue half is painted, so green replaces both colours there.
  for (int x = 0; x < 20 * 2; ++x) {
    uint8_t* p = &pic.rgba[x * 4];
    p[0] = 0;
    p[1] = 255;
    p[2] = 0;
  }
  writePicture("halves.png", pic);
  Layer* layer = stage();
  Sprite* plain = layer->addChild(Sprite::create("halves.png"));
  plain->setScale(4);
  plain->setPosition(200, 500);
  Sprite* mirrored = layer->addChild(Sprite::create("halves.png"));
  mirrored->setScale(4);
  mirrored->setPosition(500, 500);
  mirrored->setFlippedX(true);

  Image img = frame();
  const int row = 1024 - 500, topRow = 1024 - 517;  // sprite spans y 480..520, green 512..520
  // At scale 4 the sprite is 80 wide, so 20 to the left of the centre is picture column 5 and 20
  // to the right is column 15, well away from the colour seam.
  EXPECT_TRUE(near(pixelAt(img, 200 - 20, row), kRed, 2));
  EXPECT_TRUE(near(pixelAt(img, 200 + 20, row), kBlue, 2));
  EXPECT_TRUE(near(pixelAt(img, 500 - 20, row), kBlue, 2));
  EXPECT_TRUE(near(pixelAt(img, 500 + 20, row), kRed, 2));
  EXPECT_TRUE(near(pixelAt(img, 200, topRow), kGreen, 2)) << pixelAt(img, 200, topRow);
  EXPECT_TRUE(near(pixelAt(img, 500, topRow), kGreen, 2));
  EXPECT_TRUE(near(pixelAt(img, 200 - 20, 1024 - 483), kRed, 2));  // bottom row: not green
}

}  // namespace
}  // namespace zw::test
