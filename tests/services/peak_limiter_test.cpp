// The limiter that keeps a backend's mix from clipping: quiet sound passes untouched, loud sums
// stay under the ceiling without a gain jump, and the sound comes back up once it is quiet.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/PeakLimiter.h"

using namespace zw;

namespace {

constexpr int kRate = 44100;

// Interleaved stereo: a sum of sines per channel, with `level` as the amplitude of each.
std::vector<float> chord(double seconds, std::vector<double> hz, float level) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
  for (size_t f = 0; f < out.size() / 2; ++f)
    for (size_t k = 0; k < hz.size(); ++k) {
      const float v = level * static_cast<float>(std::sin(2 * M_PI * hz[k] * f / kRate));
      out[f * 2] += v;
      out[f * 2 + 1] += k % 2 ? -v : v;
    }
  return out;
}

float peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

TEST(PeakLimiter, QuietSoundPassesUnchangedApartFromTheLookAhead) {
  PeakLimiter lim({});
  const std::vector<float> in = chord(0.2, {440, 660}, 0.4f);
  std::vector<float> out = in;
  lim.process(out.data(), out.size() / 2);
  const size_t d = static_cast<size_t>(lim.lookAheadFrames()) * 2;
  ASSERT_GT(d, 0u);
  for (size_t i = 0; i < d; ++i) EXPECT_EQ(out[i], 0.0f);
  for (size_t i = d; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - d]) << "sample " << i;
  EXPECT_EQ(lim.gain(), 1.0f);
}

TEST(PeakLimiter, LoudSumsStayUnderTheCeilingWithoutAGainJump) {
  struct Case {
    const char* name;
    std::vector<double> hz;
    float level;  // per tone; the sum reaches about level x tones
  };
  const Case cases[] = {
      {"two voices just over", {220, 330}, 0.6f},
      {"three chimes", {1047, 1319, 1568}, 0.8f},
      {"a deep hum and a whistle", {55, 3000}, 1.2f},
      {"five at once", {262, 330, 392, 494, 587}, 0.7f},
  };
  for (const Case& c : cases) {
    PeakLimiter lim({});
    std::vector<float> s = chord(0.5, c.hz, c.level);
    ASSERT_GT(peakOf(s), 1.0f) << c.name;
    // One frame at a time, to watch the gain move.
    float last = 1, biggestStep = 0;
    for (size_t f = 0; f < s.size() / 2; ++f) {
      lim.process(&s[f * 2], 1);
      biggestStep = std::max(biggestStep, std::fabs(lim.gain() - last));
      last = lim.gain();
    }
    EXPECT_LE(peakOf(s), 0.944f) << c.name;
    EXPECT_GT(peakOf(s), 0.9f) << c.name << ": limited, not squashed";
    EXPECT_LE(biggestStep, 1.0f / lim.lookAheadFrames()) << c.name << ": the gain jumped";
  }
}

TEST(PeakLimiter, TheGainComesBackAfterABurstAndBufferSizesDoNotMatter) {
  // A loud half second, then a quiet one.
  std::vector<float> in = chord(0.5, {440, 550, 660}, 0.9f);
  const std::vector<float> quiet = chord(0.5, {440}, 0.3f);
  const size_t burstEnd = in.size();
  in.insert(in.end(), quiet.begin(), quiet.end());

  std::vector<float> whole = in;
  PeakLimiter one({});
  one.process(whole.data(), whole.size() / 2);

  std::vector<float> pieces = in;
  PeakLimiter many({});
  for (size_t f = 0, n = 1; f < pieces.size() / 2; f += n, n = n % 1500 + 97)
    many.process(&pieces[f * 2], std::min(n, pieces.size() / 2 - f));
  EXPECT_EQ(pieces, whole);

  EXPECT_LE(peakOf(whole), 0.944f);
  EXPECT_EQ(one.gain(), 1.0f);
  // The last 0.2 s is the quiet tone at its own level again.
  EXPECT_NEAR(peakOf(whole, whole.size() - kRate * 2 / 5), 0.3f, 0.005f);
  const size_t tail = static_cast<size_t>(one.lookAheadFrames()) * 2;  // the burst's last frames
  EXPECT_LT(peakOf(whole, burstEnd + tail, burstEnd + 2000), 0.2f) << "no gradual release";
}

}  // namespace
