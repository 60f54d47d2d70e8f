// Seeded random numbers. One generator a purpose, so a particle effect never changes
// what the game draws for its own choices.
#pragma once

#include <cstdint>

namespace zw {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  /// Seeds are hashed, so nearby seeds give unrelated sequences.
  void reseed(uint64_t seed);
  /// Uniform 32-bit number (the game's stand-in for the system's random source).
  uint32_t next32();
  /// Uniform integer in [lo, hi], both inclusive.
  int uniformInt(int lo, int hi);
  /// Uniform float in [0, 1).
  float uniform01();
  /// Uniform float in [-1, 1].
  float minus1to1();

 private:
  uint64_t state_ = 0;
};

/// The game's random source: uniform integers and 32-bit draws (seeded by the player, default 1).
Random& gameRandom();
/// The particle systems' random source, seeded alongside the game's.
Random& particleRandom();
/// Reseeds both sources.
void seedRandom(uint64_t seed);

}  // namespace zw
