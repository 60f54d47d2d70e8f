#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/services/FileUtils.h"
#include "platform/desktop/SdlMixerAudio.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace zw::desktop {
namespace {

// A short 16-bit mono tone as a WAV file, so the mixer tests need no asset pack.
void writeWav(const std::string& path, double seconds) {
  const int rate = 22050;
  const int samples = static_cast<int>(rate * seconds);
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  u32(36 + samples * 2);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(samples * 2);
  for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50 < 25) ? 3000 : -3000));
  ASSERT_TRUE(FileUtils::writeFileAtomic(path, b.data(), b.size()));
}

struct MixerFixture : ::testing::Test {
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeWav(tmp / "loop.wav", 0.5);
    writeWav(tmp / "blip.wav", 0.05);
    FileUtils::instance().setSearchPaths({tmp.path});
    audio = SdlMixerAudio::open();
    if (!audio) GTEST_SKIP() << "no SDL audio driver";
  }
  void TearDown() override { audio.reset(); }

  test::TraceScope scope;
  test::TempDir tmp;
  std::unique_ptr<SdlMixerAudio> audio;
};

TEST_F(MixerFixture, LoopingEffectPlaysUntilItsIdIsStopped) {
  audio->playEffect(1, "loop.wav", {.loop = true});
  audio->playEffect(2, "loop.wav", {.loop = true});
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // longer than the sound
  EXPECT_TRUE(audio->isEffectPlaying(1));
  EXPECT_TRUE(audio->isEffectPlaying(2));
  audio->stopEffect(1);
  EXPECT_FALSE(audio->isEffectPlaying(1));
  EXPECT_TRUE(audio->isEffectPlaying(2));
  audio->stopEffect(1);   // twice: ignored
  audio->stopEffect(99);  // unknown: ignored
  EXPECT_TRUE(audio->isEffectPlaying(2));
}

TEST_F(MixerFixture, AnOldIdDoesNotStopTheSoundThatReusedItsChannel) {
  audio->playEffect(1, "blip.wav", {});
  for (int i = 0; i < 100 && audio->isEffectPlaying(1); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(audio->isEffectPlaying(1));
  audio->playEffect(2, "loop.wav", {.loop = true});
  audio->stopEffect(1);
  EXPECT_TRUE(audio->isEffectPlaying(2));
}

TEST_F(MixerFixture, VolumesScaleToTheMixerRange) {
  EXPECT_EQ(SdlMixerAudio::mixerVolume(0), 0);
  EXPECT_EQ(SdlMixerAudio::mixerVolume(0.5f), 64);
  EXPECT_EQ(SdlMixerAudio::mixerVolume(1), 128);
  EXPECT_EQ(SdlMixerAudio::mixerVolume(3), 128);
  EXPECT_EQ(SdlMixerAudio::mixerVolume(-1), 0);

  audio->playEffect(1, "loop.wav", {.loop = true, .gain = 0.5f});
  EXPECT_EQ(audio->effectChannelVolume(1), 64);
  audio->setEffectsVolume(0);  // sound off reaches what is already playing
  EXPECT_EQ(audio->effectChannelVolume(1), 0);
  audio->setEffectsVolume(1);
  EXPECT_EQ(audio->effectChannelVolume(1), 64);
}

TEST_F(MixerFixture, MissingSoundIsReportedOnceAndPlaysNothing) {
  audio->playEffect(1, "nope.mp3", {});
  audio->playEffect(2, "nope.mp3", {.loop = true});
  audio->playMusic("nope.mp3", true);
  EXPECT_FALSE(audio->isEffectPlaying(1));
  EXPECT_FALSE(audio->isEffectPlaying(2));
  EXPECT_FALSE(audio->isMusicPlaying());
  EXPECT_EQ(scope.trace.count("missing", "file", "nope.mp3"), 1u);
  size_t lines = 0;
  for (const TraceEvent& e : scope.trace.events())
    if (e.kind() == "log" && e.getStr("text").find("nope.mp3") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1u);
}

TEST_F(MixerFixture, MusicLoopsFromItsFile) {
  audio->playMusic("loop.wav", true);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_TRUE(audio->isMusicPlaying());
  audio->setMusicVolume(0);  // sound off: the music keeps playing silently
  EXPECT_TRUE(audio->isMusicPlaying());
  audio->stopMusic();
  EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(MixerFixture, ReadsTheGamesMp3Effects) {
  std::string mp3 = std::string(ZW_ASSET_DIR) + "/Ball Tap.mp3";
  if (!FileUtils::fileExists(mp3)) GTEST_SKIP() << "no generated asset pack";
  FileUtils::instance().setSearchPaths({ZW_ASSET_DIR});
  audio->playEffect(1, "Ball Tap.mp3", {.loop = true});
  EXPECT_TRUE(audio->isEffectPlaying(1));
  EXPECT_TRUE(audio->missingFiles().empty());
}

}  // namespace
}  // namespace zw::desktop
