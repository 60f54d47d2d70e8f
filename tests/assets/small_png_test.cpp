// The pack's PNG writer gives back exactly the pixels it was handed, in every layout it picks,
// and smaller files than the screenshot writer.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/Image.h"
#include "tools/assetgen/SmallPng.h"

namespace {

// Pixels go in row by row, four bytes each, so `rgba` ends up w * h * 4 long; `colour` may be any
// callable whose result converts to a four-byte array.
zw::Image picture(int w, int h, auto colour) {
  zw::Image img;
  img.width = w;
  img.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::array<uint8_t, 4> c = colour(x, y);
      img.rgba.insert(img.rgba.end(), c.begin(), c.end());
    }
  return img;
}

using Rgba = std::array<uint8_t, 4>;

TEST(SmallPng, EveryLayoutDecodesToTheSamePixels) {
  struct Case {
    const char* name;
    zw::Image img;
    // What the header must say for the picture's colour count: 4 x 4 shades make sixteen colours,
    // which fit a 4-bit palette (type 3), while "many greys" has 768 grey and alpha pairs, too
    // many for 256 entries, so it needs type 4. At 33 pixels of 4 bits a row ends mid-byte.
    uint8_t colourType, bitDepth;
  } cases[] = {
      {"two colours", picture(37, 5, [](int x, int) { return x % 3 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 0}; }), 3, 1},
      {"sixteen colours", picture(33, 9, [](int x, int y) { return Rgba{uint8_t(x % 4 * 60), uint8_t(y % 4 * 60), 9, 200}; }), 3, 4},
      {"256 colours", picture(64, 4, [](int x, int y) { return Rgba{uint8_t(x * 4 + y), 7, 7, uint8_t(255 - y)}; }), 3, 8},
      {"grey", picture(30, 30, [](int x, int y) { uint8_t v = uint8_t(x * 7 + y * 3); return Rgba{v, v, v, 255}; }), 3, 8},
      {"many greys", picture(300, 3, [](int x, int y) { uint8_t v = uint8_t(x + y); return Rgba{v, v, v, uint8_t(x * 3)}; }), 4, 8},
      {"opaque colour", picture(100, 50, [](int x, int y) { return Rgba{uint8_t(x), uint8_t(y * 5), uint8_t(x ^ y), 255}; }), 2, 8},
      {"translucent colour", picture(100, 50, [](int x, int y) { return Rgba{uint8_t(x), uint8_t(y * 5), uint8_t(x ^ y), uint8_t(x + y)}; }), 6, 8},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(zw::assets::encodeSmallPng(c.img, png)) << c.name;
    // The PNG signature takes bytes 0-7, the IHDR length and tag 8-15, width and height 16-23; bit
    // depth and colour type follow at 24 and 25.
    EXPECT_EQ(png[25], c.colourType) << c.name;
    EXPECT_EQ(png[24], c.bitDepth) << c.name;
    zw::Image back;
    ASSERT_TRUE(zw::decodePng(png.data(), png.size(), back)) << c.name;
    EXPECT_EQ(back.width, c.img.width) << c.name;
    // Comparing whole vectors also compares their lengths, so with equal widths a wrong height
    // fails here.
    EXPECT_EQ(back.rgba, c.img.rgba) << c.name;
  }
}

TEST(SmallPng, PicturesOfThePackComeBackExactAndSmaller) {
  for (const char* name : {"LV_Rays.png", "MS_ray.png", "MS_BG.png", "DV_Thumb_1_1.png", "Water_Drop.png"}) {
    zw::Image img;
    // A picture that does not load fails the test and ends it, leaving the later names unchecked.
    ASSERT_TRUE(zw::loadPng(std::string(ZW_ASSET_DIR) + "/" + name, img)) << name;
    std::vector<uint8_t> small, plain;
    ASSERT_TRUE(zw::assets::encodeSmallPng(img, small));
    ASSERT_TRUE(zw::encodePng(img, plain, 6));
    zw::Image back;
    ASSERT_TRUE(zw::decodePng(small.data(), small.size(), back));
    // All four channels count, even the colour stored under fully transparent pixels.
    EXPECT_EQ(back.rgba, img.rgba) << name;
    EXPECT_LT(small.size(), plain.size()) << name;
  }
}

}  // namespace
