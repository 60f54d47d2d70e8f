// Render textures: erasing with replace-blended stamps, drawing trees offscreen, showing the
// result the right way up, reading it back and saving it as a PNG.
#include <fstream>

#include "RenderFixture.h"
#include "engine/scene/RenderTexture.h"

namespace zw::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0};

struct IRect {
  int x0, y0, x1, y1;  // y up, half-open
  bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

/// Pixels (y up) whose colour is not the one expected from the rectangles.
int mismatches(const Image& img, const std::vector<IRect>& holes, Rgba inside, Rgba outside) {
  int bad = 0;
  for (int row = 0; row < img.height; ++row)
    for (int x = 0; x < img.width; ++x) {
      const int y = img.height - 1 - row;
      bool in = false;
      for (const IRect& r : holes) in = in || r.contains(x, y);
      if (!near(pixelAt(img, x, row), in ? inside : outside, 1)) ++bad;
    }
  return bad;
}

TEST_F(RenderTest, ReplaceBlendedStampsEraseExactlyTheirRectangles) {
  // The stamp picture has transparent corners; replace blending with opacity 0 still writes
  // zeros over its whole rectangle.
  Image stampPic = solidImage(20, 20, {255, 255, 255, 255});
  for (int i : {0, 19, 380, 399}) stampPic.rgba[i * 4 + 3] = 0;
  writePicture("stamp.png", stampPic);
  Layer* layer = stage();
  auto rtOwned = RenderTexture::create(200, 200);
  RenderTexture* rt = layer->addChild(std::move(rtOwned));
  rt->setPosition(384, 512);
  rt->clear(1, 0, 0, 1);

  // As a touch handler does it: between frames, one drawing pass, stamps freed afterwards.
  std::vector<std::unique_ptr<Sprite>> stamps;
  rt->begin();
  for (Vec2 p : {Vec2{50, 60}, Vec2{150, 120}}) {
    auto s = Sprite::create("stamp.png");
    s->setBlendFunc(BlendFunc::replace());
    s->setOpacity(0);
    s->setPosition(p);
    rt->drawNode(s.get());
    stamps.push_back(std::move(s));
  }
  rt->end();
  stamps.clear();

  const std::vector<IRect> holes{{40, 50, 60, 70}, {140, 110, 160, 130}};
  Image pic;
  ASSERT_TRUE(rt->readPixels(pic));
  ASSERT_EQ(pic.width, 200);
  ASSERT_EQ(pic.height, 200);
  EXPECT_EQ(mismatches(pic, holes, kClear, kRed), 0);

  // On screen the texture stands upright at its place: holes over the black frame.
  Image img = frame();
  Image shown{200, 200, std::vector<uint8_t>(200 * 200 * 4)};
  for (int row = 0; row < 200; ++row)
    std::copy_n(&img.rgba[((1024 - 612 + row) * 768 + 284) * 4], 200 * 4,
                &shown.rgba[row * 200 * 4]);
  EXPECT_EQ(mismatches(shown, holes, {0, 0, 0, 255}, kRed), 0);
}

/// A node tree with rotation, scale, nesting, opacity, mirroring and a replace-blended child.
void buildTree(Layer* layer, RenderTest& t) {
  Image pic = solidImage(32, 24, {40, 200, 90, 255});
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 12; ++x) {
      uint8_t* p = &pic.rgba[(y * 32 + x) * 4];
      p[0] = 250;
      p[3] = static_cast<uint8_t>(120 + 5 * y);
    }
  t.writePicture("tree.png", pic);
  Sprite* a = layer->addChild(Sprite::create("tree.png"));
  a->setPosition(200, 300);
  a->setScale(3, 2);
  a->setRotation(30);
  Sprite* b = a->addChild(Sprite::create("tree.png"), -1);
  b->setPosition(40, 30);
  b->setFlippedX(true);
  b->setOpacity(160);
  Sprite* c = layer->addChild(Sprite::create("tree.png"), 2);
  c->setPosition(600, 800);
  c->setScale(5);
  Sprite* d = c->addChild(Sprite::create("tree.png"));
  d->setPosition(16, 12);
  d->setScale(0.5f);
  d->setBlendFunc(BlendFunc::replace());
}

TEST_F(RenderTest, TreeDrawnIntoRenderTextureMatchesTheSameTreeOnScreen) {
  Layer* layer = stage();
  buildTree(layer, *this);
  Image onScreen = frame();

  auto rt = RenderTexture::create(768, 1024);
  rt->clear(0, 0, 0, 1);  // the frame starts black too
  rt->begin();
  rt->drawNode(layer);
  rt->end();
  Image offscreen;
  ASSERT_TRUE(rt->readPixels(offscreen));
  ASSERT_EQ(offscreen.rgba.size(), onScreen.rgba.size());
  // The texture reads back with straight alpha; the screen shows colours over black, opaque.
  int worst = 0, coloured = 0;
  for (size_t i = 0; i < onScreen.rgba.size(); i += 4) {
    const int a = offscreen.rgba[i + 3];
    for (int c = 0; c < 3; ++c)
      worst =
          std::max(worst, std::abs(onScreen.rgba[i + c] - (offscreen.rgba[i + c] * a + 127) / 255));
    worst = std::max(worst, 255 - onScreen.rgba[i + 3]);
    if (onScreen.rgba[i + 1] > 100) ++coloured;
  }
  EXPECT_LE(worst, 2);
  EXPECT_GT(coloured, 5000);  // the tree is really there
}

TEST_F(RenderTest, WindowSizedSnapshotAtTheCentreLooksLikeTheLayerItReplaces) {
  // Draw a layer into a window-sized texture at the window centre, then hide the layer: the
  // frame must not change.
  Layer* layer = stage();
  Layer* face = layer->addChild(Layer::create());
  face->init();
  buildTree(face, *this);
  Image before = frame();

  RenderTexture* snap = layer->addChild(RenderTexture::create(768, 1024), 1);
  snap->setPosition(384, 512);
  snap->clear(0, 0, 0, 0);
  snap->begin();
  face->setScaleY(1.0f);
  snap->drawNode(face);
  snap->end();
  face->setVisible(false);
  Image after = frame();

  int worst = 0;
  for (size_t i = 0; i < before.rgba.size(); ++i)
    worst = std::max(worst, std::abs(before.rgba[i] - after.rgba[i]));
  EXPECT_LE(worst, 1);
}

TEST_F(RenderTest, DrawNodeUsesTheNodesOwnTransformAndNothingAbove) {
  writeSolid("dot.png", 10, 10, kRed);
  Layer* layer = stage();
  Node* holder = layer->addChild(Node::create());
  holder->setPosition(300, 300);
  holder->setScale(4);
  Sprite* dot = holder->addChild(Sprite::create("dot.png"));
  dot->setPosition(20, 30);

  auto rt = RenderTexture::create(100, 100);
  rt->drawNode(dot);  // alone it begins and ends by itself
  Image pic;
  ASSERT_TRUE(rt->readPixels(pic));
  EXPECT_EQ(mismatches(pic, {{15, 25, 25, 35}}, kRed, kClear), 0);
}

TEST_F(RenderTest, SavedPngHasTheSamePixelsAlphaAndOrientation) {
  writeSolid("glass.png", 40, 20, {30, 60, 250, 128});
  writeSolid("solid.png", 40, 20, {250, 200, 10, 255});
  Layer* layer = stage();
  Sprite* top = layer->addChild(Sprite::create("glass.png"));
  top->setPosition(50, 180);  // near the top of a 100 x 200 picture
  Sprite* bottom = layer->addChild(Sprite::create("solid.png"));
  bottom->setPosition(50, 20);

  auto rt = RenderTexture::create(100, 200);
  rt->clear(0, 0, 0, 0);
  rt->drawNode(layer);
  // An older screenshot is replaced whole.
  const std::string path = FileUtils::instance().writablePath() + "ScreenShot.png";
  std::ofstream(path) << "an old, broken file";
  ASSERT_TRUE(rt->saveToFile("ScreenShot.png"));

  Image read, saved;
  ASSERT_TRUE(rt->readPixels(read));
  ASSERT_TRUE(loadPng(path, saved));
  ASSERT_EQ(saved.width, 100);
  ASSERT_EQ(saved.height, 200);
  EXPECT_EQ(saved.rgba, read.rgba);
  EXPECT_TRUE(near(pixelAt(saved, 50, 20), {30, 60, 250, 128}, 3)) << pixelAt(saved, 50, 20);
  EXPECT_TRUE(near(pixelAt(saved, 50, 180), {250, 200, 10, 255}, 1));
  EXPECT_EQ(pixelAt(saved, 50, 100).a, 0);

  auto events = harness_.trace.find("file", "path", "ScreenShot.png");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0]->getBool("ok"));
  size_t files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_ / "out")) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(RenderTest, FailedSaveReturnsFalseLogsOneLineAndTracesIt) {
  auto rt = RenderTexture::create(8, 8);
  rt->clear(1, 1, 1, 1);
  // The writable folder turned into a file: nothing can be written below it.
  std::filesystem::remove_all(dir_ / "out");
  std::ofstream(dir_ / "out") << "x";
  harness_.trace.clear();

  EXPECT_FALSE(rt->saveToFile("ScreenShot.png"));
  EXPECT_EQ(harness_.trace.count("log"), 1u);
  auto events = harness_.trace.find("file", "path", "ScreenShot.png");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0]->getBool("ok"));
}

TEST(RenderTextureWithoutRenderer, EveryCallIsAHarmlessNoOp) {
  EngineHarness h;
  Layer* layer = h.runLayer<Layer>();
  RenderTexture* rt = layer->addChild(RenderTexture::create(64, 32));
  EXPECT_EQ(rt->contentSize(), (Size{64, 32}));
  EXPECT_EQ(rt->anchorPoint(), (Vec2{0.5f, 0.5f}));
  rt->clear(0, 0, 0, 0);
  rt->begin();
  rt->drawNode(layer);
  rt->end();
  rt->end();  // unmatched: ignored
  Image img;
  EXPECT_FALSE(rt->readPixels(img));
  EXPECT_FALSE(rt->saveToFile("ScreenShot.png"));
  h.frames(3);
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

}  // namespace
}  // namespace zw::test
