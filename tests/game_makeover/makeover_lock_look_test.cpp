// What a child sees of a locked item: the item itself, dimmed, under a small lock; once the ad
// has taken the lock away, the item whole.
#include "engine/render/Image.h"
#include "game/makeover/MackOver_View.h"
#include "game/wardrobe/ItemLists.h"
#include "game_makeover/WardrobeFixture.h"
#include "platform/headless/HeadlessGL.h"

namespace wardrobe_test {
namespace {

constexpr int kLockedItem = 9;  // item 10, on show once the first list has slid to its end

class MakeoverLockLook : public WardrobeFixture {
 protected:
  void SetUp() override {
    gl = zw::HeadlessGL::create();
    if (!gl) GTEST_SKIP() << "no GL context on this machine";
  }
  void TearDown() override { gl.reset(); }

  zw::Image frame() {
    h.director().tick(0);
    zw::Image img;
    EXPECT_TRUE(gl->readFrame(img));
    return img;
  }

  std::unique_ptr<zw::HeadlessGL> gl;
};

// The largest difference of the three colour channels at a frame pixel.
int apart(const zw::Image& a, const zw::Image& b, int x, int y) {
  const uint8_t* p = &a.rgba[(static_cast<size_t>(y) * a.width + x) * 4];
  const uint8_t* q = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
  int most = 0;
  for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(p[c] - q[c]));
  return most;
}

TEST_F(MakeoverLockLook, ALockedItemShowsDimmedUnderASmallLockAndWholeOnceUnlocked) {
  MackOver_View* v = enter<MackOver_View>();
  goOnline(true);  // the banner first, so the screen keeps one layout in every frame below
  wait(0.5);
  zw::ui::Button* thumb = v->itemButtons[0][kLockedItem];
  zw::Sprite* badge = v->lockBadges[0][kLockedItem];
  ASSERT_TRUE(badge->isVisible());
  EXPECT_EQ(thumb->opacity(), wardrobe::kLockedOpacity);

  const zw::Image locked = frame();
  badge->setVisible(false);
  const zw::Image unbadged = frame();
  thumb->setVisible(false);
  const zw::Image panel = frame();
  thumb->setVisible(true);
  badge->setVisible(true);

  tapNode(thumb);  // the ad, and the lock goes
  ASSERT_FALSE(badge->isVisible());
  EXPECT_EQ(thumb->opacity(), 255);
  const zw::Image whole = frame();

  // The thumbnail's box in frame pixels (rows from the top).
  const zw::Vec2 low = thumb->convertToWorldSpace({0, 0});
  const zw::Vec2 high =
      thumb->convertToWorldSpace({thumb->contentSize().width, thumb->contentSize().height});
  double shownLocked = 0, shownWhole = 0;
  int box = 0, lockPixels = 0;
  for (int y = static_cast<int>(1024 - high.y) + 1; y < static_cast<int>(1024 - low.y); ++y)
    for (int x = static_cast<int>(low.x) + 1; x < static_cast<int>(high.x); ++x, ++box) {
      shownLocked += apart(unbadged, panel, x, y);
      shownWhole += apart(whole, panel, x, y);
      lockPixels += apart(locked, unbadged, x, y) > 24;
    }
  ASSERT_GT(box, 5000);
  ASSERT_GT(shownWhole, 0);
  // The item shows through the lock's thumbnail, but plainly less than once it is unlocked.
  EXPECT_GT(shownLocked / shownWhole, 0.3);
  EXPECT_LT(shownLocked / shownWhole, 0.75);
  EXPECT_LT(lockPixels, box / 6) << "the lock hides too much of the item";
}

}  // namespace
}  // namespace wardrobe_test
