#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/services/FileUtils.h"
#include "platform/desktop/SdlMixerAudio.h"
#include "support/WavFile.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace zw::desktop {
namespace {

// A short square tone, so the mixer tests need no asset pack.
void writeWav(const std::string& path, double seconds) {
  ASSERT_TRUE(zw::test::writeWav(path, seconds, 22050,
                                 [](int i) { return (i % 50 < 25 ? 3000 : -3000) / 32767.0; }));
}

struct MixerFixture : ::testing::Test {
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeWav(tmp / "loop.wav", 0.5);
    writeWav(tmp / "blip.wav", 0.05);
    // Replaces the search folders for the whole process; sounds are then found by bare name.
    FileUtils::instance().setSearchPaths({tmp.path});
    audio = SdlMixerAudio::open();
    if (!audio) GTEST_SKIP() << "no SDL audio driver";
  }
  void TearDown() override { audio.reset(); }

  // Members are destroyed in reverse order, so the player goes before the folder with its sounds
  // and before the trace it reports to.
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
  // Polls for up to a second until the 50 ms sound is over, which frees its channel for the next
  // effect.
  for (int i = 0; i < 100 && audio->isEffectPlaying(1); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(audio->isEffectPlaying(1));
  audio->playEffect(2, "loop.wav", {.loop = true});
  // Id 1 has ended, and its channel may now carry id 2. Stopping has to go by the id, or the new
  // loop would fall silent.
  audio->stopEffect(1);
  EXPECT_TRUE(audio->isEffectPlaying(2));
}

TEST_F(MixerFixture, VolumesScaleToTheMixerRange) {
  // The mixer's full volume is 128, so half is 64; values outside 0 to 1 are clamped to the ends.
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
  // The effect's own gain outlives the silence: 0.5 times the restored volume of 1 gives 64 again,
  // not 128.
  EXPECT_EQ(audio->effectChannelVolume(1), 64);
}

TEST_F(MixerFixture, MissingSoundIsReportedOnceAndPlaysNothing) {
  audio->playEffect(1, "nope.mp3", {});
  audio->playEffect(2, "nope.mp3", {.loop = true});
  audio->playMusic("nope.mp3", true);
  EXPECT_FALSE(audio->isEffectPlaying(1));
  EXPECT_FALSE(audio->isEffectPlaying(2));
  EXPECT_FALSE(audio->isMusicPlaying());
  // Three requests through two different calls, yet one trace event and one log line for the file,
  // so a sound asked for again and again does not flood either.
  EXPECT_EQ(scope.trace.count("missing", "file", "nope.mp3"), 1u);
  size_t lines = 0;
  for (const TraceEvent& e : scope.trace.events())
    if (e.kind() == "log" && e.getStr("text").find("nope.mp3") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1u);
}

TEST_F(MixerFixture, MusicLoopsFromItsFile) {
  audio->playMusic("loop.wav", true);
  // Longer than the 0.5 s file, so music still playing afterwards must have started over.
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
  // The search folders from SetUp hold only the generated tones, so they are swapped for the asset
  // pack.
  FileUtils::instance().setSearchPaths({ZW_ASSET_DIR});
  audio->playEffect(1, "Ball Tap.mp3", {.loop = true});
  EXPECT_TRUE(audio->isEffectPlaying(1));
  EXPECT_TRUE(audio->missingFiles().empty());
}

// The app coming back while a full-window ad is still up keeps the sound held, and so does the
// ad going while the app is away: it plays again only when neither holds it.
TEST_F(MixerFixture, SoundPlaysOnlyWhenNeitherTheBackgroundNorAnAdHoldsIt) {
  audio->playMusic("loop.wav", true);
  audio->playEffect(1, "loop.wav", {.loop = true});
  // SDL_mixer marks a channel paused with the tick count, which is 0 in the first millisecond.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  auto held = [] { return Mix_PausedMusic() == 1 && Mix_Paused(-1) >= 1; };
  audio->setInterrupted(true);
  audio->pause();
  audio->resume();
  EXPECT_TRUE(audio->held());
  EXPECT_TRUE(held()) << "the app came back under the ad";
  audio->pause();
  audio->setInterrupted(false);
  EXPECT_TRUE(held()) << "the ad went while the app was away";
  audio->resume();
  EXPECT_FALSE(audio->held());
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_Paused(-1), 0);
}

// Measured from what the mixer hands the device: SDL's disk driver writes it to a file, in real
// time. `open()` skips the test without the driver; `close()` gives the output, one float a
// frame (the louder channel), whichever sample format the device took.
struct DiskOutput : ::testing::Test {
  void SetUp() override {
    FileUtils::instance().setSearchPaths({tmp.path});
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (tmp / "out.raw").c_str(), 1);
    audio = SdlMixerAudio::open();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!audio) GTEST_SKIP() << "no SDL disk audio driver";
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
  }
  std::vector<float> close() {
    audio.reset();  // closes the file
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(FileUtils::readFile(tmp / "out.raw", bytes));
    const size_t frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<size_t>(channels);
    std::vector<float> out(bytes.size() / frameBytes);
    for (size_t f = 0; f < out.size(); ++f)
      out[f] = test::loudestChannel(bytes.data() + f * frameBytes, format, channels);
    return out;
  }

  test::TraceScope scope;
  test::TempDir tmp;
  std::unique_ptr<SdlMixerAudio> audio;
  int rate = 0, channels = 0;
  Uint16 format = 0;
};

TEST_F(DiskOutput, PausedInTheBackgroundTheOutputIsSilentAndPlayResumes) {
  writeWav(tmp / "tone.wav", 0.5);
  audio->playMusic("tone.wav", true);
  audio->playEffect(1, "tone.wav", {.loop = true});
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  audio->pause();
  EXPECT_TRUE(audio->paused());
  audio->playEffect(2, "tone.wav", {});  // what starts meanwhile waits too
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  audio->resume();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_TRUE(audio->isMusicPlaying());
  EXPECT_TRUE(audio->isEffectPlaying(1));

  // Frames where every channel is exactly silent.
  const std::vector<float> out = close();
  std::vector<bool> silent(out.size());
  for (size_t f = 0; f < out.size(); ++f) silent[f] = out[f] == 0;
  size_t longest = 0, run = 0, end = 0;
  for (size_t f = 0; f < silent.size(); ++f) {
    run = silent[f] ? run + 1 : 0;
    if (run > longest) {
      longest = run;
      end = f;
    }
  }
  // About 0.4 s of silence, less what the device had already taken.
  EXPECT_GT(longest, static_cast<size_t>(rate * 0.3)) << silent.size() << " frames written";
  EXPECT_LT(longest, static_cast<size_t>(rate * 0.6));
  EXPECT_GT(std::count(silent.begin() + end + 1, silent.end(), false), rate / 10);
}

// A looping sound stopped mid-wave (the shower let go) fades out rather than jumping to
// silence: no step between two samples of the output is larger than the tone's own steepest.
TEST_F(DiskOutput, AStoppedLoopFadesOutWithoutAClick) {
  ASSERT_TRUE(zw::test::writeWav(tmp / "tone.wav", 1.0, 22050,
                                 [](int i) { return 0.3 * std::sin(2 * M_PI * 441 * i / 22050); }));
  audio->playEffect(1, "tone.wav", {.loop = true});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  audio->stopEffect(1);
  EXPECT_FALSE(audio->isEffectPlaying(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  const std::vector<float> s = close();
  const auto heard = [](float v) { return std::fabs(v) > 1e-4f; };
  const auto first = std::find_if(s.begin(), s.end(), heard) - s.begin();
  const auto last = s.rend() - std::find_if(s.rbegin(), s.rend(), heard);
  ASSERT_GT(last - first, rate / 10) << "the tone played";
  ASSERT_LT(static_cast<size_t>(last), s.size() - static_cast<size_t>(rate / 20)) << "and stopped";
  float steadyStep = 0, worst = 0;
  for (auto f = first + 1; f < last + 1; ++f) {
    const float step = std::fabs(s[f] - s[f - 1]);
    if (f < first + rate / 10) steadyStep = std::max(steadyStep, step);
    worst = std::max(worst, step);
  }
  EXPECT_LE(worst, steadyStep * 1.2f) << "a click as the loop stops";
}

}  // namespace
}  // namespace zw::desktop
