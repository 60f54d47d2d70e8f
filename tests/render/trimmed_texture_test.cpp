// Pictures stored without their transparent borders look and behave as the whole picture.
#include "RenderFixture.h"
#include "engine/scene/RenderTexture.h"

namespace zw::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

/// 400 x 300, transparent but for a red 40 x 20 block whose centre is at picture pixel
/// (320, 60) (origin top-left): off centre, so flips show.
Image blockPicture() {
  Image img = solidImage(400, 300, {0, 0, 0, 0});
  for (int y = 50; y < 70; ++y)
    for (int x = 300; x < 340; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * 400 + x) * 4];
      p[0] = 255;
      p[3] = 255;
    }
  return img;
}

TEST_F(RenderTest, ATrimmedPictureKeepsItsSizeAndShowsWhereTheWholeOneWould) {
  writePicture("block.png", blockPicture());
  TexturePtr tex = TextureCache::instance().load("block.png");
  EXPECT_EQ(tex->contentSize(), (Size{400, 300}));
  EXPECT_LT(tex->byteSize(), 400u * 300 * 4 / 10) << "the borders are not stored";

  struct Case {
    const char* what;
    bool flipX, flipY;
    int x, row;  // where the block's centre shows in the frame (rows from the top)
    int mirrorX, mirrorRow;
  };
  // The sprite's lower-left corner sits at (184, 362); its picture's top row at y = 662.
  const Case cases[] = {
      {"plain", false, false, 504, 1024 - 602, 264, 1024 - 602},
      {"flipped in x", true, false, 264, 1024 - 602, 504, 1024 - 602},
      {"flipped in y", false, true, 504, 1024 - 422, 504, 1024 - 602},
  };
  Layer* layer = stage();
  for (const Case& c : cases) {
    layer->removeAllChildren();
    Sprite* s = layer->addChild(Sprite::create("block.png"));
    EXPECT_EQ(s->contentSize(), (Size{400, 300}));
    s->setPosition(384, 512);
    s->setFlippedX(c.flipX);
    s->setFlippedY(c.flipY);
    Image img = frame();
    EXPECT_TRUE(near(pixelAt(img, c.x, c.row), kRed, 2))
        << c.what << ": " << pixelAt(img, c.x, c.row);
    EXPECT_TRUE(near(pixelAt(img, c.mirrorX, c.mirrorRow), kBlack, 2)) << c.what;
  }
}

TEST_F(RenderTest, ATrimmedPictureDrawnToReplaceStillWritesItsWholeRectangle) {
  writePicture("block.png", blockPicture());
  stage();
  auto rt = RenderTexture::create(500, 400);
  ASSERT_TRUE(rt);
  rt->clear(0, 0, 1, 1);
  auto stamp = Sprite::create("block.png");
  stamp->setBlendFunc(BlendFunc::replace());
  stamp->setPosition(250, 200);  // covers x 50..450, y 50..350 of the target
  rt->begin();
  rt->drawNode(stamp.get());
  rt->end();
  Image img;
  ASSERT_TRUE(rt->readPixels(img));
  // Rows from the top: the picture's top row is target row 50.
  EXPECT_EQ(pixelAt(img, 60, 60).a, 0) << "a trimmed-off border still erases";
  EXPECT_EQ(pixelAt(img, 440, 340).a, 0);
  EXPECT_TRUE(near(pixelAt(img, 50 + 320, 50 + 60), kRed, 2)) << pixelAt(img, 370, 110);
  EXPECT_TRUE(near(pixelAt(img, 20, 20), {0, 0, 255, 255}, 2)) << "outside stays";
}

}  // namespace
}  // namespace zw::test
