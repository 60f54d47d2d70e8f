/*
 * Checks that the key-value store keeps its values across reloads, treats a missing or damaged
 * file as empty, and goes on working when it cannot write. The store and FileUtils are singletons,
 * so the fixture first points the writable path at a folder named after the test and then reloads,
 * which drops what an earlier test left in memory. Tests call reload() to see what the next start
 * would read, and use readRaw and writeRaw to inspect or replace the file itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

using namespace zw;

namespace {
class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    Trace::setCurrent(&trace);
    dir = ::testing::TempDir() + "zw_store_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    // An interrupted earlier run may have left a file here, and the tests expect to start with
    // none.
    std::filesystem::remove_all(dir);
    FileUtils::instance().setWritablePath(dir);
    store().reload();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    Trace::setCurrent(nullptr);
    setLogToStderr(true);
  }
  UserDefault& store() { return UserDefault::instance(); }
  std::string path() const { return dir + "UserDefault.txt"; }
  // A failed ASSERT returns from this helper only; the calling test runs on, already marked as
  // failed.
  void writeRaw(const std::string& text) {
    ASSERT_TRUE(FileUtils::writeFileAtomic(path(), text.data(), text.size()));
  }
  std::string readRaw() const {
    std::string s;
    FileUtils::readTextFile(path(), s);
    return s;
  }

  Trace trace;
  std::string dir;
};
}  // namespace

TEST_F(UserDefaultTest, MissingFileReadsAsDefaultsWithoutComplaint) {
  EXPECT_FALSE(store().getBool("First"));
  EXPECT_TRUE(store().getBool("First", true));
  EXPECT_EQ(store().getString("name", "none"), "none");
  EXPECT_EQ(trace.count("log"), 0u);
}

TEST_F(UserDefaultTest, ValuesOfEveryTypeSurviveAReload) {
  store().setBool("First", true);
  store().setInt("count", -42);
  store().setFloat("f", 0.1f);
  store().setDouble("d", 1.0 / 3);
  // Tab and newline separate fields and entries in the file, so in keys and values they must be
  // escaped, and so must the backslash.
  store().setString("odd key\twith\\tab", "two\nlines\tand \\ slash");
  store().reload();
  EXPECT_TRUE(store().getBool("First"));
  EXPECT_EQ(store().getInt("count"), -42);
  // Exact comparison, here and for the double: the text must carry enough digits to give back the
  // same bits.
  EXPECT_EQ(store().getFloat("f"), 0.1f);
  EXPECT_EQ(store().getDouble("d"), 1.0 / 3);
  EXPECT_EQ(store().getString("odd key\twith\\tab"), "two\nlines\tand \\ slash");
  EXPECT_EQ(trace.count("log"), 0u);
  // The header is 16 characters and a newline, 17 in all.
  EXPECT_EQ(readRaw().substr(0, 17), "zw-userdefault 1\n");
}

TEST_F(UserDefaultTest, EachWriteIsTracedWithItsTypedValue) {
  store().setBool("First", true);
  store().setInt("n", 3);
  store().setString("s", "x");
  auto w = trace.find("store");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0]->toJson(), "{\"t\":0.000,\"kind\":\"store\",\"key\":\"First\",\"value\":true}");
  EXPECT_EQ(w[1]->getNum("value"), 3);
  EXPECT_EQ(w[2]->getStr("value"), "x");
}

TEST_F(UserDefaultTest, DamagedFileReadsAsEmptyWithOneLogLine) {
  store().setBool("First", true);
  store().setInt("n", 7);
  const std::string good = readRaw();
  ASSERT_EQ(good, "zw-userdefault 1\nFirst\tb\t1\nn\ti\t7\nend 2\n");
  // The cut points follow from the text above: 17 bytes of header, 10 for First and 6 for n make
  // 33. Cutting at 30 therefore stops after the type of n, and cutting at 33 loses just the end
  // line. The junk text gives its length, 10, because it contains zero bytes.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"cut inside a line", good.substr(0, 30)},
      {"cut at a line end", good.substr(0, 33)},
      {"no final newline", good.substr(0, good.size() - 1)},
      {"empty", ""},
      {"wrong count", "zw-userdefault 1\nFirst\tb\t1\nend 5\n"},
      {"bad value", "zw-userdefault 1\nFirst\tb\tyes\nend 1\n"},
      {"unknown type", "zw-userdefault 1\nFirst\tq\t1\nend 1\n"},
      {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    writeRaw(text);
    trace.clear();
    store().reload();
    // Several cases hold an intact line for First, yet it must not be read: a file counts whole or
    // not at all.
    EXPECT_FALSE(store().hasKey("First"));
    EXPECT_EQ(store().getInt("n", -1), -1);
    EXPECT_EQ(trace.count("log"), 1u);
  }
  // The game goes on: the next write replaces the damaged file with a good one.
  store().setBool("First", true);
  store().reload();
  EXPECT_TRUE(store().getBool("First"));
}

TEST_F(UserDefaultTest, FailedWriteLogsOnceAndKeepsTheValueInMemory) {
  // A folder where the file should be makes every write fail, whatever the user's rights.
  std::filesystem::create_directories(path());
  trace.clear();
  store().setBool("First", true);
  EXPECT_EQ(trace.count("log"), 1u);
  // The store event is written even though saving failed.
  EXPECT_EQ(trace.count("store"), 1u);
  EXPECT_TRUE(store().getBool("First"));
}
