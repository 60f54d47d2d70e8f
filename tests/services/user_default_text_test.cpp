// The store's text form: what it writes it must read back, whatever the value, or one odd value
// would lose every key at the next start.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

using zw::UserDefault;

namespace {

// Like the other store fixture but without a trace, since these tests look only at values and at
// whether a text is accepted.
class UserDefaultText : public ::testing::Test {
 protected:
  void SetUp() override {
    zw::setLogToStderr(false);
    dir = ::testing::TempDir() + "zw_store_text_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::remove_all(dir);
    zw::FileUtils::instance().setWritablePath(dir);
    store().reload();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    zw::setLogToStderr(true);
  }
  static UserDefault& store() { return UserDefault::instance(); }
  std::string dir;
};

TEST_F(UserDefaultText, ExtremeNumbersSurviveAReloadWithTheOtherKeys) {
  // The values below DBL_MIN are subnormal, and C parsing functions may report a range error for
  // them just as they do for overflow. A reader that took every such error as damage would lose
  // First along with the number.
  const double doubles[] = {
      DBL_MIN / 4, -DBL_TRUE_MIN, DBL_MAX, -DBL_MAX, std::numeric_limits<double>::infinity(),
      0.0,         -0.0};
  const float floats[] = {FLT_MIN / 4, FLT_TRUE_MIN, FLT_MAX,
                          -std::numeric_limits<float>::infinity()};
  for (double v : doubles) {
    SCOPED_TRACE(v);
    store().setBool("First", true);
    store().setDouble("d", v);
    store().reload();
    EXPECT_TRUE(store().getBool("First")) << "the file was read as damaged";
    // The default of 123 is none of the tested values, so a lost key cannot pass for a stored
    // zero.
    EXPECT_EQ(store().getDouble("d", 123), v);
  }
  for (float v : floats) {
    SCOPED_TRACE(v);
    store().setFloat("f", v);
    store().reload();
    // First was last written in the loop above, so it must survive each of these reloads and
    // rewrites.
    EXPECT_TRUE(store().getBool("First")) << "the file was read as damaged";
    EXPECT_EQ(store().getFloat("f", 123), v);
  }
}

TEST_F(UserDefaultText, NumbersBeyondADoubleStillMakeTheFileDamaged) {
  // 1e400 is beyond DBL_MAX, about 1.8e308, so it is refused, whereas the infinity stored in the
  // test above must load.
  EXPECT_FALSE(store().loadFromText("zw-userdefault 1\nd\td\t1e400\nend 1\n"));
  EXPECT_FALSE(store().loadFromText("zw-userdefault 1\nf\tf\t-1e999\nend 1\n"));
  EXPECT_FALSE(store().hasKey("d"));
  // 1e-320 is below DBL_MIN, about 2.2e-308, but still representable as a subnormal, so it must be
  // accepted.
  EXPECT_TRUE(store().loadFromText("zw-userdefault 1\nd\td\t1e-320\nend 1\n"));
  EXPECT_EQ(store().getDouble("d"), 1e-320);
}

}  // namespace
