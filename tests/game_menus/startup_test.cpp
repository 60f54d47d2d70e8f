// Start-up as the menus meet it: the device class of the frame (including sizes that match no
// class), the title running on each, and the "First" flag on first and later launches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/UserDefault.h"
#include "support/TempDir.h"
#include "tests/game_menus/MenuTestSupport.h"

namespace menus_test {
namespace {

// The flags are not exclusive: 1704x960 sets both iphon5 and iphon6, yet logs one line.
struct DeviceCase {
  const char* name;
  zw::Size frame;
  bool iphon5, iphon, iphon6;
  const char* line;  // "" when none
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
  *os << c.name;
}

class DeviceClass : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceClass, SetsItsFlagsAndTheTitleTakesTapsOnTheStretchedCanvas) {
  const DeviceCase& c = GetParam();
  // The frame has to be in the options before the game is built, as the device class is settled
  // during start-up.
  GameOptions o = MenuGame::adsOffline();
  o.frame = c.frame;
  MenuGame g(o);
  EXPECT_EQ(isIphon5, c.iphon5);
  EXPECT_EQ(isIphon, c.iphon);
  EXPECT_EQ(isIphon6, c.iphon6);
  size_t classLines = 0;
  // Counts all four lines together, so a frame that logged its own line plus another would fail.
  for (const char* l : {"Hii Iphon 5...", "Hii Iphon 5s...", "Hii Iphon 4...", "Hii Iphon 6..."})
    classLines += g.game.trace().count("log", "text", l);
  if (*c.line) {
    EXPECT_EQ(g.game.trace().count("log", "text", c.line), 1u);
    EXPECT_EQ(classLines, 1u);
  } else {
    EXPECT_EQ(classLines, 0u);
  }
  // heightY follows the real frame, while the canvas stays 768 by 1024 for all of these sizes.
  EXPECT_FLOAT_EQ(heightY, c.frame.height);
  EXPECT_EQ(g.game.director().winSize().width, 768);
  EXPECT_EQ(g.game.director().winSize().height, 1024);

  ASSERT_TRUE(g.toCharacters());
  EXPECT_EQ(g.game.trace().count("effect", "file", "Correct Put.mp3"), 1u);
}

// Both orientations of 640x1136 give the same class, and one pixel more, 641x1136, gives none.
INSTANTIATE_TEST_SUITE_P(
    , DeviceClass,
    ::testing::Values(
        DeviceCase{"Portrait640x1136", {640, 1136}, true, false, false, "Hii Iphon 5s..."},
        DeviceCase{"Landscape1136x640", {1136, 640}, true, false, false, "Hii Iphon 5s..."},
        DeviceCase{"Landscape1704x960", {1704, 960}, true, false, true, "Hii Iphon 6..."},
        DeviceCase{"Small320x568", {320, 568}, true, false, false, "Hii Iphon 5..."},
        DeviceCase{"Old640x960", {640, 960}, false, true, false, "Hii Iphon 4..."},
        DeviceCase{"NoMatch641x1136", {641, 1136}, false, false, false, ""},
        DeviceCase{"NoMatchDesign768x1024", {768, 1024}, false, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstFlag, IsStoredOnTheFirstLaunchAndOnlyReadLater) {
  // Declared outside both blocks so the directory outlives the two games that share it.
  zw::test::TempDir data;
  ASSERT_FALSE(data.path.empty());
  GameOptions o = MenuGame::adsOffline();
  o.writableDir = data.path;
  {
    // The block ends this game before the next one starts, so the second launch can find the flag
    // only in the stored data.
    MenuGame first(o);
    auto writes = first.game.trace().find("store", "key", "First");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_TRUE(writes[0]->getBool("value"));
  }
  {
    MenuGame later(o);
    EXPECT_EQ(later.game.trace().count("store", "key", "First"), 0u);
    // The default is false, so true can come only from the value the first launch stored.
    EXPECT_TRUE(zw::UserDefault::instance().getBool("First", false));
    EXPECT_EQ(later.game.screen(), "Main_Screen");
  }
}

}  // namespace
}  // namespace menus_test
