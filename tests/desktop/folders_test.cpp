/*
 * Checks how the game's data folder and the user's pictures folder are worked out from a home
 * path, two XDG values and the text of user-dirs.dirs. The environment is passed in as plain
 * strings, so the process's own variables play no part. The parser is tested on text alone first,
 * then picturesFolder runs against a real config file in a temporary folder.
 */
#include <gtest/gtest.h>

#include "engine/services/FileUtils.h"
#include "platform/desktop/UserFolders.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace zw::desktop {
namespace {

TEST(UserFolders, DataFolderFollowsXdgDataHomeElseLocalShare) {
  EXPECT_EQ(gameDataFolder({"/home/ann", "/data/ann", ""}), "/data/ann/zorbelwick");
  EXPECT_EQ(gameDataFolder({"/home/ann", "/data/ann/", ""}), "/data/ann/zorbelwick");
  EXPECT_EQ(gameDataFolder({"/home/ann", "", ""}), "/home/ann/.local/share/zorbelwick");
  // A relative value is invalid and ignored.
  EXPECT_EQ(gameDataFolder({"/home/ann", "rel/data", ""}), "/home/ann/.local/share/zorbelwick");
}

TEST(UserFolders, PicturesEntryOfUserDirs) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // An empty result means "no usable entry". It is expected for a commented line, a relative path,
  // a value without quotes, and $HOMEPAGE, which must not be read as $HOME followed by "PAGE".
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
      {"# written by xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/ann/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/photos/\"\n", "/srv/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/ann/My \"Pics\""},
      {"  XDG_PICTURES_DIR=\"$HOME/Indented\"\n", "/home/ann/Indented"},
      {"#XDG_PICTURES_DIR=\"$HOME/Commented\"\n", ""},
      {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
      {"XDG_PICTURES_DIR=$HOME/Unquoted\n", ""},
      {"XDG_PICTURES_DIR=\"$HOMEPAGE/x\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(picturesDirFromUserDirs(c.text, "/home/ann"), c.expected) << c.text;
}

TEST(UserFolders, PicturesFolderReadsConfigElseHomePictures) {
  test::TempDir tmp;
  UserEnvironment env{tmp / "home", "", tmp / "config"};
  // No user-dirs.dirs exists yet, so this is the missing-file fallback.
  EXPECT_EQ(picturesFolder(env), tmp / "home/Pictures");

  std::string dirs = "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  ASSERT_TRUE(FileUtils::createDirectories(tmp / "config"));
  ASSERT_TRUE(FileUtils::writeFileAtomic(tmp / "config/user-dirs.dirs", dirs.data(), dirs.size()));
  EXPECT_EQ(picturesFolder(env), tmp / "home/Fotos");

  // Pointing at the home folder itself switches the folder off: fall back.
  dirs = "XDG_PICTURES_DIR=\"$HOME/\"\n";
  // Replaces the file written above; the next call must read it afresh to fall back again.
  ASSERT_TRUE(FileUtils::writeFileAtomic(tmp / "config/user-dirs.dirs", dirs.data(), dirs.size()));
  EXPECT_EQ(picturesFolder(env), tmp / "home/Pictures");
}

}  // namespace
}  // namespace zw::desktop
