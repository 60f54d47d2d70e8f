// The face snapshot and the erase stroke through the real GL path.
#include "SpaFixture.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "game/core/Layout.h"
#include "platform/headless/HeadlessGL.h"

namespace spa_test {
namespace {

class SpaSnapshotTest : public SpaTest {
 protected:
  void SetUp() override {
    SpaTest::SetUp();
    gl = zw::HeadlessGL::create();
    if (!gl) GTEST_SKIP() << "no GL context on this machine";
  }
  void TearDown() override {
    gl.reset();
    SpaTest::TearDown();
  }

  zw::Image snapshot() {
    zw::Image img;
    EXPECT_TRUE(spa->snapshotTexture->readPixels(img));
    return img;
  }
  zw::Image frame() {
    zw::Image img;
    EXPECT_TRUE(gl->readFrame(img));
    return img;
  }
  /// Pixel at a layer point (y up) of a picture stored rows from the top.
  static const uint8_t* at(const zw::Image& img, int x, int y) {
    return &img.rgba[(static_cast<size_t>(img.height - 1 - y) * img.width + x) * 4];
  }
  static int opaqueCount(const zw::Image& img) {
    int n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] == 255;
    return n;
  }

  std::unique_ptr<zw::HeadlessGL> gl;
};

TEST_F(SpaSnapshotTest, SnapshotShowsTheFaceWhereItStands) {
  enter();
  zw::Image before = frame();
  pickUp(spa->soapIcon);
  zw::Image snap = snapshot();
  ASSERT_EQ(snap.width, 768);
  ASSERT_EQ(snap.height, 1024);

  // Wherever the face is opaque the snapshot holds exactly what the screen showed there, and
  // outside the face it is transparent. (Rows above the tool panel's icons and below the
  // settings button, which the screen draws over the face.)
  int opaque = 0, mismatched = 0;
  for (int y = 280; y < 900; ++y) {
    for (int x = 0; x < 768; ++x) {
      const uint8_t* s = at(snap, x, y);
      if (s[3] != 255) continue;
      ++opaque;
      const uint8_t* f = at(before, x, y);
      for (int c = 0; c < 3; ++c) mismatched += std::abs(s[c] - f[c]) > 2;
    }
  }
  EXPECT_GT(opaque, 768 * 620 / 10);
  EXPECT_EQ(mismatched, 0);
  EXPECT_EQ(at(snap, 5, 1018)[3], 0) << "the top-left corner is background, not face";

  // The next frame looks as before where the face is: the cream lies hidden under the picture.
  frames(1);
  zw::Image after = frame();
  for (zw::Vec2 p : {spa->probePositions[5], spa->probePositions[22], spa->probePositions[41]}) {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (at(snap, x, y)[3] != 255) continue;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(at(after, x, y)[c], at(before, x, y)[c], 2);
  }
}

TEST_F(SpaSnapshotTest, AStrokeErasesABandAndUncoversTheCream) {
  enter();
  pickUp(spa->soapIcon);
  frames(1);
  zw::Image laid = snapshot();
  // Across the forehead, from left to right; the soap's stamps land 50 points above the finger.
  Vec2 from{300, 640}, to{480, 640};
  move(from);
  move(to);
  frames(1);
  zw::Image rubbed = snapshot();
  const int y = 690;
  for (int x : {320, 390, 460}) {
    EXPECT_EQ(at(rubbed, x, y)[3], 0) << x;
  }
  // Above and below the band nothing changed.
  for (int yy : {y + 60, y - 60}) {
    const uint8_t* a = at(laid, 390, yy);
    const uint8_t* b = at(rubbed, 390, yy);
    EXPECT_EQ(std::vector<uint8_t>(a, a + 4), std::vector<uint8_t>(b, b + 4)) << yy;
  }
  EXPECT_LT(opaqueCount(rubbed), opaqueCount(laid));
}

TEST_F(SpaSnapshotTest, TheCreamFinishesOnProbesEvenWhereNothingWasErased) {
  enter();
  pickUp(spa->soapIcon);
  frames(1);
  const int laid = opaqueCount(snapshot());
  // Sub-point moves draw no stamps, so the picture stays whole while the probes count.
  Vec2 at = spa->touchPoint;
  for (int k = 0; k < 20; ++k) {
    Vec2 next = fingerFor(1, spa->probePositions[k]);
    glide(at, next, 0.9f, 40);
    at = next;
  }
  ASSERT_TRUE(spa->toolActive);
  EXPECT_EQ(opaqueCount(snapshot()), laid);
  rubAllProbes(1, at, 0.9f, 40);
  EXPECT_EQ(spa->maskSprite->opacity(), 254);
  EXPECT_EQ(opaqueCount(snapshot()), 0) << "a finished cream shows whole";
}

TEST_F(SpaSnapshotTest, SteamReadsOnTheFace) {
  enter();
  pageTo(3);
  pickUp(spa->steamerIcon);
  harness->moveOver(spa->steamerIcon->position(), {384, 450}, 0.3);
  seconds(2.0);
  zw::Image steamed = frame();
  // The same frame again without the steam.
  spa->steamParticle->setVisible(false);
  harness->director().tick(0);
  zw::Image bare = frame();

  // Over the face between the nozzle and the brows the steam must change what the child sees
  // by an eighth of the full range on average (faint white wisps changed it by 22 levels).
  double change = 0;
  int total = 0;
  for (int y = 520; y < 680; ++y)
    for (int x = 300; x < 480; ++x, ++total) {
      int most = 0;
      for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(at(steamed, x, y)[c] - at(bare, x, y)[c]));
      change += most;
    }
  EXPECT_GT(change / total, 32.0);
}

}  // namespace
}  // namespace spa_test
