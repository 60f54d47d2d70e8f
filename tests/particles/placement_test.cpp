#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Random.h"
#include "particles/ParticleTestSupport.h"

using namespace zw;

namespace {

// One particle a frame, long lives, flying along +x at 60 points a second, no randomness.
ParticleConfig jet() {
  ParticleConfig c;
  c.maxParticles = 200;
  c.emissionRate = 60;
  c.life = 10;
  c.speed = 60;
  c.startSize = 10;
  return c;
}

}  // namespace

TEST(ParticlePlacement, RadiusModeBornAtMaxRadiusThenMovesTowardsMinRadius) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  ParticleSystem* ps = test::onStage(
      layer, ParticleSystem::create(test::particleFixture("radius_file.plist")), {200, 300});
  ps->setScale(0.5f);
  ASSERT_EQ(ps->config().mode, ParticleConfig::Mode::Radius);
  const Vec2 emitter{200, 300};
  h.frames(1);
  ASSERT_EQ(ps->particleCount(), 1u);
  // maxRadius 120 under the emitter's scale 0.5; the birth-area variance does not move it.
  EXPECT_NEAR(ps->particlePosition(0).distance(emitter), 60, 1e-3);
  h.frames(29);
  ASSERT_EQ(ps->particleCount(), 30u);
  EXPECT_NEAR(ps->particlePosition(29).distance(emitter), 60, 1e-3);  // newest: just born
  // The first has lived 29 of its 60 frames on the way from 120 to minRadius 0.
  EXPECT_NEAR(ps->particlePosition(0).distance(emitter), 60 * (1 - 29.0 / 60), 1e-2);
  // Angles are spread by the variance, not all the same.
  EXPECT_GT(ps->particlePosition(29).distance(ps->particlePosition(28)), 1);
}

TEST(ParticlePlacement, RadiusModeTurnsAroundTheEmitter) {
  ParticleConfig c;
  c.mode = ParticleConfig::Mode::Radius;
  c.maxParticles = 1;
  c.emissionRate = 60;
  c.life = 10;
  c.maxRadius = c.minRadius = 100;
  c.rotatePerSecond = 90;  // counter-clockwise
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  ParticleSystem* ps =
      test::onStage(layer, ParticleSystem::createWithConfig(c, nullptr), {400, 400});
  h.frames(1);
  EXPECT_NEAR(ps->particlePosition(0).x, 500, 1e-3);
  EXPECT_NEAR(ps->particlePosition(0).y, 400, 1e-3);
  h.seconds(1);  // a quarter turn
  EXPECT_NEAR(ps->particlePosition(0).x, 400, 1e-2);
  EXPECT_NEAR(ps->particlePosition(0).y, 500, 1e-2);
}

TEST(ParticlePlacement, GravityModeFollowsSpeedAngleAndGravity) {
  ParticleConfig c = jet();
  c.maxParticles = 1;
  c.angle = 90;
  c.speed = 120;
  c.gravity = {30, 0};
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  ParticleSystem* ps =
      test::onStage(layer, ParticleSystem::createWithConfig(c, nullptr), {100, 100});
  h.frames(1);
  h.seconds(1);
  Vec2 p = ps->particlePosition(0);
  EXPECT_NEAR(p.y, 100 + 120, 0.5);
  EXPECT_NEAR(p.x, 100 + 0.5 * 30, 0.5);  // x = g t^2 / 2, to the step's precision
}

TEST(ParticlePlacement, ParticlesStayInTheParentsSpaceWhenTheEmitterMoves) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  ParticleSystem* ps =
      test::onStage(layer, ParticleSystem::createWithConfig(jet(), nullptr), {100, 100});
  h.frames(1);
  Vec2 first = ps->particlePosition(0);
  EXPECT_EQ(first, Vec2(100, 100));
  ps->setPosition(500, 700);
  h.frames(1);
  ASSERT_EQ(ps->particleCount(), 2u);
  EXPECT_NEAR(ps->particlePosition(0).x, 101, 1e-3);  // kept flying from where it was born
  EXPECT_NEAR(ps->particlePosition(0).y, 100, 1e-3);
  EXPECT_EQ(ps->particlePosition(1), Vec2(500, 700));  // the new one is born at the emitter
}

TEST(ParticlePlacement, EmitterScaleAppliesToOffsetsAndNegativeXMirrors) {
  struct Case {
    const char* what;
    float sx, sy, rotation;
    Vec2 offsetAfterOneSecond;
  };
  const Case cases[] = {
      {"plain", 1, 1, 0, {60, 0}},
      {"mirrored: the jet points the other way", -1, 1, 0, {-60, 0}},
      {"scaled", 2, 0.5f, 0, {120, 0}},
      {"mirrored and scaled like the shower", -1.5f, 1.25f, 0, {-90, 0}},
      {"rotated a quarter turn clockwise", 1, 1, 90, {0, -60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::EngineHarness h;
    Layer* layer = h.runLayer();
    ParticleSystem* ps =
        test::onStage(layer, ParticleSystem::createWithConfig(jet(), nullptr), {300, 300});
    ps->setScale(c.sx, c.sy);
    ps->setRotation(c.rotation);
    h.frames(61);
    Vec2 off = ps->particlePosition(0) - Vec2(300, 300);
    EXPECT_NEAR(off.x, c.offsetAfterOneSecond.x, 1e-2);
    EXPECT_NEAR(off.y, c.offsetAfterOneSecond.y, 1e-2);
  }
}

TEST(ParticlePlacement, SameSeedGivesTheSameEffect) {
  ParticleConfig c = jet();
  c.angleVariance = 180;
  c.speedVariance = 40;
  c.sourceVariance = {20, 10};
  auto run = [&c] {
    seedRandom(42);
    test::EngineHarness h;
    Layer* layer = h.runLayer();
    ParticleSystem* ps = test::onStage(layer, ParticleSystem::createWithConfig(c, nullptr));
    h.frames(20);
    std::vector<Vec2> out;
    for (size_t i = 0; i < ps->particleCount(); ++i) out.push_back(ps->particlePosition(i));
    return out;
  };
  std::vector<Vec2> a = run(), b = run();
  ASSERT_EQ(a.size(), 20u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a[3], a[4]);
  for (Vec2 p : a) {  // born inside the area, then at most 100 points a second for 1/3 s
    EXPECT_LE(std::abs(p.x - 384), 20 + 100.0 / 3 + 1e-3);
    EXPECT_LE(std::abs(p.y - 512), 10 + 100.0 / 3 + 1e-3);
  }
}
