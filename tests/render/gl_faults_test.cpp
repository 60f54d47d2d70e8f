// The renderer under GL errors and targets that go mid-use: an error other GL calls left is not
// blamed on the renderer's own, a picture the GPU refuses keeps its pixels to try again, and a
// render texture destroyed while it is drawn into leaves no target behind.
#include <GLES2/gl2.h>

#include "RenderFixture.h"
#include "engine/scene/RenderTexture.h"
#include "platform/headless/EglContext.h"

namespace zw::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

/// Leaves GL_INVALID_ENUM waiting to be read, as a host's or a library's stray call would.
void leaveAGlError() {
  glEnable(0x1234);
}

TEST_F(RenderTest, AnErrorOtherCallsLeftMakesNoPictureOrRenderTextureFail) {
  writeSolid("a.png", 40, 40, kRed);
  Layer* layer = stage();
  layer->addChild(Sprite::create("a.png"))->setPosition(100, 100);
  leaveAGlError();
  EXPECT_TRUE(near(pixelAt(frame(), 100, 1024 - 100), kRed, 1)) << "uploaded in spite of it";
  leaveAGlError();
  gl_->renderer().redrawWhole();
  EXPECT_TRUE(near(pixelAt(frame(), 100, 1024 - 100), kRed, 1)) << "and drawn again";

  auto rt = RenderTexture::create(32, 32);
  leaveAGlError();
  rt->clear(0, 0, 1, 1);
  leaveAGlError();
  Image pic;
  ASSERT_TRUE(rt->readPixels(pic));
  EXPECT_TRUE(near(pixelAt(pic, 16, 16), kBlue, 1));
  EXPECT_EQ(harness_.trace.count("log"), 0u) << "nothing failed";
}

TEST(GLRendererCreate, AnErrorLeftBeforeFailsNoRenderer) {
  auto context = EglContext::create({64, 64});
  ASSERT_TRUE(context) << "no EGL surfaceless GLES2 context";
  leaveAGlError();
  EXPECT_TRUE(GLRenderer::create());
}

TEST_F(RenderTest, APictureTheGpuRefusesKeepsItsPixelsAndIsLoggedOnce) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  const int w = most + 1;  // one texel wider than any texture may be
  auto wide = std::make_shared<Texture2D>("too wide", w, 1,
                                          std::vector<uint8_t>(static_cast<size_t>(w) * 4, 255));
  stage()->addChild(Sprite::createWithTexture(wide))->setPosition(100, 100);
  for (int i = 0; i < 3; ++i) {
    gl_->renderer().redrawWhole();
    harness_.frames(1);
  }
  EXPECT_EQ(wide->glName(), 0u);
  EXPECT_FALSE(wide->pixels().empty()) << "kept, to be tried again";
  EXPECT_EQ(harness_.trace.count("log"), 1u);
}

TEST_F(RenderTest, ARenderTextureDestroyedWhileDrawnIntoLeavesNoTargetBehind) {
  auto gone = RenderTexture::create(64, 64);
  gone->begin();
  gone.reset();
  // Made after it, this one may get the GL names it had.
  auto kept = RenderTexture::create(64, 64);
  kept->clear(1, 0, 0, 1);
  // Drawn now, outside any begin and end: there is no target to draw into.
  const Color4B blue{0, 0, 255, 255};
  const Quad all{
      {0, 0, 0, 1, blue}, {64, 0, 1, 1, blue}, {0, 64, 0, 0, blue}, {64, 64, 1, 0, blue}};
  gl_->renderer().drawQuad(whiteTexture(), BlendFunc::replace(), all);
  Image pic;
  ASSERT_TRUE(kept->readPixels(pic));
  EXPECT_TRUE(near(pixelAt(pic, 32, 32), kRed, 1)) << pixelAt(pic, 32, 32);

  writeSolid("a.png", 40, 40, kRed);
  stage()->addChild(Sprite::create("a.png"))->setPosition(100, 100);
  EXPECT_TRUE(near(pixelAt(frame(), 100, 1024 - 100), kRed, 1)) << "the next frame draws";
}

}  // namespace
}  // namespace zw::test
