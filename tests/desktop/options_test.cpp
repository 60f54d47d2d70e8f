/*
 * Checks how command-line words become a DesktopOptions, from the defaults through a full set of
 * flags to refused input. The parse helper supplies the program name, so the tests list just the
 * words after it. A refusal has to return false and also leave an error text that names the
 * offending word.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/DesktopOptions.h"

namespace zw::desktop {
namespace {

// The vector is taken by value, so inserting the program name leaves the caller's list alone. No
// null pointer ends the array; the count is the only bound.
bool parse(std::vector<const char*> args, DesktopOptions& o, std::string& err) {
  args.insert(args.begin(), "zorbelwick");
  return parseOptions(static_cast<int>(args.size()), args.data(), o, err);
}

TEST(DesktopOptions, DefaultsNeedNoFlag) {
  DesktopOptions o;
  std::string err;
  ASSERT_TRUE(parse({}, o, err));
  EXPECT_EQ(o.frame.width, 576);
  EXPECT_EQ(o.frame.height, 768);
  EXPECT_TRUE(o.adsOnline);
  EXPECT_TRUE(o.parentalGate);
  EXPECT_FALSE(o.mute);
  EXPECT_FALSE(o.autotest);
  EXPECT_TRUE(o.assetsDir.empty());  // the build's folder
  EXPECT_FALSE(o.seed.has_value());
}

TEST(DesktopOptions, FlagsSetWhatTheySay) {
  DesktopOptions o;
  std::string err;
  ASSERT_TRUE(parse({"--frame", "480x800", "--offline", "--no-parental-gate", "--assets", "/a",
                     "--trace", "t.jsonl", "--script", "s.txt", "--shots", "out", "--seed", "42",
                     "--autotest", "--mute", "--data", "/w"},
                    o, err))
      << err;
  EXPECT_EQ(o.frame.width, 480);
  EXPECT_EQ(o.frame.height, 800);
  EXPECT_FALSE(o.adsOnline);
  EXPECT_FALSE(o.parentalGate);
  EXPECT_EQ(o.assetsDir, "/a");
  EXPECT_EQ(o.traceFile, "t.jsonl");
  EXPECT_EQ(o.scriptFile, "s.txt");
  EXPECT_EQ(o.shotsDir, "out");
  // The fallback 0 differs from 42, so an unset seed fails the comparison instead of reading an
  // empty optional.
  EXPECT_EQ(o.seed.value_or(0), 42u);
  EXPECT_TRUE(o.autotest);
  EXPECT_TRUE(o.mute);
  EXPECT_EQ(o.writableDir, "/w");
}

TEST(DesktopOptions, BadArgumentsAreRefusedWithTheirName) {
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  };
  // Covers a size without a height, a well-formed size that is still refused, a third dimension, a
  // flag with its value missing, seeds that are negative or not numbers, an unknown flag and an
  // empty folder.
  const Case cases[] = {
      {{"--frame", "576"}, "576"},        {{"--frame", "10x10"}, "10x10"},
      {{"--frame", "576x768x2"}, "576"},  {{"--frame"}, "--frame"},
      {{"--seed", "-3"}, "-3"},           {{"--seed", "abc"}, "abc"},
      {{"--fullscreen"}, "--fullscreen"}, {{"--assets", ""}, "--assets"},
  };
  for (const Case& c : cases) {
    DesktopOptions o;
    std::string err;
    EXPECT_FALSE(parse(c.args, o, err)) << c.args[0];
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
  }
}

TEST(DesktopOptions, HeadlessAnywhereInTheArguments) {
  const char* a[] = {"zorbelwick", "--script", "x", "--headless"};
  const char* b[] = {"zorbelwick", "--offline"};
  EXPECT_TRUE(wantsHeadless(4, a));
  EXPECT_FALSE(wantsHeadless(2, b));
}

}  // namespace
}  // namespace zw::desktop
