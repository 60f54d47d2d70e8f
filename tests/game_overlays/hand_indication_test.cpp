#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "OverlayFixture.h"
#include "engine/particles/ParticleSystem.h"

namespace overlay_test {
namespace {

constexpr const char* kChime = "Correct Put.mp3";

class HandIndicationTest : public OverlayTest {
 protected:
  Hand_Indication* overlay() { return activity->bursts[0]; }
  size_t chimes() { return game.trace().count("effect", "file", kChime); }
  size_t chimesAsked() { return chimes() + game.trace().count("effect_again", "file", kChime); }
  /// Runs `frames` frames and returns the most particles each emitter had alive at once (a
  /// burst's file decides how briefly it shows, so its peak is what says that it ran).
  std::vector<size_t> peaks(std::initializer_list<zw::ParticleSystem*> emitters, int frames) {
    std::vector<size_t> most(emitters.size(), 0);
    for (int f = 0; f < frames; ++f) {
      game.frames(1);
      size_t i = 0;
      for (zw::ParticleSystem* e : emitters) {
        most[i] = std::max(most[i], e->particleCount());
        ++i;
      }
    }
    return most;
  }
};

TEST_F(HandIndicationTest, SmallBurstWaitsStoppedThenStartsWithOneChime) {
  enterActivity();
  double called = game.trace().time();
  overlay()->Particle({300, 400}, 0.1f, false);
  zw::ParticleSystem* e = overlay()->burstParticle;
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isLoaded());
  EXPECT_EQ(e->parent(), overlay());
  EXPECT_EQ(e->localZOrder(), 0);
  EXPECT_FLOAT_EQ(e->scaleX(), 1.0f);  // the mean factor of the 768 x 1024 canvas
  EXPECT_FLOAT_EQ(e->position().x, 300);
  EXPECT_FLOAT_EQ(e->position().y, 400);
  EXPECT_EQ(overlay()->completeParticle, nullptr);

  // Four frames are 0.067 s, still inside the 0.1 s delay; the next four reach 0.133 s, just past
  // it.
  game.frames(4);
  EXPECT_FALSE(e->isActive());
  EXPECT_EQ(e->particleCount(), 0u);
  EXPECT_EQ(chimes(), 0u);

  game.frames(4);
  EXPECT_TRUE(e->isActive());
  EXPECT_GT(peaks({e}, 20)[0], 0u);
  auto played = game.trace().find("effect", "file", kChime);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_NEAR(played[0]->time() - called, 0.1, 1.5 / 60);
  EXPECT_FALSE(played[0]->getBool("loop"));
}

// "0.1 s after the call" is six frames whether the call comes between frames (a touch) or
// from a timer during one.
TEST_F(HandIndicationTest, ChimeIsHeardSixFramesAfterTheCallFromATouchAsFromATimer) {
  enterActivity();
  for (bool fromTimer : {false, true}) {
    SCOPED_TRACE(fromTimer ? "timer" : "touch");
    double called = -1;
    auto call = [&] {
      called = game.trace().time();
      overlay()->Particle({300, 400}, 0.1f, false);
    };
    size_t before = chimes();
    // The timer fires after about 15 frames and the chime follows 6 later, so both fit in the 30
    // frames below. The lambda refers to locals of this pass and has to run before the pass ends.
    if (fromTimer)
      activity->scheduleOnce("burst", call, 0.25f);
    else
      call();
    game.frames(30);
    auto played = game.trace().find("effect", "file", kChime);
    ASSERT_EQ(played.size(), before + 1);
    // Still -1 if the timer never ran the call.
    ASSERT_GE(called, 0);
    EXPECT_NEAR(played.back()->time() - called, 6.0 / 60, 1e-6);
  }
}

// The chime count is for both calls together: each small burst chimes, even the one whose emitter
// never starts, while the large kind is silent.
struct KindCase {
  bool phaseComplete;
  size_t chimes;
};

class TwoBurstsOfOneKind : public HandIndicationTest,
                           public ::testing::WithParamInterface<KindCase> {};

TEST_P(TwoBurstsOfOneKind, WithinTheDelayRestartOnlyTheNewerEmitter) {
  const KindCase& k = GetParam();
  enterActivity();
  auto newest = [&] {
    return k.phaseComplete ? overlay()->completeParticle : overlay()->burstParticle;
  };
  overlay()->Particle({200, 300}, 0.1f, k.phaseComplete);
  zw::ParticleSystem* older = newest();
  // Three frames are 0.05 s, so the first burst is still waiting when the second is asked for.
  game.frames(3);
  overlay()->Particle({500, 600}, 0.1f, k.phaseComplete);
  zw::ParticleSystem* newer = newest();
  ASSERT_NE(older, newer);

  std::vector<size_t> most = peaks({older, newer}, 60);
  EXPECT_FALSE(older->isActive());
  EXPECT_EQ(most[0], 0u) << "the older emitter never emits";
  EXPECT_GT(most[1], 0u);
  // Both emitters stay in the overlay: nothing is removed during its life.
  EXPECT_EQ(older->parent(), overlay());
  EXPECT_EQ(chimes(), k.chimes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TwoBurstsOfOneKind,
                         ::testing::Values(KindCase{false, 2}, KindCase{true, 0}),
                         [](const auto& info) {
                           return info.param.phaseComplete ? std::string("PhaseComplete") : "Small";
                         });

TEST_F(HandIndicationTest, SmallAndLargeBurstsAtOnceBothRun) {
  enterActivity();
  overlay()->Particle({300, 500}, 0.1f, false);
  overlay()->Particle({384, 1024}, 0.1f, true);
  zw::ParticleSystem* small = overlay()->burstParticle;
  zw::ParticleSystem* large = overlay()->completeParticle;
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  std::vector<size_t> most = peaks({small, large}, 30);
  EXPECT_GT(most[0], 0u);
  EXPECT_GT(most[1], 0u);
  EXPECT_EQ(chimes(), 1u);
  // The large burst is given canvas coordinates: its emitter sits at the top centre.
  zw::Vec2 world = overlay()->convertToWorldSpace(large->position());
  EXPECT_NEAR(world.x, 384, 0.5);
  EXPECT_NEAR(world.y, 1024, 0.5);
}

TEST_F(HandIndicationTest, TwoOverlaysGiveTwoBurstsAtTwoSpotsAtOnce) {
  enterActivity();
  activity->bursts[0]->Particle({300, 600}, 0.1f, false);
  activity->bursts[1]->Particle({468, 600}, 0.1f, false);
  std::vector<size_t> most =
      peaks({activity->bursts[0]->burstParticle, activity->bursts[1]->burstParticle}, 30);
  EXPECT_GT(most[0], 0u);
  EXPECT_GT(most[1], 0u);
  // Both chime in one frame: the same sound twice in step is heard once.
  EXPECT_EQ(chimesAsked(), 2u);
  EXPECT_EQ(chimes(), 1u);
}

}  // namespace
}  // namespace overlay_test
