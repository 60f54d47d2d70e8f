// The letterbox mapping every player shares: where the frame shows in a view of any size, and
// view pixels to design points and back; and the page's copy of it, run by Node.js, giving the
// same boxes and points.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/ViewMapping.h"
#include "support/TempDir.h"

namespace zw {
namespace {

TEST(ViewMapping, TheFrameKeepsItsProportionsInAnyView) {
  const Size frame{576, 768};
  struct Case {
    Size view;
    Rect box;
  };
  const Case cases[] = {
      {{576, 768}, {0, 0, 576, 768}},       // as launched
      {{1152, 1536}, {0, 0, 1152, 1536}},   // twice the size, same shape
      {{1920, 1080}, {555, 0, 810, 1080}},  // maximised on a wide display: bars left and right
      {{576, 1000}, {0, 116, 576, 768}},    // taller: bars above and below
      {{577, 768}, {0, 0, 576, 768}},       // an odd pixel goes to the right-hand bar
      {{96, 128}, {0, 0, 96, 128}},         // the smallest window
  };
  for (const Case& c : cases) {
    Rect b = letterbox(c.view, frame);
    EXPECT_EQ(b, c.box) << c.view.width << "x" << c.view.height << " -> " << b.minX() << ","
                        << b.minY() << " " << b.size.width << "x" << b.size.height;
    // Round stays round: both axes scale alike.
    EXPECT_NEAR(b.size.width / b.size.height, frame.width / frame.height, 0.01);
  }
}

TEST(ViewMapping, ViewPixelsToDesignPointsAndBack) {
  const Size design{768, 1024};
  struct Case {
    Rect box;
    Vec2 px, expected;
  };
  const Rect plain{0, 0, 576, 768}, wide{555, 0, 810, 1080};
  const Case cases[] = {
      {plain, {0, 0}, {0, 1024}},       // top-left corner
      {plain, {576, 768}, {768, 0}},    // bottom-right corner
      {plain, {288, 384}, {384, 512}},  // centre
      {wide, {960, 540}, {384, 512}},   // centre of a letterboxed window
      {wide, {555, 1080}, {0, 0}},      // the box's bottom-left corner
      {plain, {-50, 900}, {0, 0}},      // a drag outside stays on the edge
      {wide, {100, 540}, {0, 512}},     // ... and one into a bar too
  };
  for (const Case& c : cases) {
    Vec2 d = viewToDesign(c.px, c.box, design);
    EXPECT_FLOAT_EQ(d.x, c.expected.x) << c.px.x << "," << c.px.y;
    EXPECT_FLOAT_EQ(d.y, c.expected.y) << c.px.x << "," << c.px.y;
    Vec2 there = viewToDesign(designToView(d, c.box, design), c.box, design);
    EXPECT_FLOAT_EQ(there.x, d.x);
    EXPECT_FLOAT_EQ(there.y, d.y);
  }
}

// One case a line in, one answer a line out: the box, pixels per dp, the point in design
// units and back in the view.
constexpr const char* kPageRunner = R"(
import { readFileSync } from 'node:fs';
import { letterbox, framePixelsPerDp, viewToDesign, designToView } from '%s';
for (const line of readFileSync(process.argv[2], 'utf8').split('\n').filter(Boolean)) {
  const [vw, vh, fw, fh, px, py, dw, dh] = line.split(' ').map(Number);
  const frame = { w: fw, h: fh }, design = { w: dw, h: dh };
  const b = letterbox({ w: vw, h: vh }, frame);
  const d = viewToDesign([px, py], b, design);
  const v = designToView(d, b, design);
  console.log([b.x, b.y, b.w, b.h, framePixelsPerDp(frame, b), d[0], d[1], v[0], v[1]].join(' '));
}
)";

struct MappingCase {
  Size view, frame;
  Vec2 px;
  Size design{768, 1024};
};

/// The page's answers, or an empty list when Node.js is not there to run them.
std::vector<std::vector<double>> pageAnswers(const std::vector<MappingCase>& cases,
                                             const test::TempDir& dir) {
  const std::string runner = dir.path + "/runner.mjs", input = dir.path + "/cases.txt";
  {
    char script[4096];
    std::snprintf(script, sizeof script, kPageRunner,
                  ZW_SOURCE_DIR "/platform/web/page/viewmapping.js");
    std::ofstream(runner) << script;
    std::ofstream in(input);
    in.precision(9);
    for (const MappingCase& c : cases)
      in << c.view.width << ' ' << c.view.height << ' ' << c.frame.width << ' ' << c.frame.height
         << ' ' << c.px.x << ' ' << c.px.y << ' ' << c.design.width << ' ' << c.design.height
         << '\n';
  }
  std::vector<std::vector<double>> out;
  const std::string command = "node " + runner + " " + input + " 2>&1";
  std::FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  if (::pclose(p) != 0) {
    ADD_FAILURE() << "node: " << text;
    return {};
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream values(line);
    std::vector<double> v;
    for (double x; values >> x;) v.push_back(x);
    out.push_back(v);
  }
  return out;
}

TEST(ViewMapping, ThePagesCopyGivesTheSameBoxesAndPoints) {
  if (std::system("node --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Node.js";
  std::vector<MappingCase> cases = {
      {{576, 768}, {576, 768}, {288, 384}},       // the window as launched
      {{1920, 1080}, {576, 768}, {960, 540}},     // maximised: bars beside
      {{577, 768}, {576, 768}, {577, 0}},         // an odd pixel; the corner
      {{384, 512}, {768, 1024}, {-20, 600}},      // a page's canvas; a drag off its edge
      {{568, 320}, {768, 1024}, {300.5, 99.25}},  // a phone on its side
      {{0, 0}, {768, 1024}, {5, 5}},              // no view yet
  };
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> side(1, 2600);
  std::uniform_real_distribution<float> along(-100, 2700);
  const Size frames[] = {{576, 768}, {768, 1024}, {480, 640}, {1080, 1920}, {600, 800}};
  for (int i = 0; i < 300; ++i)
    cases.push_back({{static_cast<float>(side(rng)), static_cast<float>(side(rng))},
                     frames[i % std::size(frames)],
                     {along(rng), along(rng)}});

  test::TempDir dir;
  const auto page = pageAnswers(cases, dir);
  ASSERT_EQ(page.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const MappingCase& c = cases[i];
    const Rect b = letterbox(c.view, c.frame);
    const Vec2 d = viewToDesign(c.px, b, c.design);
    const Vec2 v = designToView(d, b, c.design);
    const double native[] = {
        b.minX(), b.minY(), b.size.width, b.size.height, framePixelsPerDp(c.frame, b), d.x,
        d.y,      v.x,      v.y};
    ASSERT_EQ(page[i].size(), std::size(native)) << "case " << i;
    // Boxes are whole pixels: the same. Points: the page works in doubles, C++ in floats.
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(page[i][k], native[k]) << "case " << i << ", " << k;
    for (size_t k = 4; k < std::size(native); ++k)
      EXPECT_NEAR(page[i][k], native[k], 1e-3 * (1 + std::abs(native[k])))
          << "case " << i << ", " << k;
  }
}

}  // namespace
}  // namespace zw
