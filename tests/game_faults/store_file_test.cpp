// A store file left damaged (cut short by a crash, overwritten, from another program): the game
// says so once, starts as on a first launch and writes a good file again.
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>

#include "FaultGame.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace faults_test {
namespace {

struct StoreCase {
  const char* name;
  std::string text;
};
void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(DamagedStore, LogsOnceStartsAndStoresFirstAgain) {
  TempDir tmp;
  const std::string dir = tmp / "writable";
  fs::create_directories(dir);
  const std::string file = dir + "/" + zw::UserDefault::kFileName;
  std::ofstream(file, std::ios::binary) << GetParam().text;

  FaultOptions o;
  o.writableDir = dir;
  FaultGame g(o);
  ASSERT_TRUE(g.started);
  const std::string path = zw::UserDefault::instance().filePath();
  EXPECT_EQ(g.logsAbout("UserDefault").size(), 1u);
  EXPECT_EQ(g.logs("UserDefault: " + path + " is damaged, starting empty"), 1u);
  auto writes = g.trace().find("store", "key", "First");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_TRUE(writes[0]->getBool("value"));
  EXPECT_EQ(g.screen(), "Main_Screen");
  EXPECT_TRUE(g.toLevels());

  // The file written over the damaged one reads back whole.
  zw::UserDefault::instance().reload();
  EXPECT_TRUE(zw::UserDefault::instance().getBool("First", false));
  EXPECT_EQ(g.logsAbout("UserDefault").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    , DamagedStore,
    ::testing::Values(StoreCase{"Empty", ""},
                      StoreCase{"CutShort", "zw-userdefault 1\nFirst\tb\t1\n"},
                      StoreCase{"CutMidLine", "zw-userdefault 1\nFirst\tb"},
                      StoreCase{"WrongCount", "zw-userdefault 1\nFirst\tb\t1\nend 2\n"},
                      StoreCase{"BadValue", "zw-userdefault 1\nFirst\tb\tyes\nend 1\n"},
                      StoreCase{"OtherFormat",
                                "<plist><dict><key>First</key><true/></dict></plist>"},
                      StoreCase{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace faults_test
