#include <gtest/gtest.h>

#include "platform/desktop/WindowMapping.h"

namespace zw::desktop {
namespace {

TEST(WindowMapping, WindowPixelsToDesignPointsAndBack) {
  const Size design{768, 1024};
  struct Case {
    Size window;
    Vec2 px, expected;
  };
  const Case cases[] = {
      {{576, 768}, {0, 0}, {0, 1024}},       // top-left corner
      {{576, 768}, {576, 768}, {768, 0}},    // bottom-right corner
      {{576, 768}, {288, 384}, {384, 512}},  // centre
      {{768, 768}, {384, 192}, {384, 768}},  // a square window stretches y only
      {{576, 768}, {-50, 900}, {0, 0}},      // a drag outside stays on the edge
  };
  for (const Case& c : cases) {
    Vec2 d = windowToDesign(c.px, c.window, design);
    EXPECT_FLOAT_EQ(d.x, c.expected.x);
    EXPECT_FLOAT_EQ(d.y, c.expected.y);
    Vec2 back = designToWindow(d, c.window, design);
    Vec2 there = windowToDesign(back, c.window, design);
    EXPECT_FLOAT_EQ(there.x, d.x);
    EXPECT_FLOAT_EQ(there.y, d.y);
  }
}

}  // namespace
}  // namespace zw::desktop
