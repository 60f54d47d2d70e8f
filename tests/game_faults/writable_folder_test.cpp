// A writable folder that takes no files, or a full disk: at the first start ("First" cannot be
// stored) and during a share (no picture can be saved). The child plays on either way, and a
// share never hands the host a stale or missing picture.
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <iterator>
#include <optional>

#include "FaultGame.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "game/overlays/setting_panel.h"
#include "game/spa/Spa_View.h"
#include "platform/headless/HeadlessGL.h"

namespace faults_test {
namespace {

enum class Breakage { UnderARegularFile, RefusingFolder, FullDisk };

struct StartCase {
  const char* name;
  Breakage how;
};
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class FirstStartUnwritable : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirstStartUnwritable, LogsOneLineAndTheGameStartsAndPlays) {
  TempDir tmp;
  FaultOptions o;
  o.writableDir = tmp / "writable";
  std::optional<DiskFull> full;
  switch (GetParam().how) {
    case Breakage::UnderARegularFile:
      std::ofstream(tmp / "a-file") << "not a folder";
      o.writableDir = tmp / "a-file/writable";
      break;
    case Breakage::RefusingFolder:
      fs::create_directories(o.writableDir);
      refuseWrites(o.writableDir, {zw::UserDefault::kFileName});
      break;
    case Breakage::FullDisk:
      full.emplace(0);
      break;
  }
  FaultGame g(o);
  ASSERT_TRUE(g.started);
  EXPECT_EQ(g.logsAbout("UserDefault").size(), 1u);
  EXPECT_EQ(g.logsAbout("UserDefault: cannot write").size(), 1u);
  EXPECT_FALSE(zw::FileUtils::fileExists(zw::UserDefault::instance().filePath()));
  // The value lives on in memory for the rest of the visit.
  EXPECT_TRUE(zw::UserDefault::instance().getBool("First", false));
  EXPECT_EQ(g.screen(), "Main_Screen");
  EXPECT_TRUE(g.toLevels());
}

INSTANTIATE_TEST_SUITE_P(, FirstStartUnwritable,
                         ::testing::Values(StartCase{"UnderARegularFile",
                                                     Breakage::UnderARegularFile},
                                           StartCase{"RefusingFolder", Breakage::RefusingFolder},
                                           StartCase{"FullDisk", Breakage::FullDisk}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The spa with real drawing, its settings panel open; shares are counted at the host.
class ShareUnwritable : public ::testing::TestWithParam<StartCase> {
 protected:
  void SetUp() override {
    FaultOptions o;
    o.writableDir = tmp / "writable";
    g = std::make_unique<FaultGame>(o);
    gl = zw::HeadlessGL::create();
    ASSERT_TRUE(gl) << "no GL context for the screenshot";
    ASSERT_TRUE(g->toSpa());
    spa = g->screenAs<Spa_View>();
    ASSERT_NE(spa, nullptr);
    g->tapNode(SpaSetting->settingMenu);
    g->seconds(1.1);
    ASSERT_TRUE(SpaSetting->isOpen);
  }
  void TearDown() override {
    gl.reset();
    g.reset();
  }

  void share() {
    g->tapNode(SpaSetting->shareMenu);
    g->seconds(0.5);
  }
  size_t shares() const {
    size_t n = 0;
    for (const auto& c : g->session->host().calls()) n += c.name == "ShareImageAndroidJNI";
    return n;
  }
  /// What the player was told, in order.
  std::vector<std::string> told() const {
    std::vector<std::string> out;
    for (const auto& m : g->session->messages().shown()) out.push_back(m.message);
    return out;
  }
  /// A full disk (room for small files, not for a picture) or a folder refusing the picture.
  std::string breakFolder(std::optional<DiskFull>& full) {
    if (GetParam().how != Breakage::FullDisk)
      return refuseWrites(g->session->config().writableDir, {kShot});
    full.emplace(4096);
    return "full disk";
  }
  std::string shotPath() const { return zw::FileUtils::instance().writableFilePath(kShot); }

  static constexpr const char* kShot = "ScreenShot.png";
  TempDir tmp;
  std::unique_ptr<FaultGame> g;
  std::unique_ptr<zw::HeadlessGL> gl;
  Spa_View* spa = nullptr;
};

TEST_P(ShareUnwritable, ASecondShareThatCannotSaveSharesNothingAndLeavesTheOldPicture) {
  share();
  ASSERT_EQ(shares(), 1u) << "the first share, with a working folder";
  const std::string before = readAll(shotPath());
  ASSERT_FALSE(before.empty());
  const float squeeze = spa->scaleY();

  std::optional<DiskFull> full;
  SCOPED_TRACE(breakFolder(full));
  share();

  EXPECT_EQ(shares(), 1u) << "the stale picture was handed to the host";
  EXPECT_EQ(told(), std::vector<std::string>{"The picture could not be saved"});
  EXPECT_EQ(g->logs("Share skipped: " + shotPath() + " was not saved"), 1u);
  EXPECT_EQ(g->logs("File path ::  " + shotPath()), 1u) << "only the first share reports a file";
  auto files = g->trace().find("file", "path", kShot);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_FALSE(files[1]->getBool("ok"));
  EXPECT_EQ(readAll(shotPath()), before);
  // The view is as before the share: tools back, squeeze back.
  EXPECT_TRUE(spa->bottomPanel->isVisible());
  EXPECT_FLOAT_EQ(spa->scaleY(), squeeze);

  // And the game goes on: the level button leads to the activity selection.
  full.reset();
  g->tapNode(SpaSetting->levelMenu);
  EXPECT_TRUE(g->arrive("Level_Screen"));
}

TEST_P(ShareUnwritable, AFirstShareThatCannotSaveSharesNothing) {
  std::optional<DiskFull> full;
  SCOPED_TRACE(breakFolder(full));
  share();
  EXPECT_EQ(shares(), 0u);
  EXPECT_EQ(told(), std::vector<std::string>{"The picture could not be saved"});
  EXPECT_EQ(g->logs("Share skipped: " + shotPath() + " was not saved"), 1u);
  EXPECT_FALSE(zw::FileUtils::fileExists(shotPath()));
  EXPECT_TRUE(spa->bottomPanel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(, ShareUnwritable,
                         ::testing::Values(StartCase{"RefusingFolder", Breakage::RefusingFolder},
                                           StartCase{"FullDisk", Breakage::FullDisk}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace faults_test
