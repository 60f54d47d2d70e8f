// A picture smaller than the screen whose drawing runs into its own border shows a straight cut
// wherever the game puts it (a towel with a flat top, a shower hose ending in mid-air). Only the
// pictures listed here meet something at a border, and only at the sides listed.
#include <gtest/gtest.h>

#include <string>

#include "tests/assets/AssetPack.h"

namespace zw::test {
namespace {

using assets::Entry;
using assets::Kind;

enum Side { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8, kAll = 15 };

struct Meets {
  const char* name;  ///< a file name, or a folder ending in '/' for every picture in it
  int sides;
  const char* reason;
};

const Meets kMeetsAnother[] = {
    {"MV_Panel.png", kBottom | kLeft | kRight,
     "the tool panel stands on the screen's bottom edge and spans its width"},
    {"app-icon/", kAll,
     "an app icon's tile fills its square, as launchers and browser tabs expect"},
    {"CloseNormal.png", kAll,
     "never seen: the disc that sizes the spa's probes, contact area and erase stamps"},
};

// Fainter than this a border pixel reads as nothing on any background.
constexpr int kAlpha = 32;

const Meets* meetsAnother(const std::string& name) {
  for (const Meets& m : kMeetsAnother) {
    const std::string n = m.name;
    if (n == name || (n.back() == '/' && name.rfind(n, 0) == 0)) return &m;
  }
  return nullptr;
}

/// The sides of `img` along which some pixel is at least kAlpha opaque, and how many are.
int touchedSides(const Image& img, int counts[4]) {
  auto alpha = [&](int x, int y) {
    return img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
  };
  for (int k = 0; k < 4; ++k) counts[k] = 0;
  for (int x = 0; x < img.width; ++x) {
    counts[0] += alpha(x, 0) >= kAlpha;
    counts[1] += alpha(x, img.height - 1) >= kAlpha;
  }
  for (int y = 0; y < img.height; ++y) {
    counts[2] += alpha(0, y) >= kAlpha;
    counts[3] += alpha(img.width - 1, y) >= kAlpha;
  }
  int sides = 0;
  for (int k = 0; k < 4; ++k)
    if (counts[k]) sides |= 1 << k;
  return sides;
}

TEST(AssetEdges, NoPictureRunsIntoItsOwnBorderUnlessItMeetsSomethingThere) {
  const char* sideNames[4] = {"top", "bottom", "left", "right"};
  for (const Entry& e : assets::catalog()) {
    if (e.kind != Kind::Picture || (e.width >= 768 && e.height >= 1024)) continue;
    Image img;
    ASSERT_TRUE(loadPng(assetPath(e.name), img)) << e.name;
    int counts[4];
    const Meets* m = meetsAnother(e.name);
    const int cut = touchedSides(img, counts) & ~(m ? m->sides : 0);
    for (int k = 0; k < 4; ++k)
      EXPECT_FALSE(cut & (1 << k))
          << e.name << " is cut along its " << sideNames[k] << " (" << counts[k] << " pixels)";
  }
}

TEST(AssetEdges, EveryPictureListedAsMeetingAnotherDoesMeetIt) {
  // A stale entry would let a real cut through later.
  for (const Meets& m : kMeetsAnother) {
    int found = 0, touched = 0;
    for (const Entry& e : assets::catalog()) {
      if (e.kind != Kind::Picture || meetsAnother(e.name) != &m) continue;
      ++found;
      Image img;
      ASSERT_TRUE(loadPng(assetPath(e.name), img)) << e.name;
      int counts[4];
      touched |= touchedSides(img, counts);
    }
    EXPECT_GT(found, 0) << m.name << " names no picture of the pack";
    EXPECT_EQ(touched & m.sides, m.sides) << m.name << " no longer meets anything at every side "
                                          << "listed for it";
  }
}

}  // namespace
}  // namespace zw::test
