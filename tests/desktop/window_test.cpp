/*
 * Checks the geometry and file choices behind the desktop window. One test carries the ad
 * overlay's close target from design units through the letterboxed frame into window pixels and
 * measures it there. The others shrink a requested frame to the display and pick an icon file,
 * comparing sizes, messages and paths.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/services/FakeAdNetwork.h"
#include "platform/common/AdOverlay.h"
#include "platform/common/ViewMapping.h"
#include "platform/desktop/WindowSetup.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace zw::desktop {
namespace {

TEST(ViewMapping, TheAdsCloseTargetStaysAt48WindowPixelsWhenTheWindowIsResized) {
  // The drawn button alone is 100 design units: under 48 window pixels once the window is
  // shrunk below half the launch size.
  const Size frame{576, 768}, design{768, 1024};
  FakeAdNetwork network;
  AdOverlay overlay(network);
  for (Size window :
       {Size{576, 768}, Size{288, 384}, Size{200, 900}, Size{1920, 1080}, Size{96, 128}}) {
    const Rect box = letterbox(window, frame);
    // The scale is passed again for each window because the box changes with it. At 288x384 a
    // design unit covers 288/768 = 0.375 pixels, so 100 units give 37.5 pixels and 48 pixels need
    // 128 units.
    overlay.setScreen(frame, design, framePixelsPerDp(frame, box));
    const Rect t = overlay.closeTouchRect();
    const Vec2 a = designToView({t.minX(), t.minY()}, box, design);
    const Vec2 b = designToView({t.maxX(), t.maxY()}, box, design);
    EXPECT_GE(b.x - a.x, AdOverlay::kMinTouchDp - 0.01f) << window.width << "x" << window.height;
    // Design y grows upward and view y downward, so the smaller design y has the larger view y.
    EXPECT_GE(a.y - b.y, AdOverlay::kMinTouchDp - 0.01f) << window.width << "x" << window.height;
  }
}

// The whole window fits: the frame and the window manager's title bar and edges around it.
TEST(WindowSetup, AFrameLargerThanTheDisplayShrinksToFitWithANote) {
  struct Case {
    Size frame, display, border, expected;
    bool noted;
  };
  // The border comes off the display first, then the tighter side sets the scale and fractions are
  // dropped: 768 - 25 = 743 rows, and 576 * 743 / 768 = 557.25 gives 557.
  const Case cases[] = {
      {{576, 768}, {1920, 1050}, {}, {576, 768}, false},
      {{1536, 2048}, {1920, 1050}, {}, {787, 1050}, true},  // proportions kept
      {{3000, 600}, {1920, 1050}, {}, {1920, 384}, true},
      {{576, 768}, {0, 0}, {}, {576, 768}, false},  // display unknown: as asked
      {{576, 768}, {1024, 768}, {}, {576, 768}, false},
      {{576, 768}, {1024, 768}, {2, 25}, {557, 743}, true},  // the title bar pushed it off
      {{768, 1024}, {1280, 1024}, {2, 25}, {749, 999}, true},
  };
  for (const Case& c : cases) {
    std::string note;
    Size s = fitFrameToDisplay({c.frame, true}, c.display, c.border, note);
    EXPECT_EQ(s.width, c.expected.width);
    EXPECT_EQ(s.height, c.expected.height);
    EXPECT_EQ(!note.empty(), c.noted) << note;
  }
  std::string note;
  fitFrameToDisplay({{1536, 2048}, true}, {1920, 1050}, {}, note);
  EXPECT_EQ(note,
            "--frame 1536x2048 is larger than the display (1920x1050); the window is 787x1050");
  // The note still holds the previous message, so the call must replace the text, not append to
  // it.
  fitFrameToDisplay({{576, 768}, false}, {1024, 768}, {2, 25}, note);
  EXPECT_EQ(note,
            "the window's usual 576x768 is larger than the display (1024x768) with the window's "
            "title bar and edges; the window is 557x743");
}

TEST(WindowSetup, TheIconComesFromTheAssetPackWhenItHasOne) {
  test::TempDir tmp;
  EXPECT_EQ(windowIconFile(tmp.path), "");  // none: the window goes on without
  std::filesystem::create_directories(tmp / "app-icon");
  Image icon{48, 48, std::vector<uint8_t>(48 * 48 * 4, 200)};
  ASSERT_TRUE(savePng(tmp / "app-icon/icon-48.png", icon));
  EXPECT_EQ(windowIconFile(tmp.path), tmp / "app-icon/icon-48.png");
  // Both files hold the same 48x48 picture, so pixel size cannot be what makes this one win.
  ASSERT_TRUE(savePng(tmp / "app-icon/icon-128.png", icon));
  EXPECT_EQ(windowIconFile(tmp.path), tmp / "app-icon/icon-128.png");
}

}  // namespace
}  // namespace zw::desktop
