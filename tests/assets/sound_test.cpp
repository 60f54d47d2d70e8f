// What a child hears from the pack: praise a speech recogniser understands, effects and voices
// at one loudness with quiet ends, and music long, bright and seamless enough to loop for a
// whole visit. The sounds are decoded as a player decodes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/audio/SoundLength.h"
#include "engine/services/FileUtils.h"
#include "tests/assets/AssetPack.h"
#include "tests/assets/SoundCheck.h"
#include "tools/assetgen/Loudness.h"

namespace zw::test {
namespace {

using assets::Entry;
using assets::Kind;

constexpr int kRate = 44100;
const std::set<std::string> kLoops = {"QVTL_BG.mp3", "Shower.mp3", "steam machine.mp3"};

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string w;
  for (char c : text + " ") {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!w.empty()) {
      out.push_back(w);
      w.clear();
    }
  }
  return out;
}

double rmsDb(const float* s, size_t n) {
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
  return assets::toDb(sum / std::max<size_t>(n, 1));
}

float peakOf(const float* s, size_t n) {
  float m = 0;
  for (size_t i = 0; i < n; ++i) m = std::max(m, std::fabs(s[i]));
  return m;
}

TEST(Sounds, ThePraiseIsUnderstoodBySpeechRecognition) {
  std::vector<std::string> args = {ZW_SYSTEM_PYTHON, ZW_HEAR_SCRIPT};
  std::vector<std::vector<std::string>> said;
  for (const Entry& e : assets::catalog())
    if (e.kind == Kind::Sound && e.group.rfind("say:", 0) == 0) {
      args.push_back(assetPath(e.name));
      said.push_back(words(e.group.substr(4)));
    }
  ASSERT_EQ(said.size(), 7u);
  std::string out;
  ASSERT_TRUE(runProgram(args, out))
      << "the recogniser did not run: install python3-pocketsphinx, pocketsphinx-en-us and "
         "ffmpeg (scripts/bootstrap)";
  std::istringstream lines(out);
  int spoken = 0, heard = 0;
  std::string report;
  for (const std::vector<std::string>& want : said) {
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> got = words(line);
    for (const std::string& w : want) {
      ++spoken;
      auto it = std::find(got.begin(), got.end(), w);
      if (it != got.end()) {
        ++heard;
        got.erase(it);
      }
    }
    report += "\n  \"" + line + "\"";
  }
  EXPECT_EQ(spoken, 10);
  EXPECT_GE(heard, 9) << "words heard back:" << report;
}

TEST(Sounds, EveryEffectAndVoiceIsAsLoudAsTheOthersAndEndsWithoutAClick) {
  struct Level {
    std::string name;
    double weighted, plain;
  };
  std::vector<Level> levels;
  for (const Entry& e : assets::catalog()) {
    if (e.kind != Kind::Sound || e.name == "QVTL_BG.mp3") continue;
    const std::vector<float> s = decodeSound(assetPath(e.name));
    ASSERT_GT(s.size(), size_t{kRate / 100}) << e.name << " does not decode (is ffmpeg installed?)";
    // A player that does not decode keeps time by the headers' length (the recording backend
    // ducks the music for it).
    EXPECT_NEAR(soundFileSeconds(assetPath(e.name)), static_cast<double>(s.size()) / kRate, 0.001)
        << e.name << ": the length read from its headers";
    levels.push_back({e.name, assets::weightedLoudnessDb(s.data(), s.size(), kRate),
                      assets::plainLoudnessDb(s.data(), s.size(), kRate)});
    if (kLoops.count(e.name)) continue;
    // A sound cut while it still sounds clicks: it starts from near silence and its last
    // millisecond is near silence beside its loudest.
    const size_t ms = kRate / 1000;
    const float loudest = peakOf(s.data(), s.size());
    EXPECT_LT(peakOf(s.data(), ms / 2), loudest * 0.15f) << e.name << " starts with a click";
    EXPECT_LT(peakOf(s.data() + s.size() - ms, ms), loudest * 0.02f)
        << e.name << " ends with a click";
  }
  // By the ear's weighting and by plain RMS, as the loudest 100 ms of each.
  for (double Level::*m : {&Level::weighted, &Level::plain}) {
    auto [lo, hi] = std::minmax_element(
        levels.begin(), levels.end(), [&](const Level& a, const Level& b) { return a.*m < b.*m; });
    std::string table;
    for (const Level& l : levels) table += "\n  " + l.name + " " + std::to_string(l.*m);
    EXPECT_LE((*hi).*m - (*lo).*m, 6.0) << (m == &Level::weighted ? "K-weighted" : "plain")
                                        << " loudness of the loudest 100 ms, dB:" << table;
  }
}

TEST(Sounds, TheMusicLastsOverAMinuteIsBrightAndLoopsSeamlessly) {
  const std::vector<float> s = decodeSound(assetPath("QVTL_BG.mp3"));
  ASSERT_GE(s.size(), size_t{60 * kRate}) << "the music is " << double(s.size()) / kRate << " s";
  // Phone and tablet speakers play little below 100 Hz and sound muffled without the upper
  // range.
  const std::vector<double> power = powerSpectrum(s);
  EXPECT_GE(powerShare(power, kRate, 1000, kRate), 0.10);
  EXPECT_LE(powerShare(power, kRate, 0, 100), 0.05);

  // At the join the wave goes on as anywhere else: its bend there (the second difference of the
  // samples either side) is no sharper than the bends around it. A loop whose ringing end is not
  // carried round to its start bends four times as sharply.
  const long n = static_cast<long>(s.size()), near = kRate / 100;
  auto at = [&](long i) { return double(s[static_cast<size_t>((i % n + n) % n)]); };
  auto bend = [&](long i) { return std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)); };
  double around = 0;
  for (long i = -near; i < near; ++i)
    if (i < -2 || i > 0) around += bend(i);
  around /= double(2 * near - 3);
  const double join = std::max({bend(-2), bend(-1), bend(0)});
  EXPECT_LE(join, 2.5 * around) << "the join bends " << join / around << " times as sharply";

  // And the level carries on: the end is as loud as the start, and the change of level over the
  // join (100 ms before against 100 ms after) is no bigger than at the music's other bar lines
  // (it is 32 bars long), where its own notes come in.
  EXPECT_NEAR(rmsDb(s.data(), 2 * kRate), rmsDb(s.data() + s.size() - 2 * kRate, 2 * kRate), 2.0);
  const size_t w = kRate / 10, bar = s.size() / 32;
  auto levelStep = [&](size_t line) {
    std::vector<float> before(w), after(w);
    for (size_t i = 0; i < w; ++i) {
      before[i] = at(long(line) - long(w) + long(i));
      after[i] = at(long(line + i));
    }
    return std::fabs(rmsDb(after.data(), w) - rmsDb(before.data(), w));
  };
  double largest = 0;
  for (size_t b = 1; b < 32; ++b) largest = std::max(largest, levelStep(b * bar));
  EXPECT_LE(levelStep(0), largest) << "the level changes more at the join than at any bar line";
}

TEST(Sounds, TheVoiceAndTheSoundfontKeepTheirNoticesBesideTheSounds) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(FileUtils::readFile(assetPath("NOTICE.txt"), bytes));
  const std::string text(bytes.begin(), bytes.end());
  for (const char* owner : {"Carnegie Mellon University", "Nagoya Institute of Technology",
                            "Michael Cowgill", "Frank Wen"})
    EXPECT_NE(text.find(owner), std::string::npos) << owner;
}

}  // namespace
}  // namespace zw::test
