// The GL surface every player hands the session: a context that goes (a phone's paused GL view,
// a browser under memory pressure) and a new one that comes. Nothing is drawn in between; then
// a new renderer shows every picture and render texture as they were, the spa's half-rubbed face
// included.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Image.h"
#include "platform/common/GameSession.h"
#include "platform/headless/EglContext.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace session_test {
namespace {

using zw::GameSession;
using zw::Vec2;

class Surface : public ::testing::Test {
 protected:
  void SetUp() override {
    zw::SessionConfig c;
    c.assetsDir = ZW_ASSET_DIR;
    c.writableDir = dir_.path;
    c.adsOnline = false;
    c.adOverlay = false;
    c.contextMayBeLost = true;
    session = std::make_unique<GameSession>(c);
    ASSERT_TRUE(newContext());
    ASSERT_TRUE(session->start());
  }
  void TearDown() override {
    if (context) context->makeCurrent();
    session.reset();  // its renderer goes while its context is current
    context.reset();
  }

  /// A new context, current, and the session's renderer drawing into its frame.
  bool newContext() {
    context = zw::EglContext::create({768, 1024});
    if (!context || !session->surfaceCreated()) return false;
    session->renderer()->setFrameFramebuffer(context->framebuffer());
    return true;
  }
  void seconds(double s) { session->frames(static_cast<int>(s * 60 + 0.5)); }
  void tap(Vec2 p) {
    session->touchDown(p);
    session->frame();
    session->touchUp(p);
  }
  zw::Image shown() {
    zw::Image img;
    EXPECT_TRUE(context->readFrame(img));
    return img;
  }

  zw::test::TempDir dir_;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<zw::EglContext> context;
};

/// The share of pixels that differ by more than a little in some channel.
double changedShare(const zw::Image& a, const zw::Image& b) {
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1;
  size_t changed = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    for (size_t k = 0; k < 3; ++k)
      if (std::abs(a.rgba[i + k] - b.rgba[i + k]) > 24) {
        ++changed;
        break;
      }
  return static_cast<double>(changed) / static_cast<double>(a.rgba.size() / 4);
}

TEST_F(Surface, ANewContextAfterALostOneShowsTheHalfRubbedFaceAsItWasLeft) {
  // Title, the first character, the spa; the soap over the left half of the face.
  seconds(2.5);
  tap({550, 472});
  seconds(2.6);
  tap({384, 512});
  seconds(2.6);
  tap({384, 512});
  seconds(2.4);
  ASSERT_EQ(session->screenName(), "Spa_View");
  const Vec2 path[] = {{126, 115}, {294, 344}, {269, 369}, {254, 400},
                       {243, 435}, {239, 475}, {277, 470}, {315, 470}};
  session->touchDown(path[0]);
  for (size_t i = 1; i < std::size(path); ++i)
    for (int k = 1; k <= 5; ++k) {
      session->touchMove(path[i - 1] + (path[i] - path[i - 1]) * (k / 5.0f));
      session->frame();
    }
  session->touchUp(path[std::size(path) - 1]);
  seconds(1.5);
  const zw::Image left = shown();

  // Away, the context goes; in the new one the game comes back.
  session->background();
  session->surfaceLost();
  EXPECT_EQ(session->director().renderer(), nullptr) << "a lost context is drawn no more";
  context.reset();
  ASSERT_TRUE(newContext());
  session->foreground();
  EXPECT_EQ(session->advance(0), 0);  // the same state, drawn again
  const zw::Image back = shown();
  EXPECT_LT(changedShare(left, back), 0.01) << "the face is not drawn as it was left";
  session->frames(2);
  EXPECT_LT(changedShare(left, shown()), 0.02);
}

}  // namespace
}  // namespace session_test
