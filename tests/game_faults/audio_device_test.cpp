// No audio device: the player falls back to the silent backend. Nothing is heard, and nothing
// else changes: the music and effects are still asked for, every screen comes, the sound
// switch still switches.
#include <gtest/gtest.h>

#include "FaultGame.h"
#include "engine/audio/AudioEngine.h"
#include "game/overlays/setting_panel.h"

namespace faults_test {
namespace {

TEST(NoAudioDevice, TheVisitPlaysThroughSilently) {
  FaultOptions o;
  o.audio = [] { return std::make_unique<zw::SilentAudioBackend>(); };
  FaultGame g(o);
  ASSERT_TRUE(g.started);
  EXPECT_EQ(g.session->recordedAudio(), nullptr);
  EXPECT_EQ(g.trace().count("music", "file", "QVTL_BG.mp3"), 1u);
  ASSERT_TRUE(g.toSpa());
  EXPECT_GT(g.trace().count("effect"), 0u);
  EXPECT_EQ(g.trace().count("missing"), 0u);

  // The sound switch in the settings panel.
  g.tapNode(SpaSetting->settingMenu);
  g.seconds(1.1);
  g.tapNode(SpaSetting->soundMenu);
  g.seconds(0.3);
  EXPECT_EQ(isSound, 0);
  EXPECT_EQ(zw::AudioEngine::instance().effectsVolume(), 0.0f);
  g.tapNode(SpaSetting->levelMenu);
  EXPECT_TRUE(g.arrive("Level_Screen"));
}

}  // namespace
}  // namespace faults_test
