#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "OverlayFixture.h"
#include "engine/render/Image.h"
#include "engine/services/FileUtils.h"
#include "game/core/ObjClass.h"
#include "platform/headless/HeadlessGL.h"

namespace overlay_test {
namespace {

constexpr const char* kShare = "ShareImageAndroidJNI";

/// The game with the banner shown (so activities are squeezed) and real GL drawing.
class ShareTest : public OverlayTest {
 protected:
  explicit ShareTest(zw::test::GameOptions o = zw::test::GameOptions{}) : OverlayTest(o) {}

  void SetUp() override {
    gl = zw::HeadlessGL::create();
    ASSERT_TRUE(gl) << "no GL context for the screenshot";
    ObjClass::scaleAfterAd();
    game.session->ads().deliver("home");
    game.session->host().provide(AppActivityClassName, kShare, "(Ljava/lang/String;)V",
                                 [this](const std::vector<std::string>&) {
                                   if (activity) activity->note("share");
                                 });
  }

  /// Opens the panel of a fresh activity and taps share; returns the activity's log from the
  /// first contract call on.
  std::vector<TestActivity::Event> share(int level = 1) {
    enterActivity(level);
    game.seconds(1.0);
    squeezed = activity->scaleY();
    openByTap();
    activity->events.clear();
    game.tap(kColumn.share);
    game.seconds(0.5);
    auto& all = activity->events;
    auto first = std::find_if(all.begin(), all.end(),
                              [](const TestActivity::Event& e) { return e.what != "drawn"; });
    std::vector<TestActivity::Event> out;
    for (auto it = first; it != all.end(); ++it) {
      // Ordinary frame draws after the capture say nothing about the share.
      bool captureDone = std::any_of(out.begin(), out.end(), [](const TestActivity::Event& e) {
        return e.what == "Show_Tool" || e.what == "share";
      });
      if (it->what == "drawn" && captureDone) continue;
      out.push_back(*it);
    }
    return out;
  }

  size_t shares() {
    size_t n = 0;
    for (const auto& c : game.session->host().calls()) n += c.name == kShare;
    return n;
  }

  std::unique_ptr<zw::HeadlessGL> gl;
  float squeezed = 1;
};

std::vector<std::string> names(const std::vector<TestActivity::Event>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.what);
  return out;
}

TEST_F(ShareTest, CapturesAtFullSizeWithoutToolsAndPanelThenSharesAfterTheSqueezeReturns) {
  auto ev = share();
  ASSERT_LT(squeezed, 1.0f) << "the banner should squeeze the activity before the share";
  ASSERT_EQ(names(ev), (std::vector<std::string>{"Scale_Full", "Hide_Tool", "drawn", "Show_Tool",
                                                 "Scale_View", "share"}));
  // Scale, hide, capture and show in one frame; the capture saw neither panel nor tools.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(ev[i].frame, ev[0].frame) << ev[i].what;
  EXPECT_FLOAT_EQ(ev[2].scaleY, 1.0f);
  EXPECT_FALSE(ev[2].panelVisible);
  EXPECT_FALSE(ev[2].toolVisible);
  EXPECT_TRUE(ev[3].panelVisible);
  EXPECT_TRUE(ev[3].toolVisible);
  EXPECT_FLOAT_EQ(ev[3].scaleY, 1.0f);
  // 0.1 s later the squeeze comes back, and then the host is asked to share.
  EXPECT_GE(ev[4].frame - ev[0].frame, 6u);
  EXPECT_LE(ev[4].frame - ev[0].frame, 7u);
  EXPECT_EQ(ev[5].frame, ev[4].frame);
  EXPECT_FLOAT_EQ(ev[5].scaleY, squeezed);
  ASSERT_EQ(shares(), 1u);
  EXPECT_EQ(game.session->host().calls().back().args, (std::vector<std::string>{"ScreenShot.png"}));

  std::string path = zw::FileUtils::instance().writablePath() + "ScreenShot.png";
  EXPECT_EQ(game.trace().count("log", "text", "File path ::  " + path), 1u);
  EXPECT_EQ(game.trace().count("file", "path", "ScreenShot.png"), 1u);
}

TEST_F(ShareTest, SavedPictureShowsTheCharacterOnlyAtFullSize) {
  share();
  zw::Image shot;
  ASSERT_TRUE(zw::loadPng(zw::FileUtils::instance().writablePath() + "ScreenShot.png", shot));
  ASSERT_EQ(shot.width, 768);
  ASSERT_EQ(shot.height, 1024);
  auto expectBackground = [&](zw::Vec2 design, const char* what) {
    int x = static_cast<int>(design.x), row = 1023 - static_cast<int>(design.y);
    const uint8_t* p = &shot.rgba[(static_cast<size_t>(row) * shot.width + x) * 4];
    EXPECT_NEAR(p[0], kBackground.r, 2) << what;
    EXPECT_NEAR(p[1], kBackground.g, 2) << what;
    EXPECT_NEAR(p[2], kBackground.b, 2) << what;
    EXPECT_EQ(p[3], 255) << what;
  };
  // The open panel's four buttons and the tool are absent; the strip the banner frees at the
  // bottom of the squeezed screen is filled, since the capture is at full size.
  expectBackground(kColumn.settings, "settings button");
  expectBackground(kColumn.share, "share button");
  expectBackground(kColumn.level, "level button");
  expectBackground(kColumn.sound, "sound button");
  expectBackground(kToolCentre, "tool");
  expectBackground({384, 8}, "bottom strip");

  // On screen, the tools are back in the frame after the capture.
  zw::Image frame;
  ASSERT_TRUE(gl->readFrame(frame));
  zw::Vec2 tool = activity->convertToWorldSpace(kToolCentre);
  int row = frame.height - 1 - static_cast<int>(tool.y * frame.height / 1024);
  int x = static_cast<int>(tool.x * frame.width / 768);
  const uint8_t* p = &frame.rgba[(static_cast<size_t>(row) * frame.width + x) * 4];
  EXPECT_NEAR(p[0], kTool.r, 2);
  EXPECT_NEAR(p[1], kTool.g, 2);
}

class ShareByLevel : public ShareTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShareByLevel, CallsTheActivityOnlyForTheThreeActivities) {
  const int level = GetParam();
  const bool activityLevel = level >= 1 && level <= 3;
  auto ev = share(level);
  std::vector<std::string> expected = {"Scale_Full", "Hide_Tool",  "drawn",
                                       "Show_Tool",  "Scale_View", "share"};
  if (!activityLevel) expected = {"share"};  // ordinary draws only, then the host call
  std::vector<std::string> got = names(ev);
  if (!activityLevel) got.erase(std::remove(got.begin(), got.end(), "drawn"), got.end());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(shares(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShareByLevel, ::testing::Values(0, 1, 2, 3, 4));

/// A writable folder where "ScreenShot.png" is taken by a folder, so no picture can be saved.
class FailingShareTest : public ShareTest {
 protected:
  FailingShareTest() : ShareTest(blockedFolder()) {}
  ~FailingShareTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static zw::test::GameOptions blockedFolder() {
    dir_ = (std::filesystem::temp_directory_path() / "zw-overlay-blocked").string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/ScreenShot.png");
    std::ofstream(dir_ + "/ScreenShot.png/keep") << "in the way";
    zw::test::GameOptions o;
    o.writableDir = dir_;
    return o;
  }
  static inline std::string dir_;
};

TEST_F(FailingShareTest, AFailedSaveIsNotSharedButTheViewComesBack) {
  auto ev = share();
  EXPECT_EQ(names(ev), (std::vector<std::string>{"Scale_Full", "Hide_Tool", "drawn", "Show_Tool",
                                                 "Scale_View"}));
  EXPECT_EQ(shares(), 0u);
  EXPECT_FLOAT_EQ(activity->scaleY(), squeezed);
  auto files = game.trace().find("file", "path", "ScreenShot.png");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_FALSE(files[0]->getBool("ok"));
  for (const zw::TraceEvent* e : game.trace().find("log"))
    EXPECT_EQ(e->getStr("text").rfind("File path ::", 0), std::string::npos) << e->getStr("text");
}

}  // namespace
}  // namespace overlay_test
