#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/FileUtils.h"

using namespace zw;

namespace {
size_t openDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}
}  // namespace

// A write whose data cannot be flushed reports failure, leaves the old file, and gives back its
// descriptor: a game that keeps failing to save must not run out of them.
TEST(FileUtils, AFailedFlushClosesTheFileAndKeepsTheOldOne) {
  const std::string dir = ::testing::TempDir() + "zw_file_utils/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "UserDefault.txt";
  ASSERT_TRUE(FileUtils::writeFileAtomic(path, "old", 3));

  const size_t before = openDescriptors();
  for (int i = 0; i < 20; ++i) {
    // The temporary name is a pipe with a reader: the write goes through, its flush cannot.
    const std::string tmp = path + ".tmp";
    ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0);
    int reader = ::open(tmp.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(FileUtils::writeFileAtomic(path, "new", 3));
    ::close(reader);
    EXPECT_FALSE(std::filesystem::exists(tmp)) << "the temporary name is left behind";
  }
  EXPECT_EQ(openDescriptors(), before);
  std::string text;
  ASSERT_TRUE(FileUtils::readTextFile(path, text));
  EXPECT_EQ(text, "old");

  ASSERT_TRUE(FileUtils::writeFileAtomic(path, "new", 3));
  ASSERT_TRUE(FileUtils::readTextFile(path, text));
  EXPECT_EQ(text, "new");
  EXPECT_EQ(openDescriptors(), before);
  std::filesystem::remove_all(dir);
}
