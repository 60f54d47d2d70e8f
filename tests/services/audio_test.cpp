/*
 * Checks the audio engine from two sides: the events it leaves in the trace and the calls that
 * reach a recording backend. The fixture gives each test a reset engine and an empty record; the
 * test then plays, stops or changes volumes and compares the results. Repeated sounds depend on
 * where endFrame falls, and the ducking test steps frames of 1/60 s itself. The engine is one
 * shared instance, so state must not pass between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundLength.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

using namespace zw;

namespace {
class AudioTest : public ::testing::Test {
 protected:
  // The last clear drops anything recorded while the backend was installed: a new backend is
  // handed the volumes, and some tests expect an exact list of calls.
  void SetUp() override {
    setLogToStderr(false);
    Trace::setCurrent(&trace);
    AudioEngine::instance().reset();
    auto b = std::make_unique<RecordingAudioBackend>();
    rec = b.get();
    AudioEngine::instance().setBackend(std::move(b));
    rec->clear();
  }
  // The trace dies with the fixture, so the global pointer to it must be cleared after the
  // engine's last reset.
  void TearDown() override {
    AudioEngine::instance().reset();
    Trace::setCurrent(nullptr);
    setLogToStderr(true);
  }
  AudioEngine& audio() { return AudioEngine::instance(); }
  Trace trace;
  RecordingAudioBackend* rec = nullptr;
};
}  // namespace

TEST_F(AudioTest, EffectsAreTracedWithTheirParametersAndReachTheBackend) {
  unsigned tap = audio().playEffect("Ball Tap.mp3");
  unsigned shower = audio().playEffect("Shower.mp3", true, 1.5f, -0.5f, 0.25f);
  audio().stopEffect(shower);

  auto effects = trace.find("effect");
  ASSERT_EQ(effects.size(), 2u);
  // Numbers in the trace print as decimals, so id 7 would read 7.0. The test never moves time,
  // hence 0.000.
  EXPECT_EQ(effects[0]->toJson(),
            "{\"t\":0.000,\"kind\":\"effect\",\"file\":\"Ball Tap.mp3\",\"id\":" +
                std::to_string(tap) + ".0,\"loop\":false,\"pitch\":1.0,\"pan\":0.0,\"gain\":1.0}");
  EXPECT_EQ(effects[1]->getStr("file"), "Shower.mp3");
  EXPECT_TRUE(effects[1]->getBool("loop"));
  EXPECT_EQ(effects[1]->getNum("pitch"), 1.5);
  EXPECT_EQ(effects[1]->getNum("pan"), -0.5);
  EXPECT_EQ(effects[1]->getNum("gain"), 0.25);
  ASSERT_EQ(trace.count("effect_stop"), 1u);
  EXPECT_EQ(trace.find("effect_stop")[0]->getNum("id"), shower);

  EXPECT_EQ(rec->effectFiles(), (std::vector<std::string>{"Ball Tap.mp3", "Shower.mp3"}));
  EXPECT_TRUE(rec->loopingEffects().empty());  // the loop was stopped
}

TEST_F(AudioTest, EffectIdsAreDistinctAndNeverZero) {
  std::set<unsigned> ids;
  for (int i = 0; i < 100; ++i) {
    ids.insert(audio().playEffect("a.mp3"));
    // Without ending the frame, the repeated one-shots would join the first and return its id,
    // leaving one id in the set instead of 100.
    audio().endFrame();
  }
  EXPECT_EQ(ids.size(), 100u);
  EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(AudioTest, EmptyFileNamePlaysNothingButStillGetsAnIdAndATraceLine) {
  unsigned id = audio().playEffect("");
  EXPECT_NE(id, 0u);
  ASSERT_EQ(trace.count("effect"), 1u);
  EXPECT_EQ(trace.find("effect")[0]->getStr("file"), "");
  EXPECT_TRUE(rec->calls().empty());
  audio().stopEffect(id);  // harmless
}

TEST_F(AudioTest, MusicAndVolumesAreTracedAfterEveryChange) {
  audio().playBackgroundMusic("QVTL_BG.mp3", true);
  audio().setEffectsVolume(0);
  audio().setBackgroundMusicVolume(0);
  audio().setEffectsVolume(1.0f);
  audio().setBackgroundMusicVolume(0.5f);
  audio().stopBackgroundMusic();

  auto music = trace.find("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]->getStr("file"), "QVTL_BG.mp3");
  EXPECT_TRUE(music[0]->getBool("loop"));
  auto vol = trace.find("volume");
  ASSERT_EQ(vol.size(), 4u);
  // Each setter writes a line with both volumes. The second line follows the two calls with 0, so
  // both read 0; the fourth has music 0.5 and effects 1.
  EXPECT_EQ(vol[1]->toJson(), "{\"t\":0.000,\"kind\":\"volume\",\"music\":0.0,\"effects\":0.0}");
  EXPECT_EQ(vol[3]->getNum("music"), 0.5);
  EXPECT_EQ(vol[3]->getNum("effects"), 1.0);
  EXPECT_EQ(trace.count("music_stop"), 1u);
  EXPECT_EQ(rec->musicVolume(), 0.5f);
  EXPECT_FALSE(rec->isMusicPlaying());
}

TEST_F(AudioTest, VolumesAreClampedAndHandedToANewBackend) {
  audio().setBackgroundMusicVolume(3);
  audio().setEffectsVolume(-1);
  EXPECT_EQ(audio().backgroundMusicVolume(), 1.0f);
  EXPECT_EQ(audio().effectsVolume(), 0.0f);
  audio().setBackgroundMusicVolume(0.5f);

  auto next = std::make_unique<RecordingAudioBackend>();
  RecordingAudioBackend* fresh = next.get();
  audio().setBackend(std::move(next));
  // The new backend reports these levels though no setter ran after it was installed: the engine
  // passes on its clamped values, here -1 as 0.
  EXPECT_EQ(fresh->musicVolume(), 0.5f);
  EXPECT_EQ(fresh->effectsVolume(), 0.0f);

  audio().setBackend(nullptr);  // silent, not a crash
  audio().playEffect("a.mp3");
}

TEST_F(AudioTest, AOneShotAskedForTwiceInOneFrameStartsOnce) {
  struct Case {
    const char* name;
    void (*second)(AudioEngine&);
    size_t backendPlays;  // of "a.mp3", both calls together
  };
  const Case cases[] = {
      {"same sound", [](AudioEngine& a) { a.playEffect("a.mp3"); }, 1},
      {"quieter copy", [](AudioEngine& a) { a.playEffect("a.mp3", false, 1, 0, 0.5f); }, 1},
      {"next frame",
       [](AudioEngine& a) {
         a.endFrame();
         a.playEffect("a.mp3");
       },
       2},
      {"other pitch", [](AudioEngine& a) { a.playEffect("a.mp3", false, 1.5f); }, 2},
      {"other pan", [](AudioEngine& a) { a.playEffect("a.mp3", false, 1, -1); }, 2},
      // Loops are voices the game stops by id, so each one it asks for is started.
      {"loop", [](AudioEngine& a) { a.playEffect("a.mp3", true); }, 2},
  };
  for (const Case& c : cases) {
    // Ends the previous case's frame; otherwise this case's first a.mp3 could join that one and
    // the counts below would be off.
    audio().endFrame();
    rec->clear();
    trace.clear();
    const unsigned first = audio().playEffect("a.mp3");
    c.second(audio());
    EXPECT_EQ(rec->effectFiles().size(), c.backendPlays) << c.name;
    // The trace says what is heard: a sound started once is one `effect`, and the call that
    // joined it is an `effect_again` naming it.
    EXPECT_EQ(trace.count("effect", "file", "a.mp3"), c.backendPlays) << c.name;
    const auto again = trace.find("effect_again", "file", "a.mp3");
    ASSERT_EQ(again.size(), 2 - c.backendPlays) << c.name;
    if (!again.empty()) {
      EXPECT_EQ(again[0]->getNum("id"), first) << c.name;
    }
  }
  // The id a joined call gets is the sound heard: stopping it stops that sound.
  audio().endFrame();
  rec->clear();
  audio().playEffect("c.mp3");
  const unsigned joined = audio().playEffect("c.mp3");
  audio().stopEffect(joined);
  // Two calls in all, one play and one stop: the second playEffect did not reach the backend, yet
  // its id stops the sound.
  ASSERT_EQ(rec->calls().size(), 2u);
  EXPECT_EQ(rec->calls()[1].op, "effect_stop");
  EXPECT_EQ(rec->calls()[1].id, rec->calls()[0].id);
  // Another sound in the same frame still starts.
  audio().playEffect("b.mp3");
  EXPECT_EQ(rec->effectFiles().back(), "b.mp3");
}

TEST_F(AudioTest, TheMusicAndTheOtherEffectsDuckWhileAVoiceSoundsAndComeBackAfter) {
  test::TempDir dir;
  FileUtils::instance().setSearchPaths({dir.path});
  // Both files are half a second of silence: the length sets when the duck ends, and being named
  // to setVoices makes one a voice.
  ASSERT_TRUE(test::writeWav(dir / "voice.wav", 0.5, 22050, [](int) { return 0.0; }));
  ASSERT_TRUE(test::writeWav(dir / "chime.wav", 0.5, 22050, [](int) { return 0.0; }));
  // Decibels become a factor by 10^(dB/20): a depth of -6 would give about 0.5 and take a level of
  // 0.5 to 0.25.
  const float full = 0.5f, ducked = full * std::pow(10.0f, VoiceDuck::kMusicDb / 20);
  const float effectsDucked = std::pow(10.0f, VoiceDuck::kEffectsDb / 20);
  const float up = VoiceDuck::kUpSeconds;

  struct Case {
    const char* name;
    const char* file;
    float music, effects;
    std::function<void(int frame, unsigned id)> during = [](int, unsigned) {};
  };
  const Case cases[] = {
      {"voice", "voice.wav", full, 1},
      {"not a voice", "chime.wav", full, 1},
      {"effects off", "voice.wav", full, 0},
      {"music off", "voice.wav", 0, 1},
      {"stopped at 0.2 s", "voice.wav", full, 1,
       [](int frame, unsigned id) {
         // Runs before the frame's advance, so frames 0 to 11 have played: 12/60 = 0.2 s.
         if (frame == 12) AudioEngine::instance().stopEffect(id);
       }},
      // Held (a full-window ad) from 0.25 s for a second: the voice and the duck stand still.
      {"held", "voice.wav", full, 1,
       [](int frame, unsigned) {
         if (frame == 15) AudioEngine::instance().setInterrupted(true);
         if (frame == 75) AudioEngine::instance().setInterrupted(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio().reset();
    auto b = std::make_unique<RecordingAudioBackend>();
    rec = b.get();
    audio().setBackend(std::move(b));
    audio().setVoices({"voice.wav"});
    audio().playBackgroundMusic("music.wav", true);
    audio().setBackgroundMusicVolume(c.music);
    audio().setEffectsVolume(c.effects);
    const unsigned id = audio().playEffect(c.file);
    // The music's level and the other effects' duck after each frame of 1/60 s, the voice
    // starting with the first.
    std::vector<float> level, effects;
    // 150 frames are 2.5 s, which has to hold the longest case: the end at 1.5 s, the whole rise
    // and two frames more.
    for (int frame = 0; frame < 150; ++frame) {
      c.during(frame, id);
      audio().advance(1.0 / 60);
      audio().endFrame();
      level.push_back(rec->musicLevel());
      // The check below multiplies crosswise, as a ratio of the logarithms would be 0/0 while
      // nothing is ducked. It takes musicDuck because musicLevel is 0 with the music off.
      effects.push_back(rec->effectsDuck());
      // One envelope: the effects move with the music, by their own depth.
      ASSERT_NEAR(std::log10(effects.back()) * VoiceDuck::kMusicDb,
                  std::log10(rec->musicDuck()) * VoiceDuck::kEffectsDb, 1e-4f);
    }
    // Value after the frame that finishes at this time: 0.5 s is 30 frames, so index 29. Times
    // under half a frame give no valid index and throw.
    auto at = [](const std::vector<float>& v, double seconds) {
      return v.at(static_cast<size_t>(std::lround(seconds * 60)) - 1);
    };
    // The names choose the expectations below, so renaming a case means changing these comparisons
    // too.
    const std::string name = c.name;
    // Held for frames 15 to 74, one second, the half-second voice ends at 0.5 + 1 = 1.5 s.
    const double end = name == "held" ? 1.5 : name == "stopped at 0.2 s" ? 0.2 : 0.5;
    if (name == "voice" || name == "stopped at 0.2 s" || name == "held") {
      EXPECT_LT(at(level, 1 / 60.0), full * 0.9f) << "starts down at once";
      EXPECT_GT(at(level, 1 / 60.0), ducked * 1.1f) << "a ramp, not a step";
      EXPECT_NEAR(at(level, VoiceDuck::kDownSeconds + 1 / 60.0), ducked, 1e-4f);
      EXPECT_NEAR(at(level, end), ducked, 1e-4f) << "down for as long as the voice sounds";
      EXPECT_LT(at(level, end + up / 2), full * 0.9f) << "back up slowly";
      EXPECT_GT(at(level, end + up / 2), ducked * 1.1f);
      // Exact equality: the rise must finish at full level, not just approach it. Two extra frames
      // leave room for rounding to whole frames.
      EXPECT_EQ(at(level, end + up + 2 / 60.0), full) << "and all the way";
    } else {
      // A voice silenced by a zero effects volume ducks nothing, so the music holds its level in
      // that case as well.
      for (float l : level) ASSERT_EQ(l, c.music);
    }
    if (name == "not a voice" || name == "effects off") {
      for (float e : effects) ASSERT_EQ(e, 1.0f);
    } else {  // with the music off the effects still step back for the voice
      EXPECT_NEAR(at(effects, VoiceDuck::kDownSeconds + 1 / 60.0), effectsDucked, 1e-4f);
      EXPECT_NEAR(at(effects, end), effectsDucked, 1e-4f);
      EXPECT_EQ(at(effects, end + up + 2 / 60.0), 1.0f);
    }
  }
  FileUtils::instance().setSearchPaths({});
}
