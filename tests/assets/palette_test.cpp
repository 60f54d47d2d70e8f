// Pictures written in a palette look like their exact drawing: a smooth drawing comes back in at
// most 256 colours within the bounds, transparent pixels exactly so; pictures a palette cannot
// hold are refused; and every picture of the pack keeps to the bounds against the same picture
// drawn with all its levels (assetgen --exact).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "engine/render/Image.h"
#include "tests/assets/AssetPack.h"
#include "tools/assetgen/Catalog.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SmallPng.h"

namespace {

namespace fs = std::filesystem;
using zw::Image;

size_t colours(const Image& img) {
  std::set<uint32_t> seen;
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    seen.insert(img.rgba[i] | img.rgba[i + 1] << 8 | img.rgba[i + 2] << 16 |
                static_cast<uint32_t>(img.rgba[i + 3]) << 24);
  return seen.size();
}

// A sky running from pink to lilac with a soft white glow on it, and a glow fading out to a
// transparent margin beside it: the pack's backgrounds and rays.
Image drawing() {
  Image img;
  img.width = 300;
  img.height = 200;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const double t = y / 199.0;
      const double glow = std::max(0.0, 1 - std::hypot(x - 70.0, y - 60.0) / 50);
      auto mix = [&](double from, double to) {
        return static_cast<uint8_t>(
            std::lround((from + (to - from) * t) * (1 - glow) + 255 * glow));
      };
      if (x < 150) {
        img.rgba.insert(img.rgba.end(), {mix(255, 220), mix(214, 200), mix(232, 250), 255});
      } else {
        const double r = std::hypot(x - 225.0, y - 100.0);
        const uint8_t a = r > 70 ? 0 : static_cast<uint8_t>(std::lround(255 * (1 - r / 70)));
        img.rgba.insert(img.rgba.end(), {255, 250, 200, a});
      }
    }
  return img;
}

TEST(Palette, ASmoothDrawingComesBackInAPaletteThatLooksTheSame) {
  const Image img = drawing();
  ASSERT_GT(colours(img), 256u);
  Image q;
  ASSERT_TRUE(zw::assets::paletteLookalike(img, q));
  EXPECT_LE(colours(q), 256u);
  const zw::assets::Likeness l = zw::assets::compareShown(img, q);
  EXPECT_LE(l.mean, zw::assets::kPaletteMeanLevels);
  EXPECT_LE(l.p99, zw::assets::kPaletteP99Levels);
  for (size_t i = 3; i < img.rgba.size(); i += 4)
    ASSERT_EQ(q.rgba[i] == 0, img.rgba[i] == 0) << "pixel " << i / 4;
  // What the pack gets is never larger than the exact picture, and looks the same.
  std::vector<uint8_t> exact, pack;
  ASSERT_TRUE(zw::assets::encodeSmallPng(img, exact));
  ASSERT_TRUE(zw::assets::encodePackPng(img, pack));
  EXPECT_LE(pack.size(), exact.size());
  Image back;
  ASSERT_TRUE(zw::decodePng(pack.data(), pack.size(), back));
  EXPECT_LE(zw::assets::compareShown(img, back).p99, zw::assets::kPaletteP99Levels);
}

TEST(Palette, PicturesAPaletteCannotHoldOrNeedNotAreLeftAlone) {
  std::mt19937 random(7);
  Image noise;
  noise.width = noise.height = 64;
  for (int i = 0; i < 64 * 64 * 4; ++i) noise.rgba.push_back(static_cast<uint8_t>(random()));
  Image few = drawing();
  for (size_t i = 0; i < few.rgba.size(); ++i) few.rgba[i] &= 0xc0;  // 4 levels a channel
  const Image untouched = drawing();
  const Image empty;
  const Image* cases[] = {&noise, &few, &empty};
  for (const Image* img : cases) {
    Image out = untouched;
    EXPECT_FALSE(zw::assets::paletteLookalike(*img, out));
    EXPECT_EQ(out.rgba, untouched.rgba);
  }
}

TEST(Palette, EveryPictureOfThePackLooksLikeItsExactDrawing) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer build's pack is the main build's, whose run of this test holds for it; its
  // own generator draws the whole pack in assetgen_whole_pack_sanitized.
  GTEST_SKIP() << "drawn in the main build";
#endif
  const fs::path dir = fs::temp_directory_path() / ("zw-exact-" + std::to_string(::getpid()));
  std::string names;
  for (const zw::assets::Entry& e : zw::assets::catalog())
    if (e.kind == zw::assets::Kind::Picture) names += " '" + e.name + "'";
  const std::string cmd = std::string("'") + ZW_ASSETGEN + "' --exact --jobs 4 --out '" +
                          dir.string() + "'" + names + " > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "assetgen --exact";
  int inPalette = 0;
  for (const zw::assets::Entry& e : zw::assets::catalog()) {
    if (e.kind != zw::assets::Kind::Picture) continue;
    Image pack, exact;
    ASSERT_TRUE(zw::loadPng(zw::test::assetPath(e.name), pack)) << e.name;
    ASSERT_TRUE(zw::loadPng((dir / e.name).string(), exact)) << e.name;
    ASSERT_EQ(pack.width, exact.width) << e.name;
    ASSERT_EQ(pack.height, exact.height) << e.name;
    if (pack.rgba == exact.rgba) continue;
    ++inPalette;
    const zw::assets::Likeness l = zw::assets::compareShown(exact, pack);
    EXPECT_LE(l.mean, zw::assets::kPaletteMeanLevels) << e.name;
    EXPECT_LE(l.p99, zw::assets::kPaletteP99Levels) << e.name;
    EXPECT_LE(fs::file_size(zw::test::assetPath(e.name)), fs::file_size(dir / e.name)) << e.name;
  }
  EXPECT_GT(inPalette, 100) << "the pack's gradients are written in palettes";
  fs::remove_all(dir);
}

}  // namespace
