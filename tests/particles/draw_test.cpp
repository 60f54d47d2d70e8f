#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/NullRenderer.h"
#include "particles/ParticleTestSupport.h"

using namespace zw;

namespace {

// Remembers what each frame asked to draw; draws nothing.
class RecordingRenderer : public NullRenderer {
 public:
  struct Batch {
    TexturePtr texture;
    BlendFunc blend;
    std::vector<Quad> quads;
  };
  void beginFrame(Size, Size) override { batches.clear(); }
  void drawQuads(const TexturePtr& t, BlendFunc b, const Quad* q, size_t n) override {
    batches.push_back({t, b, std::vector<Quad>(q, q + n)});
  }

  std::vector<Batch> batches;
};

TexturePtr whitePicture() {
  return std::make_shared<Texture2D>("white", 2, 2, std::vector<uint8_t>(16, 255));
}

ParticleConfig still(int count) {
  ParticleConfig c;
  c.maxParticles = count;
  c.emissionRate = 600;
  c.life = 10;
  c.startSize = 20;
  return c;
}

Vec2 centre(const Quad& q) {
  return {(q.bl.x + q.tr.x) / 2, (q.bl.y + q.tr.y) / 2};
}

}  // namespace

TEST(ParticleDrawing, AllParticlesGoInOneBatchWithTheFilesBlendAndPremultipliedColour) {
  test::EngineHarness h;
  RecordingRenderer rec;
  h.director->setRenderer(&rec);
  Layer* layer = h.runLayer();
  ParticleSystem* ps =
      test::onStage(layer, ParticleSystem::create(test::particleFixture("gravity_embedded.plist")));
  h.seconds(1);
  ASSERT_EQ(ps->particleCount(), 20u);
  ASSERT_EQ(rec.batches.size(), 1u);
  const auto& batch = rec.batches[0];
  EXPECT_EQ(batch.texture, ps->texture());
  EXPECT_EQ(batch.quads.size(), 20u);
  // File: source alpha + one, drawn as one + one on the premultiplied picture.
  EXPECT_EQ(batch.blend, (BlendFunc{blend::kOne, blend::kOne}));
  // The newest particle has its birth colour (1, 0.5, 0) at alpha 0.5, premultiplied.
  const Quad& newest = batch.quads.back();
  EXPECT_EQ(newest.bl.color, (Color4B{128, 64, 0, 128}));
  // Older ones fade linearly towards alpha 0 over their 2.5 s.
  EXPECT_LT(batch.quads.front().bl.color.a, newest.bl.color.a);
  // Flying straight up, and rotationIsDir turns each picture to point up as well.
  EXPECT_NEAR(newest.tr.x - newest.tl.x, 0, 1e-3);
  EXPECT_NEAR(std::abs(newest.tr.y - newest.tl.y), 16, 1e-3);
}

TEST(ParticleDrawing, QuadsFollowTheParentsTransformAndTheEmittersScale) {
  test::EngineHarness h;
  RecordingRenderer rec;
  h.director->setRenderer(&rec);
  Layer* layer = h.runLayer();
  Node* parent = layer->addChild(Node::create());
  parent->setPosition(100, 50);
  auto created = ParticleSystem::createWithConfig(still(1), whitePicture());
  created->setPosition(10, 20);
  created->setScale(-2, 0.5f);
  ParticleSystem* ps = parent->addChild(std::move(created));
  h.frames(1);
  ASSERT_EQ(ps->particleCount(), 1u);
  ASSERT_EQ(rec.batches.size(), 1u);
  const Quad& q = rec.batches[0].quads[0];
  EXPECT_NEAR(centre(q).x, 110, 1e-3);
  EXPECT_NEAR(centre(q).y, 70, 1e-3);
  // 20 points under X scale -2 and Y scale 0.5; the mirror swaps left and right.
  EXPECT_NEAR(q.bl.x - q.br.x, 40, 1e-3);
  EXPECT_NEAR(q.tl.y - q.bl.y, 10, 1e-3);
  EXPECT_EQ(q.bl.u, 0);
  EXPECT_GT(q.bl.x, q.br.x);

  // Moving the parent carries its particles; moving the emitter does not.
  parent->setPosition(200, 50);
  ps->setPosition(300, 300);
  h.frames(1);
  EXPECT_NEAR(centre(rec.batches[0].quads[0]).x, 210, 1e-3);
}

TEST(ParticleDrawing, SpinRotatesTheQuadClockwise) {
  ParticleConfig c = still(1);
  c.startSpin = c.endSpin = 90;
  test::EngineHarness h;
  RecordingRenderer rec;
  h.director->setRenderer(&rec);
  Layer* layer = h.runLayer();
  test::onStage(layer, ParticleSystem::createWithConfig(c, whitePicture()), {0, 0});
  h.frames(1);
  ASSERT_EQ(rec.batches.size(), 1u);
  const Quad& q = rec.batches[0].quads[0];
  // The picture's top-left corner, a quarter turn clockwise, is at the top right.
  EXPECT_NEAR(q.tl.x, 10, 1e-3);
  EXPECT_NEAR(q.tl.y, 10, 1e-3);
  EXPECT_NEAR(q.bl.x, -10, 1e-3);
  EXPECT_NEAR(q.bl.y, 10, 1e-3);
}

TEST(ParticleDrawing, NothingIsDrawnWithoutParticlesOrWhenHidden) {
  test::EngineHarness h;
  RecordingRenderer rec;
  h.director->setRenderer(&rec);
  Layer* layer = h.runLayer();
  auto created = ParticleSystem::createWithConfig(still(5), whitePicture());
  created->stopSystem();
  ParticleSystem* ps = test::onStage(layer, std::move(created));
  h.frames(2);
  EXPECT_TRUE(rec.batches.empty());
  ps->resetSystem();
  h.frames(2);
  EXPECT_EQ(rec.batches.size(), 1u);
  ps->setVisible(false);
  h.frames(1);
  EXPECT_TRUE(rec.batches.empty());
}
