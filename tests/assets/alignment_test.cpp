// Face parts are separate pictures stacked by the game at their documented points; these tests
// check that what each picture shows lands where the stack needs it.
#include <gtest/gtest.h>

#include "tests/assets/AssetPack.h"

namespace zw::test {
namespace {

// Allowed distance in design units, applied to x and y separately: a centroid wanted at x 292
// passes from 289 to 295.
constexpr float kTolerance = 3;

// A failed ASSERT in here returns from this helper only, so a caller's loop goes on to its next
// picture.
void expectCentredAt(const std::string& name, Vec2 spriteCentre, Vec2 want) {
  Image img;
  ASSERT_TRUE(loadPng(assetPath(name), img)) << name;
  Vec2 c;
  ASSERT_TRUE(designCentroid(img, spriteCentre, c)) << name << " is empty";
  EXPECT_NEAR(c.x, want.x, kTolerance) << name;
  EXPECT_NEAR(c.y, want.y, kTolerance) << name;
}

TEST(FaceAlignment, EyeWhitesEyeballsAndLipsSitOnTheirDocumentedPoints) {
  struct Part {
    const char* pattern;
    Vec2 point;
    int last;  // items 0..last; -1 for a single picture
  };
  const Part parts[] = {
      {"Char_White_1_1.png", {292, 579}, -1},     {"Char_White_1_2.png", {491, 579}, -1},
      {"MV_EyeBall_Use_%d.png", {395, 581}, 10},  {"MV_Lips_Use_%d.png", {393, 403}, 10},
      {"DV_Char_EyeWhite_1.png", {378, 816}, -1}, {"DV_Char_Eyeball_%d.png", {377, 815}, 10},
  };
  for (const Part& p : parts) {
    // The max turns last = -1 into a single pass, while last = 10 gives eleven pictures, 0 to 10.
    for (int v = 0; v <= std::max(0, p.last); ++v) {
      const std::string name = p.last < 0 ? p.pattern : assets::format(p.pattern, v);
      const assets::Entry* e = assets::findEntry(name);
      ASSERT_NE(e, nullptr) << name;
      // The catalog centre must match exactly; the centroid check after it allows the tolerance,
      // because it measures what was drawn.
      EXPECT_EQ(e->centre, p.point) << name << " is cut around another point";
      expectCentredAt(name, p.point, p.point);
    }
  }
}

TEST(FaceAlignment, PimplesAreCentredOnEverySpot) {
  const Vec2 spots[] = {{260, 474}, {324, 716}, {501, 722}, {507, 498}, {484, 385}, {298, 394}};
  // Sprite centre and wanted point are the same, so this checks that the drawing sits in the
  // middle of its own picture.
  for (Vec2 s : spots) expectCentredAt("Character_pimpal.png", s, s);
}

TEST(FaceAlignment, BodiesLeaveTheEyesOpenAndCoverTheFace) {
  for (int n = 1; n <= 3; ++n) {
    struct Body {
      std::string name;
      // Eyes must be fully clear (0) and skin fully solid (255). A point outside the picture gives
      // -1 and fails either check.
      Vec2 centre, eyes[2], skin[2];
    };
    const Body bodies[] = {
        {assets::format("Char_Body_%d.png", n),
         {384, 512},
         {{292, 579}, {491, 579}},
         {{393, 700}, {300, 460}}},
        {assets::format("DV_Char_Body_%d.png", n),
         {369, 476},
         {{348, 816}, {408, 816}},
         {{378, 845}, {378, 600}}},
    };
    for (const Body& b : bodies) {
      Image img;
      ASSERT_TRUE(loadPng(assetPath(b.name), img)) << b.name;
      for (Vec2 eye : b.eyes)
        EXPECT_EQ(alphaAt(img, b.centre, eye), 0) << b.name << " covers an eye";
      for (Vec2 p : b.skin) EXPECT_EQ(alphaAt(img, b.centre, p), 255) << b.name << " has a hole";
    }
  }
}

TEST(FaceAlignment, EyeWhitesFillTheBodysEyeHoles) {
  // Every point of a hole in the body must be white underneath, or the background shows.
  Image body, white;
  ASSERT_TRUE(loadPng(assetPath("Char_Body_1.png"), body));
  ASSERT_TRUE(loadPng(assetPath("Char_White_1_1.png"), white));
  int holes = 0;
  // The window spans 106 by 81 points around the eye white's centre at 292, 579.
  for (int y = 540; y <= 620; ++y)
    for (int x = 240; x <= 345; ++x) {
      // The half steps sample pixel middles when a picture has a whole-numbered centre and even
      // sides, so truncation in alphaAt cannot slip to a neighbour.
      const Vec2 p(x + 0.5f, y + 0.5f);
      if (alphaAt(body, {384, 512}, p) != 0) continue;
      ++holes;
      EXPECT_EQ(alphaAt(white, {292, 579}, p), 255)
          << "no white under the hole at " << x << "," << y;
    }
  // Without this count, a body with no hole would pass, since the loop would have compared
  // nothing.
  EXPECT_GT(holes, 1000);
}

}  // namespace
}  // namespace zw::test
