// The banded PNG writer: whatever the size and level, a standard reader gets back every pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace {

/// Noise, flat areas and gradients, so every filter and the band seams are exercised.
zw::Image picture(int w, int h, uint32_t seed) {
  zw::Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      seed = seed * 1664525u + 1013904223u;
      const bool noisy = (x / 16 + y / 16) % 3 == 0;
      p[0] = noisy ? static_cast<uint8_t>(seed >> 24) : static_cast<uint8_t>(x * 3 + y);
      p[1] = noisy ? static_cast<uint8_t>(seed >> 16) : static_cast<uint8_t>(y * 2);
      p[2] = static_cast<uint8_t>(x ^ y);
      p[3] = (x + y) % 7 == 0 ? 0 : static_cast<uint8_t>(255 - x % 256);
    }
  return img;
}

struct Case {
  int width, height, level;
};

class PngEncoderRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(PngEncoderRoundTrip, DecodesToTheSamePixels) {
  const Case c = GetParam();
  const zw::Image img = picture(c.width, c.height, static_cast<uint32_t>(c.width * 31 + c.height));
  std::vector<uint8_t> png;
  ASSERT_TRUE(zw::encodePng(img, png, c.level));
  zw::Image back;
  ASSERT_TRUE(zw::decodePng(png.data(), png.size(), back));
  EXPECT_EQ(back.width, c.width);
  EXPECT_EQ(back.height, c.height);
  EXPECT_TRUE(back.rgba == img.rgba);
}

// One row, one band, a band seam off the band height, the screen size; stored to best.
INSTANTIATE_TEST_SUITE_P(Sizes, PngEncoderRoundTrip,
                         ::testing::Values(Case{1, 1, 6}, Case{5, 1, 1}, Case{33, 63, 1},
                                           Case{17, 131, 0}, Case{768, 1024, 1},
                                           Case{300, 700, 9}));

TEST(PngEncoder, RefusesAnInconsistentImage) {
  std::vector<uint8_t> png;
  EXPECT_FALSE(zw::encodePng(zw::Image{4, 4, std::vector<uint8_t>(10)}, png, 1));
  EXPECT_FALSE(zw::encodePng(zw::Image{0, 4, {}}, png, 1));
  EXPECT_TRUE(png.empty());
}

}  // namespace
