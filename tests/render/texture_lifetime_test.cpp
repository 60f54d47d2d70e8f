// Textures on the GPU: uploaded once, freed with their last user, bounded across scene visits,
// and a missing picture shown as a placeholder.
#include "RenderFixture.h"
#include "engine/scene/RenderTexture.h"

namespace zw::test {
namespace {

TEST_F(RenderTest, MissingPictureShowsThePlaceholderWithOneLogLineAndOneMissingEvent) {
  Layer* layer = stage();
  Sprite* a = layer->addChild(Sprite::create("Nowhere.png"));
  a->setPosition(200, 200);
  layer->addChild(Sprite::create("Nowhere.png"))->setPosition(500, 500);
  Image img = frame();

  EXPECT_EQ(harness_.trace.count("missing", "file", "Nowhere.png"), 1u);
  EXPECT_EQ(harness_.trace.count("log"), 1u);
  EXPECT_TRUE(a->texture()->isPlaceholder());
  EXPECT_EQ(a->contentSize(), (Size{64, 64}));
  // Magenta and dark squares of the checker, both on screen.
  EXPECT_GT(findColour(img, {255, 0, 255, 255}).count, 1000);
  EXPECT_GT(findColour(img, {40, 40, 40, 255}).count, 1000);
}

TEST_F(RenderTest, BrokenPictureIsAPlaceholderToo) {
  std::ofstream(dir_ / "assets" / "Broken.png") << "\x89PNG not really";
  Layer* layer = stage();
  Sprite* s = layer->addChild(Sprite::create("Broken.png"));
  frame();
  EXPECT_TRUE(s->texture()->isPlaceholder());
  EXPECT_EQ(harness_.trace.count("missing", "file", "Broken.png"), 1u);
}

TEST_F(RenderTest, TextureIsUploadedOnceAndItsCpuPixelsFreed) {
  writeSolid("a.png", 16, 8, {1, 2, 3, 255});
  Layer* layer = stage();
  Sprite* s = layer->addChild(Sprite::create("a.png"));
  EXPECT_FALSE(s->texture()->pixels().empty());
  harness_.frames(3);
  EXPECT_NE(s->texture()->glName(), 0u);
  EXPECT_TRUE(s->texture()->pixels().empty());
  EXPECT_EQ(gl_->renderer().textureCount(), 1u);
  EXPECT_EQ(gl_->renderer().textureBytes(), 16u * 8 * 4);
}

std::unique_ptr<Scene> sceneWith(const std::vector<std::string>& pictures) {
  auto scene = Scene::create();
  for (size_t i = 0; i < pictures.size(); ++i)
    scene->addChild(Sprite::create(pictures[i]))->setPosition(30 + 40.0f * i, 400);
  return scene;
}

TEST_F(RenderTest, GpuMemoryStaysBoundedAcrossSceneVisits) {
  std::vector<std::string> first, second;
  for (int i = 0; i < 6; ++i) {
    first.push_back("first" + std::to_string(i) + ".png");
    second.push_back("second" + std::to_string(i) + ".png");
    writeSolid(first.back(), 64, 64, {200, 10, 10, 255});
    writeSolid(second.back(), 32, 128, {10, 10, 200, 255});
  }
  harness_.director->runWithScene(sceneWith(first));
  harness_.frames(2);
  const size_t firstBytes = gl_->renderer().textureBytes();
  EXPECT_EQ(firstBytes, 6u * 64 * 64 * 4);

  for (int visit = 0; visit < 5; ++visit) {
    harness_.director->replaceScene(sceneWith(second));
    harness_.frames(2);
    EXPECT_EQ(gl_->renderer().textureBytes(), 6u * 32 * 128 * 4) << "visit " << visit;
    harness_.director->replaceScene(sceneWith(first));
    harness_.frames(2);
    EXPECT_EQ(gl_->renderer().textureBytes(), firstBytes) << "visit " << visit;
    EXPECT_EQ(gl_->renderer().textureCount(), 6u);
    EXPECT_EQ(TextureCache::instance().textureCount(), 6u);
  }
}

TEST_F(RenderTest, RenderTextureFreesItsGlObjectsWhenItGoes) {
  {
    auto rt = RenderTexture::create(128, 64);
    rt->clear(1, 0, 0, 1);
    EXPECT_EQ(gl_->renderer().renderTargetCount(), 1u);
    EXPECT_EQ(gl_->renderer().textureBytes(), 128u * 64 * 4);
  }
  EXPECT_EQ(gl_->renderer().renderTargetCount(), 0u);
  EXPECT_EQ(gl_->renderer().textureCount(), 0u);
}

TEST_F(RenderTest, PicturesDrawAgainUnderAFreshContext) {
  writeSolid("a.png", 10, 10, {255, 0, 0, 255});
  Layer* layer = stage();
  layer->addChild(Sprite::create("a.png"))->setPosition(100, 100);
  frame();
  auto rt = RenderTexture::create(20, 20);
  rt->clear(0, 0, 1, 1);
  // Half-way through a fade to a scene showing the same, the red is under a black quad.
  auto midFade = [&] {
    auto scene = Scene::create();
    Layer* next = scene->addChild(Layer::create());
    next->addChild(Sprite::create("a.png"))->setPosition(100, 100);
    harness_.director->replaceScene(std::move(scene), SceneTransition::fade(1.0));
    harness_.frames(29);
    Image img = frame();
    harness_.frames(40);
    return std::pair{next, pixelAt(img, 100, 1024 - 100)};
  };
  auto [faded, black] = midFade();
  EXPECT_TRUE(near(black, {0, 0, 0, 255}, 2)) << black;
  layer = faded;

  // Another test's context replaces this one; the cache must not hand out dead GL names.
  gl_.reset();
  EXPECT_EQ(TextureCache::instance().find("a.png"), nullptr);
  gl_ = HeadlessGL::create();
  ASSERT_TRUE(gl_);
  layer->addChild(Sprite::create("a.png"))->setPosition(300, 100);
  rt->clear(0, 1, 0, 1);  // a render texture gets new GL objects
  Image img = frame();
  EXPECT_TRUE(near(pixelAt(img, 300, 1024 - 100), {255, 0, 0, 255}, 1));
  Image pic;
  ASSERT_TRUE(rt->readPixels(pic));
  EXPECT_TRUE(near(pixelAt(pic, 5, 5), {0, 255, 0, 255}, 1));
  // The shared white pixel of plain-colour quads went with the old context and comes back.
  black = midFade().second;
  EXPECT_TRUE(near(black, {0, 0, 0, 255}, 2)) << black;
}

}  // namespace
}  // namespace zw::test
