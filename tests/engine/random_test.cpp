#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Random.h"

using namespace zw;

// Nearby seeds play unrelated sequences: no seed's draws turn up, shifted, in another's (seeds
// s and s + d used to play one sequence d draws apart, so seeded runs were not independent).
TEST(Random, NearbySeedsGiveIndependentSequences) {
  std::set<std::pair<uint32_t, uint32_t>> seen;  // two draws in a row: 64 bits, no chance repeats
  size_t pairs = 0;
  for (uint64_t seed = 0; seed < 128; ++seed) {
    Random r(seed);
    uint32_t last = r.next32();
    for (int i = 0; i < 1000; ++i, ++pairs) {
      uint32_t next = r.next32();
      seen.emplace(last, next);
      last = next;
    }
  }
  EXPECT_EQ(seen.size(), pairs);
}

TEST(Random, ASeedReplaysItsSequenceAndItsRangesHold) {
  Random a(23), b(23);
  std::vector<int> counts(7);
  for (int i = 0; i < 7000; ++i) {
    const int n = a.uniformInt(1, 7);
    ASSERT_EQ(n, b.uniformInt(1, 7));
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 7);
    ++counts[n - 1];
    const float u = a.uniform01(), m = a.minus1to1();
    b.uniform01(), b.minus1to1();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    ASSERT_GE(m, -1.0f);
    ASSERT_LE(m, 1.0f);
  }
  for (int c : counts) EXPECT_NEAR(c, 1000, 150);
  a.reseed(23);
  Random c(23);
  EXPECT_EQ(a.next32(), c.next32());
}
