/*
 * Checks that launchDetached hands its argument to a program unchanged and reports a program that
 * cannot start. A small shell script acts as the opener and writes what it received to a file,
 * which the test polls for because the program runs on its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/services/FileUtils.h"
#include "platform/desktop/SystemLauncher.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace zw::desktop {
namespace {

// Waits for a file the detached program writes.
bool waitForFile(const std::string& path) {
  // Gives up after 500 waits of 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && !FileUtils::fileExists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The script's redirection creates the file before printf fills it, so existing is not yet
  // complete.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return FileUtils::fileExists(path);
}

TEST(SystemLauncher, TheArgumentArrivesAsOneWordAndNoShellSeesIt) {
  test::TempDir tmp;
  // A stand-in opener that writes how many arguments it got and the first one.
  std::string script = "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" + (tmp / "got") + "\"\n";
  std::string opener = tmp / "fake-opener";
  ASSERT_TRUE(FileUtils::writeFileAtomic(opener, script.data(), script.size()));
  ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);

  // In a shell the semicolon would end the command and touch would create the file checked for
  // below.
  std::string url = "https://a.example/?q=1&r=2;touch " + (tmp / "pwned") + " $(id) `id` 'x' \"y\"";
  ASSERT_TRUE(launchDetached(opener, url));
  ASSERT_TRUE(waitForFile(tmp / "got"));
  std::string got;
  ASSERT_TRUE(FileUtils::readTextFile(tmp / "got", got));
  EXPECT_EQ(got, "1\n" + url);
  EXPECT_FALSE(FileUtils::fileExists(tmp / "pwned"));
}

TEST(SystemLauncher, AProgramThatCannotStartIsReported) {
  EXPECT_FALSE(launchDetached("zorbelwick-no-such-opener", "https://a.example/"));
  test::TempDir tmp;
  std::string notExecutable = tmp / "plain";
  ASSERT_TRUE(FileUtils::writeFileAtomic(notExecutable, "x", 1));
  EXPECT_FALSE(launchDetached(notExecutable, "https://a.example/"));
}

}  // namespace
}  // namespace zw::desktop
