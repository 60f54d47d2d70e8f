// The one rule every player applies to a file the game hands out of its writable folder.
#include "platform/common/PlainFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace zw {
namespace {

TEST(PlainFileName, OnlyABareNameOfTheFolderIsAccepted) {
  for (const char* ok : {"ScreenShot.png", "a", "shot-2.png", "x y.png", "a.b.png"})
    EXPECT_TRUE(isPlainFileName(ok)) << ok;
  for (const char* bad : {"", "../ScreenShot.png", "sub/ScreenShot.png", "/etc/passwd", "..", ".",
                          ".hidden", "a..b", "a/", "..\\ScreenShot.png", "sub\\ScreenShot.png"})
    EXPECT_FALSE(isPlainFileName(bad)) << bad;
  EXPECT_FALSE(isPlainFileName(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace zw
