// An asset pack with one picture, particle file or sound removed or cut short: every load of it
// fails with one log line naming it, and a child still walks from the title into the spa and
// back to the activity selection, every screen built.
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>

#include "FaultGame.h"
#include "engine/input/Touch.h"
#include "engine/services/FileUtils.h"
#include "game/spa/Spa_View.h"

namespace faults_test {
namespace {

enum class Damage { Removed, CutShort };

struct AssetCase {
  const char* name;
  const char* file;
  Damage damage;
  /// False where no backend of the tests reads the file's content (sounds are only decoded by
  /// a device), so a damaged one cannot be told from a good one here.
  bool noticed = true;
};
void PrintTo(const AssetCase& c, std::ostream* os) {
  *os << c.name;
}

void damage(const std::string& path, Damage d) {
  if (d == Damage::Removed) {
    fs::remove(path);
    return;
  }
  // A third of the file: past any header, short of the data.
  fs::resize_file(path, fs::file_size(path) / 3);
}

class BrokenAsset : public ::testing::TestWithParam<AssetCase> {};

TEST_P(BrokenAsset, EveryFailedLoadLogsOneLineAndTheVisitGoesOn) {
  const AssetCase& c = GetParam();
  TempDir assets;
  copyAssets(assets.path);
  ASSERT_TRUE(fs::exists(assets / c.file)) << "the pack no longer has " << c.file;
  damage(assets / c.file, c.damage);

  FaultOptions o;
  o.assetsDir = assets.path;
  FaultGame g(o);
  ASSERT_TRUE(g.started);
  ASSERT_TRUE(g.toSpa()) << "stopped on " << g.screen();
  Spa_View* spa = g.screenAs<Spa_View>();
  ASSERT_NE(spa, nullptr);
  EXPECT_NE(spa->backgroundSprite, nullptr);
  EXPECT_NE(spa->bottomPanel, nullptr);
  g.seconds(1.0);  // the back key is taken from 2 s after the build
  g.back();
  EXPECT_TRUE(g.arrive("Level_Screen"));

  const size_t failures = g.trace().count("missing", "file", c.file);
  if (c.noticed) {
    EXPECT_GE(failures, 1u);
  }
  EXPECT_EQ(g.logsAbout(c.file).size(), failures);
}

INSTANTIATE_TEST_SUITE_P(
    , BrokenAsset,
    ::testing::Values(AssetCase{"TitlePictureRemoved", "MS_TaiTal.png", Damage::Removed},
                      AssetCase{"TitlePictureCutShort", "MS_TaiTal.png", Damage::CutShort},
                      AssetCase{"SpaBackgroundRemoved", "SpaBG.png", Damage::Removed},
                      AssetCase{"SpaBackgroundCutShort", "SpaBG.png", Damage::CutShort},
                      AssetCase{"MenuParticleRemoved", "play_particle.plist", Damage::Removed},
                      AssetCase{"MenuParticleCutShort", "play_particle.plist", Damage::CutShort},
                      AssetCase{"SpaBubblesRemoved", "bubbles.plist", Damage::Removed},
                      AssetCase{"SpaBubblesCutShort", "bubbles.plist", Damage::CutShort},
                      AssetCase{"MusicRemoved", "QVTL_BG.mp3", Damage::Removed},
                      AssetCase{"MusicCutShort", "QVTL_BG.mp3", Damage::CutShort, false},
                      AssetCase{"TapSoundRemoved", "Ball Tap.mp3", Damage::Removed},
                      AssetCase{"EntrySoundRemoved", "Tool entry.mp3", Damage::Removed},
                      AssetCase{"EntrySoundCutShort", "Tool entry.mp3", Damage::CutShort, false}),
    [](const auto& info) { return std::string(info.param.name); });

/// A burst's picture that is gone still bursts: the emitter runs on the placeholder picture.
TEST(BrokenParticlePicture, RemovedGivesThePlaceholderAndOneLine) {
  TempDir assets;
  copyAssets(assets.path);
  std::string text;
  ASSERT_TRUE(zw::FileUtils::readTextFile(assets / "play_particle.plist", text));
  size_t at = text.find("<key>textureFileName</key>");
  ASSERT_NE(at, std::string::npos);
  size_t open = text.find("<string>", at) + 8;
  std::string picture = text.substr(open, text.find("</string>", open) - open);
  ASSERT_FALSE(picture.empty());
  // Only the file goes; the embedded copy, if any, goes too so that nothing stands in for it.
  size_t data = text.find("<key>textureImageData</key>");
  if (data != std::string::npos) {
    size_t s = text.find("<string>", data) + 8;
    text.erase(s, text.find("</string>", s) - s);
    std::ofstream(assets / "play_particle.plist") << text;
  }
  fs::remove(assets / picture);

  FaultOptions o;
  o.assetsDir = assets.path;
  FaultGame g(o);
  ASSERT_TRUE(g.toCharacters());
  EXPECT_EQ(g.logsAbout(picture).size(), 1u);
  EXPECT_EQ(g.trace().count("missing", "file", picture), 1u);
}

}  // namespace
}  // namespace faults_test
