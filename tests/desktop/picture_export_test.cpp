/*
 * Checks how a picture is copied from the game's writable folder to a pictures folder under a
 * timestamped name. The time is passed in, so the expected names are exact and a clash within one
 * second can be staged. Files are real ones in a temporary folder, and refusals are checked by
 * both the result and what is left on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "platform/desktop/PictureExport.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace zw::desktop {
namespace {

// Takes calendar values and converts them to tm's offsets: 2024 and May become 124 and 4.
std::tm at(int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  return t;
}

// A failed ASSERT leaves only this helper; the calling test carries on.
void write(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(FileUtils::writeFileAtomic(path, bytes.data(), bytes.size())) << path;
}

std::string read(const std::string& path) {
  std::string s;
  FileUtils::readTextFile(path, s);
  return s;
}

TEST(PictureExport, TimestampGoesBeforeTheExtension) {
  std::tm t = at(2024, 5, 1, 15, 30, 12);
  EXPECT_EQ(timestampedName("ScreenShot.png", t), "ScreenShot-20240501-153012.png");
  EXPECT_EQ(timestampedName("noext", t), "noext-20240501-153012");
}

TEST(PictureExport, CopiesIntoACreatedPicturesFolderWithoutReplacing) {
  test::TempDir tmp;
  ASSERT_TRUE(FileUtils::createDirectories(tmp / "writable"));
  write(tmp / "writable/ScreenShot.png", "first");
  std::tm t = at(2024, 5, 1, 15, 30, 12);

  // The folder is given with a trailing slash here and without one in the second export; both must
  // work.
  ExportResult r = exportPicture(tmp / "writable/", "ScreenShot.png", tmp / "Pictures/new", t);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, tmp / "Pictures/new/ScreenShot-20240501-153012.png");
  EXPECT_EQ(read(r.path), "first");

  // A second share in the same second keeps the first picture.
  write(tmp / "writable/ScreenShot.png", "second");
  ExportResult again = exportPicture(tmp / "writable", "ScreenShot.png", tmp / "Pictures/new", t);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.path, tmp / "Pictures/new/ScreenShot-20240501-153012-2.png");
  EXPECT_EQ(read(again.path), "second");
  EXPECT_EQ(read(r.path), "first");
}

TEST(PictureExport, NothingOutsideTheWritableFolderLeaves) {
  test::TempDir tmp;
  ASSERT_TRUE(FileUtils::createDirectories(tmp / "writable/sub"));
  write(tmp / "secret.txt", "private");
  write(tmp / "writable/sub/inner.png", "inner");
  ASSERT_EQ(::symlink((tmp / "secret.txt").c_str(), (tmp / "writable/link.png").c_str()), 0);
  std::tm t = at(2024, 1, 2, 3, 4, 5);

  // The names climb out of the folder, point into a subfolder, follow a link to an outside file,
  // do not exist, or name a folder. Even sub/inner.png is refused, though it lies below the
  // writable folder.
  for (const char* name : {"../secret.txt", "sub/inner.png", "link.png", "missing.png", "sub"}) {
    ExportResult r = exportPicture(tmp / "writable", name, tmp / "Pictures", t);
    EXPECT_FALSE(r.ok) << name;
    EXPECT_FALSE(r.error.empty()) << name;
  }
  std::error_code ec;
  // Passes whether the target folder was never created or was created and left empty.
  EXPECT_TRUE(!std::filesystem::exists(tmp / "Pictures", ec) ||
              std::filesystem::is_empty(tmp / "Pictures", ec));
}

}  // namespace
}  // namespace zw::desktop
