// What the speakers get, read back from SDL's disk audio driver: the mix of the game's loudest
// overlaps never clips, and the looping music and tool sounds join without a gap.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/services/FileUtils.h"
#include "platform/desktop/SdlMixerAudio.h"
#include "support/WavFile.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace zw::desktop {
namespace {

constexpr float kAudible = 1e-3f;            // where a captured sound starts
constexpr SDL_AudioDeviceID kDeviceIds = 4;  // SDL hands out small ids from 1

// The mixer writing into a file as fast as it can mix, instead of to a device in real time.
class DiskMix : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileUtils::fileExists(std::string(ZW_ASSET_DIR) + "/QVTL_BG.mp3"))
      GTEST_SKIP() << "no generated asset pack";
    FileUtils::instance().setSearchPaths({ZW_ASSET_DIR});
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (tmp / "mix.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    audio = SdlMixerAudio::open();
    if (!audio) GTEST_SKIP() << "no SDL disk audio driver";
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  }
  void TearDown() override {
    audio.reset();
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
  }

  /// Lets the mixer run until the file holds `seconds` of sound after its first audible frame
  /// (the device writes silence from the moment it opens, as fast as it can, so a busy machine
  /// may leave seconds of it before the first sound), closes the device and returns those
  /// seconds as one float per frame: the channel with the larger magnitude. The file is read
  /// once, as it grows: it can grow by many megabytes a second.
  std::vector<float> capture(double seconds) {
    const size_t bytesPerFrame = static_cast<size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8;
    const auto wantFrames = static_cast<size_t>(seconds * rate);
    std::ifstream file(tmp / "mix.raw", std::ios::binary);
    std::vector<float> out;
    std::vector<uint8_t> frame(bytesPerFrame);
    bool heard = false;
    for (int idle = 0; out.size() < wantFrames && idle < 3000;) {
      if (!file.read(reinterpret_cast<char*>(frame.data()), frame.size())) {
        file.clear();  // at the end of what was written so far: wait for more
        file.seekg(-file.gcount(), std::ios::cur);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ++idle;
        continue;
      }
      const float v = test::loudestChannel(frame.data(), format, channels);
      heard = heard || std::fabs(v) >= kAudible;
      if (heard) out.push_back(v);
    }
    audio.reset();
    EXPECT_GE(out.size(), static_cast<size_t>(wantFrames * 0.99));
    return out;
  }

  /// Longest stretch, in seconds, over which the sound's 1 ms level stays below -40 dBFS.
  double longestDropout(const std::vector<float>& s, size_t from) const {
    const size_t w = static_cast<size_t>(rate / 1000);
    double energy = 0, longest = 0;
    size_t quietSince = from;
    for (size_t f = from; f < s.size(); ++f) {
      energy += double(s[f]) * s[f];
      if (f >= from + w) energy -= double(s[f - w]) * s[f - w];
      const bool quiet = f >= from + w && std::sqrt(std::max(0.0, energy) / w) < 0.01;
      if (!quiet) quietSince = f + 1;
      longest = std::max(longest, double(f + 1 - quietSince) / rate);
    }
    return longest;
  }

  /// The longest near-silence of a sound played twice end to end as its file holds it
  /// (decoded by the mixer): quiet moments of its own, which the mix may have too.
  double ownDropout(const std::string& file) const {
    Mix_Chunk* chunk = Mix_LoadWAV((std::string(ZW_ASSET_DIR) + "/" + file).c_str());
    if (!chunk) return 0;
    const size_t bytesPerFrame = static_cast<size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8;
    std::vector<float> twice;
    for (int round = 0; round < 2; ++round)
      for (size_t at = 0; at + bytesPerFrame <= chunk->alen; at += bytesPerFrame)
        twice.push_back(test::loudestChannel(chunk->abuf + at, format, channels));
    Mix_FreeChunk(chunk);
    return longestDropout(twice, 0);
  }

  test::TraceScope scope;
  test::TempDir tmp;
  std::unique_ptr<SdlMixerAudio> audio;
  int rate = 0, channels = 0;
  Uint16 format = 0;
};

TEST_F(DiskMix, TheLoudestOverlapsNeverClip) {
  // The music at full volume under both spa loops, a praise, the double chime and three entry
  // sounds: together several times full scale.
  // Everything starts in one mixer callback, as in one game frame, however busy the machine: the
  // mixer's device is locked while the sounds are asked for (SDL_mixer does not say which id it
  // opened; locking an id that is not open does nothing).
  for (SDL_AudioDeviceID d = 1; d <= kDeviceIds; ++d) SDL_LockAudioDevice(d);
  audio->setMusicVolume(1);
  audio->playMusic("QVTL_BG.mp3", true);
  unsigned id = 1;
  for (const char* f : {"Shower.mp3", "steam machine.mp3"}) audio->playEffect(id++, f, {true});
  for (const char* f : {"Great.mp3", "Correct Put.mp3", "Correct Put.mp3", "Tool entry.mp3",
                        "Tool entry.mp3", "Tool entry.mp3"})
    audio->playEffect(id++, f, {});
  for (SDL_AudioDeviceID d = kDeviceIds; d >= 1; --d) SDL_UnlockAudioDevice(d);
  const std::vector<float> mix = capture(3);
  size_t clipped = 0;
  float peak = 0;
  for (float v : mix) {
    clipped += std::fabs(v) >= 1.0f;
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_EQ(clipped, 0u);
  EXPECT_LT(peak, 0.95f);
  EXPECT_GT(peak, 0.8f) << "the overlap is turned down, not muted";
}

TEST_F(DiskMix, LoopingSoundsJoinWithoutAGap) {
  struct Case {
    const char* file;
    bool music;
    double seconds;  // how much to hear: past at least one join
  };
  const Case cases[] = {{"QVTL_BG.mp3", true, 76.8 + 2}, {"Shower.mp3", false, 2.3 * 3.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!audio) audio = SdlMixerAudio::open();
    ASSERT_NE(audio, nullptr);
    if (c.music) {
      audio->setMusicVolume(1);
      audio->playMusic(c.file, true);
    } else {
      audio->playEffect(1, c.file, {true});
    }
    // The music has quiet moments of its own between notes; a gap at the join would be
    // longer than any of them.
    const double own = ownDropout(c.file);
    const std::vector<float> mix = capture(c.seconds + 1);
    EXPECT_LE((longestDropout(mix, 0) - own) * 1000, 1.0) << "ms of near-silence the sound "
                                                             "does not have itself";
  }
}

// The music and the other effects step back under a voice and come back after it, as the
// speakers get it; another voice does not. A steady tone is the sound measured and the voice is
// silent, so what is measured is the tone alone.
TEST_F(DiskMix, TheMusicAndTheOtherEffectsDuckUnderAVoiceAndComeBackAfterIt) {
  FileUtils::instance().setSearchPaths({tmp.path});
  ASSERT_TRUE(zw::test::writeWav(tmp / "tone.wav", 2.0, 22050,
                                 [](int i) { return 0.3 * std::sin(2 * M_PI * 441 * i / 22050); }));
  ASSERT_TRUE(zw::test::writeWav(tmp / "voice.wav", 0.4, 22050, [](int) { return 0.0; }));
  enum class Tone { Music, Loop, Voice };
  struct Case {
    const char* name;
    Tone tone;
    float effects;
    double depthDb;
  };
  const Case cases[] = {
      {"music", Tone::Music, 1, -VoiceDuck::kMusicDb},
      {"music, effects off", Tone::Music, 0, 0},
      {"a tool's loop", Tone::Loop, 1, -VoiceDuck::kEffectsDb},
      {"another voice", Tone::Voice, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!audio) audio = SdlMixerAudio::open();
    ASSERT_NE(audio, nullptr);
    for (SDL_AudioDeviceID d = 1; d <= kDeviceIds; ++d) SDL_LockAudioDevice(d);
    audio->setEffectsVolume(c.effects);
    if (c.tone == Tone::Music) audio->playMusic("tone.wav", true);
    if (c.tone != Tone::Music)
      audio->playEffect(2, "tone.wav", {.loop = c.tone == Tone::Loop, .voice = c.tone == Tone::Voice});
    audio->playEffect(1, "voice.wav", {.voice = true});
    for (SDL_AudioDeviceID d = kDeviceIds; d >= 1; --d) SDL_UnlockAudioDevice(d);
    const std::vector<float> mix = capture(1.5);

    // The level of each 20 ms, in dB under the level at the end.
    const size_t w = static_cast<size_t>(rate / 50);
    std::vector<double> db;
    for (size_t at = 0; at + w <= mix.size(); at += w) {
      double sum = 0;
      for (size_t i = at; i < at + w; ++i) sum += double(mix[i]) * mix[i];
      db.push_back(10 * std::log10(sum / w + 1e-20));
    }
    ASSERT_GT(db.size(), 60u);
    const double full = db.back();
    for (double& d : db) d -= full;
    const double deepest = *std::min_element(db.begin(), db.end());
    EXPECT_NEAR(-deepest, c.depthDb, 1.0);
    EXPECT_LT(*std::max_element(db.begin(), db.end()), 1.0) << "never louder than at the end";
    if (c.depthDb == 0) continue;
    auto firstBelow = [&](double level) {
      return std::find_if(db.begin(), db.end(), [&](double d) { return d < level; }) - db.begin();
    };
    const auto down = firstBelow(deepest + 1);  // ducked all the way
    auto up = down;
    while (up < static_cast<long>(db.size()) && db[up] < deepest + 1) ++up;
    auto back = up;  // all the way back
    while (back < static_cast<long>(db.size()) && db[back] < -0.5) ++back;
    EXPECT_LE(down * 0.02, 0.14) << "down within the voice's first syllable";
    EXPECT_NEAR((up - firstBelow(-1)) * 0.02, 0.4, 0.1) << "down for as long as the voice";
    EXPECT_NEAR((back - up) * 0.02, VoiceDuck::kUpSeconds, 0.1) << "back up gradually";
  }
}

}  // namespace
}  // namespace zw::desktop
