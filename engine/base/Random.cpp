#include "engine/base/Random.h"

namespace zw {

namespace {
constexpr uint64_t kGamma = 0x9E3779B97F4A7C15ull;

uint64_t mix64(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(uint64_t seed) {
  // Hashed: the draws walk the state in steps of kGamma, so a state that is a multiple of kGamma
  // away from another's (as seed * kGamma was) replays its sequence shifted.
  state_ = mix64(seed + 0x632BE59BD9B4E019ull);
}

uint32_t Random::next32() {
  // splitmix64: small, fast, and good enough for game choices.
  return static_cast<uint32_t>(mix64(state_ += kGamma) >> 32);
}

int Random::uniformInt(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, since hi - lo can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
  // For a span of 6, 2^32 leaves 4 over, so the top 4 draws are retried.
  uint64_t r;
  do {
    r = next32();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::uniform01() {
  return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f);
}

float Random::minus1to1() {
  // Dividing by 2^24 - 1 lets both ends be reached: a draw of 0 gives -1, 16777215 gives 1.
  return static_cast<float>(next32() >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

Random& gameRandom() {
  static Random r(1);
  return r;
}

Random& particleRandom() {
  static Random r(0x5EED);
  return r;
}

void seedRandom(uint64_t seed) {
  gameRandom().reseed(seed);
  particleRandom().reseed(seed ^ 0x5EED5EEDull);
}

}  // namespace zw
