#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "particles/ParticleTestSupport.h"

using namespace zw;

namespace {

// The hand-written fixture: 50 particles at most, 20 a second (the default rate), each living
// 2.5 s, emitting for 1.0 s.
constexpr const char* kFixture = "gravity_embedded.plist";

// The fixture with another duration, in a scratch folder.
std::string fixtureWithDuration(const test::ScratchDir& dir, const std::string& value) {
  std::ifstream in(test::particleFixture(kFixture));
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const std::string from = "<key>duration</key>\n    <real>1.0</real>";
  size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos);
  s.replace(at, from.size(), "<key>duration</key>\n    " + value);
  return dir.write("duration.plist", s);
}

}  // namespace

TEST(ParticleEmission, FiniteDurationEmitsAtTheRateThenStopsAndTheParticlesDie) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  ParticleSystem* ps =
      test::onStage(layer, ParticleSystem::create(test::particleFixture(kFixture)));
  h.frames(30);
  EXPECT_EQ(ps->particleCount(), 10u);
  EXPECT_TRUE(ps->isActive());
  h.frames(29);
  EXPECT_TRUE(ps->isActive());
  h.frames(1);  // 1.0 s
  EXPECT_EQ(ps->particleCount(), 20u);
  EXPECT_FALSE(ps->isActive());
  h.frames(60);  // 2.0 s: nothing new, nobody old enough to die
  EXPECT_EQ(ps->particleCount(), 20u);
  h.frames(33);  // 2.55 s: the first (born at 0.05 s) has lived its 2.5 s
  EXPECT_EQ(ps->particleCount(), 19u);
  h.frames(57);  // 3.5 s: the last (born at 1.0 s) is gone too
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST(ParticleEmission, EndlessDurationKeepsEmittingButNeverAboveMaxParticles) {
  test::EngineHarness h;
  test::ScratchDir dir;
  Layer* layer = h.runLayer();
  ParticleSystem* ps = test::onStage(
      layer, ParticleSystem::create(fixtureWithDuration(dir, "<integer>-1</integer>")));
  h.seconds(1);
  EXPECT_EQ(ps->particleCount(), 20u);
  h.seconds(1);
  EXPECT_EQ(ps->particleCount(), 40u);
  size_t most = 0;
  for (int i = 0; i < 600; ++i) {
    h.frames(1);
    most = std::max(most, ps->particleCount());
  }
  EXPECT_EQ(most, 50u);
  EXPECT_TRUE(ps->isActive());
  EXPECT_GE(ps->particleCount(), 49u);
}

TEST(ParticleEmission, FractionsOfAParticleCarryOverBetweenFrames) {
  // 7 a second is 0.1167 a frame: no frame alone emits one, yet a second gives 7.
  ParticleConfig c;
  c.maxParticles = 100;
  c.emissionRate = 7;
  c.life = 10;
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  ParticleSystem* ps = test::onStage(layer, ParticleSystem::createWithConfig(c, nullptr));
  h.frames(8);
  EXPECT_EQ(ps->particleCount(), 0u);
  h.frames(1);
  EXPECT_EQ(ps->particleCount(), 1u);
  h.frames(51);
  EXPECT_EQ(ps->particleCount(), 7u);
  h.seconds(2);
  EXPECT_EQ(ps->particleCount(), 21u);
}

TEST(ParticleEmission, RestartRemovesTheLivingAndCountsTheDurationFromNow) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  ParticleSystem* ps =
      test::onStage(layer, ParticleSystem::create(test::particleFixture(kFixture)));
  h.seconds(1.5);
  ASSERT_EQ(ps->particleCount(), 20u);
  ASSERT_FALSE(ps->isActive());

  ps->resetSystem();
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_TRUE(ps->isActive());
  h.frames(59);
  EXPECT_TRUE(ps->isActive());
  EXPECT_EQ(ps->particleCount(), 19u);
  h.frames(1);
  EXPECT_FALSE(ps->isActive());
  EXPECT_EQ(ps->particleCount(), 20u);

  // A restart in the middle of an emission starts over as well.
  h.frames(3);
  ps->resetSystem();
  h.frames(30);
  EXPECT_EQ(ps->particleCount(), 10u);
}

TEST(ParticleEmission, StopEmitsNothingMoreButLetsTheLivingFinish) {
  test::EngineHarness h;
  test::ScratchDir dir;
  Layer* layer = h.runLayer();
  ParticleSystem* ps =
      test::onStage(layer, ParticleSystem::create(fixtureWithDuration(dir, "<real>-1</real>")));
  h.seconds(1);
  ASSERT_EQ(ps->particleCount(), 20u);
  ps->stopSystem();
  EXPECT_FALSE(ps->isActive());
  size_t before = ps->particleCount();
  for (int i = 0; i < 149; ++i) {  // the last one, born at 1.0 s, lives until 3.5 s
    h.frames(1);
    ASSERT_LE(ps->particleCount(), before);
    before = ps->particleCount();
  }
  EXPECT_EQ(ps->particleCount(), 1u);
  h.frames(1);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST(ParticleEmission, StoppedBeforeGoingOnStageEmitsOnlyAfterARestart) {
  // The overlays' pattern: create, stop, add, restart later.
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  auto created = ParticleSystem::create(test::particleFixture(kFixture));
  created->stopSystem();
  ParticleSystem* ps = test::onStage(layer, std::move(created));
  h.seconds(1);
  EXPECT_EQ(ps->particleCount(), 0u);
  ps->resetSystem();
  h.seconds(0.5);
  EXPECT_EQ(ps->particleCount(), 10u);
}

TEST(ParticleEmission, EmitterOffStageDoesNotStep) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  ParticleSystem* ps =
      test::onStage(layer, ParticleSystem::create(test::particleFixture(kFixture)));
  h.seconds(0.5);
  ASSERT_EQ(ps->particleCount(), 10u);
  std::unique_ptr<Node> held = ps->detachFromParent();
  h.seconds(2);
  EXPECT_EQ(ps->particleCount(), 10u);
  layer->addChild(std::move(held));
  h.seconds(0.5);
  EXPECT_EQ(ps->particleCount(), 20u);
  EXPECT_FALSE(ps->isActive());
}

TEST(ParticleEmission, AFinishedEmitterStaysButStopsSteppingUntilARestart) {
  // Bursts stay on their overlay once done; a screen keeps hundreds of them.
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  const size_t timersBefore = h.director->scheduler().timerCount();
  ParticleSystem* ps =
      test::onStage(layer, ParticleSystem::create(test::particleFixture(kFixture)));
  EXPECT_EQ(h.director->scheduler().timerCount(), timersBefore + 1);
  h.seconds(3.5);  // emitted for 1.0 s; the last particle died at 3.5 s
  ASSERT_EQ(ps->particleCount(), 0u);
  EXPECT_EQ(h.director->scheduler().timerCount(), timersBefore);
  EXPECT_EQ(ps->parent(), layer);

  ps->resetSystem();
  h.seconds(0.5);
  EXPECT_EQ(ps->particleCount(), 10u);
  // Stopped while particles live: it steps until the last one is gone.
  ps->stopSystem();
  h.seconds(2.4);
  EXPECT_GT(ps->particleCount(), 0u);
  EXPECT_EQ(h.director->scheduler().timerCount(), timersBefore + 1);
  h.seconds(0.2);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_EQ(h.director->scheduler().timerCount(), timersBefore);
}
