// The generator's output depends only on its input: two runs give the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/services/FileUtils.h"

namespace zw::test {
namespace {

namespace fs = std::filesystem;

TEST(AssetGenerator, TwoRunsWriteIdenticalFiles) {
  const char* names[] = {"MV_Lips_Use_5.png", "MV_Thumb_1_4.png",    "Char_Body_2.png",
                         "bubbles.plist",     "Correct Put.mp3",     "Great.mp3",
                         "QVTL_BG.mp3",       "app-icon/icon-64.png"};
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path base = fs::temp_directory_path() / ("zw-assetgen-" + std::to_string(::getpid()));
  std::string args;
  // Each name is quoted for the shell because some contain a space, such as 'Correct Put.mp3'.
  for (const char* n : names) args += std::string(" '") + n + "'";
  for (const char* run : {"a", "b"}) {
    const std::string cmd = std::string("'") + ZW_ASSETGEN + "' --jobs 3 --out '" +
                            (base / run).string() + "'" + args + " > /dev/null";
    // A failed run returns from the test here, before remove_all, so its output stays in the
    // temporary folder.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  for (const char* n : names) {
    std::vector<uint8_t> a, b;
    ASSERT_TRUE(FileUtils::readFile((base / "a" / n).string(), a)) << n;
    ASSERT_TRUE(FileUtils::readFile((base / "b" / n).string(), b)) << n;
    // Two empty files would compare equal, so the content is checked as well.
    EXPECT_FALSE(a.empty()) << n;
    EXPECT_TRUE(a == b) << n << " differs between runs";
  }
  fs::remove_all(base);
}

}  // namespace
}  // namespace zw::test
