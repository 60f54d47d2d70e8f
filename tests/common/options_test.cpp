/*
 * Runs the player's command-line parser on short argument lists and checks the mode, the option
 * values and the error text that come out. The tests that parse go through one helper, which
 * builds the argument array and hands back verdict, options and error together. The program's own
 * mode is an input, since it decides the defaults and which flags are accepted, and flags can then
 * switch to another mode. The last test reads the usage texts instead, so a change to a flag may
 * need edits in both places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/PlayerOptions.h"

namespace zw {
namespace {

// One parse call's outcome. Check ok before reading o; error is what the failing cases inspect.
struct Parsed {
  bool ok;
  PlayerOptions o;
  std::string error;
};

// The program name goes in front because argument 0 is not a flag, so parse({}) passes a count of
// 1. The list is taken by value, so inserting the name leaves the caller's case table unchanged.
Parsed parse(std::vector<const char*> args, PlayerMode program = PlayerMode::Window) {
  args.insert(args.begin(), "zorbelwick");
  Parsed p;
  p.ok = parsePlayerOptions(static_cast<int>(args.size()), args.data(), program, p.o, p.error);
  return p;
}

TEST(PlayerOptions, DefaultsNeedNoFlag) {
  Parsed w = parse({});
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.o.mode, PlayerMode::Window);
  // The default frame depends on the mode: 576 x 768 here and 768 x 1024 for the headless player
  // below, both 3:4.
  EXPECT_EQ(w.o.frameOr(), Size(576, 768));
  EXPECT_TRUE(w.o.adsOnline);
  EXPECT_TRUE(w.o.parentalGate);
  EXPECT_FALSE(w.o.mute);
  EXPECT_FALSE(w.o.autotest);
  EXPECT_TRUE(w.o.assetsDir.empty());    // the build's pack
  EXPECT_TRUE(w.o.writableDir.empty());  // the mode's own folder
  // The seed is optional rather than 0 by default, because 0 is a seed that can be asked for, as a
  // later test does.
  EXPECT_FALSE(w.o.seed.has_value());
  EXPECT_DOUBLE_EQ(w.o.interstitialCap, 60);

  Parsed h = parse({}, PlayerMode::Headless);
  ASSERT_TRUE(h.ok) << h.error;
  EXPECT_EQ(h.o.mode, PlayerMode::Headless);
  EXPECT_EQ(h.o.frameOr(), Size(768, 1024));
  EXPECT_FALSE(h.o.frames.has_value());
}

TEST(PlayerOptions, TheSmallestFrameIsTheWindowsOwn) {
  // Exactly the window's minimum, so the limit is inclusive; 96x127, one short in height, is among
  // the refused cases below.
  EXPECT_TRUE(parse({"--frame", "96x128"}).ok);
  Parsed h = parse({"--headless", "--frame", "64x64"});  // no window to play in: allowed
  ASSERT_TRUE(h.ok) << h.error;
  EXPECT_EQ(h.o.frameOr(), Size(64, 64));
}

TEST(PlayerOptions, FlagsSetWhatTheySay) {
  Parsed w = parse({"--frame",
                    "480x800",
                    "--offline",
                    "--no-parental-gate",
                    "--assets",
                    "/a",
                    "--trace",
                    "t.jsonl",
                    "--script",
                    "s.txt",
                    "--shots",
                    "out",
                    "--seed",
                    "42",
                    "--autotest",
                    "--mute",
                    "--data",
                    "/w",
                    "--interstitial-cap",
                    "12.5"});
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.o.frameOr(), Size(480, 800));
  EXPECT_FALSE(w.o.adsOnline);
  EXPECT_FALSE(w.o.parentalGate);
  EXPECT_EQ(w.o.assetsDir, "/a");
  EXPECT_EQ(w.o.traceFile, "t.jsonl");
  EXPECT_EQ(w.o.scriptFile, "s.txt");
  EXPECT_EQ(w.o.shotsDir, "out");
  // The fallback differs from the expected value, so a seed that was never stored fails the check
  // instead of passing by luck.
  EXPECT_EQ(w.o.seed.value_or(0), 42u);
  EXPECT_TRUE(w.o.autotest);
  EXPECT_TRUE(w.o.mute);
  EXPECT_EQ(w.o.writableDir, "/w");
  EXPECT_DOUBLE_EQ(w.o.interstitialCap, 12.5);

  Parsed h = parse({"--headless", "--frames", "90", "--data", "/w", "--seed", "0"});
  ASSERT_TRUE(h.ok) << h.error;
  EXPECT_EQ(h.o.mode, PlayerMode::Headless);
  EXPECT_EQ(h.o.frames.value_or(0), 90u);
  EXPECT_EQ(h.o.writableDir, "/w");
  // Here the expected seed is 0, so the fallback has to be 1 to tell "set to 0" from "not set".
  EXPECT_EQ(h.o.seed.value_or(1), 0u);
}

TEST(PlayerOptions, EitherProgramReachesEveryMode) {
  struct Case {
    std::vector<const char*> args;
    // program is the mode the executable starts from, mode the one expected after parsing.
    PlayerMode program, mode;
  };
  // The rows fix the precedence: the bench wins when --headless is given as well, and a mode flag
  // works after other options too.
  const Case cases[] = {
      {{"--headless"}, PlayerMode::Window, PlayerMode::Headless},
      {{"--script", "x", "--headless"}, PlayerMode::Window, PlayerMode::Headless},
      {{"--headless", "--bench"}, PlayerMode::Window, PlayerMode::Bench},
      {{"--bench", "--short"}, PlayerMode::Headless, PlayerMode::Bench},
      {{"--headless"}, PlayerMode::Headless, PlayerMode::Headless},
      {{"--headless", "--bench-first-frame", "--data", "d"}, PlayerMode::Window, PlayerMode::Bench},
      // A value is not a flag: this script is only named "--headless".
      {{"--script", "--headless"}, PlayerMode::Window, PlayerMode::Window},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.args, c.program);
    ASSERT_TRUE(p.ok) << c.args[0] << ": " << p.error;
    EXPECT_EQ(p.o.mode, c.mode) << c.args[0];
  }
}

TEST(PlayerOptions, BadArgumentsAreRefusedWithTheirName) {
  struct Case {
    std::vector<const char*> args;
    PlayerMode program;
    // A fragment of the message, not the whole of it, so wording around it can change freely.
    const char* says;
  };
  // Rows cover malformed values, values out of range, missing values, unknown flags and flags of
  // another mode. The same flag can be fine elsewhere: --frames 9 is refused for the window, while
  // the headless player takes --frames 90.
  const Case cases[] = {
      {{"--frame", "576"}, PlayerMode::Window, "not 576"},
      {{"--frame", "10x10"}, PlayerMode::Headless, "between 64 and 8192, not 10x10"},
      {{"--frame", "576x768x2"}, PlayerMode::Window, "576x768x2"},
      {{"--frame", "64x64"},
       PlayerMode::Window,
       "--frame 64x64 is too small: the smallest window is 96x128"},
      {{"--frame", "96x127"}, PlayerMode::Window, "too small"},
      {{"--frame"}, PlayerMode::Window, "--frame needs a value"},
      {{"--assets", ""}, PlayerMode::Headless, "--assets needs a value"},
      {{"--seed", "-1"}, PlayerMode::Window, "not negative (got -1)"},
      {{"--seed", "abc"}, PlayerMode::Headless, "whole number (got abc)"},
      {{"--frames", "-5"}, PlayerMode::Headless, "not negative (got -5)"},
      {{"--interstitial-cap", "-1"}, PlayerMode::Window, "not negative (got -1)"},
      {{"--interstitial-cap", "soon"}, PlayerMode::Headless, "seconds (got soon)"},
      // Unknown everywhere, the bench included.
      {{"--fullscreen"}, PlayerMode::Window, "unknown option --fullscreen"},
      {{"--fullscreen"}, PlayerMode::Headless, "unknown option --fullscreen"},
      {{"--bench", "--fullscreen"}, PlayerMode::Headless, "unknown option --fullscreen"},
      // One name for the writable folder.
      {{"--writable", "/w"}, PlayerMode::Headless, "unknown option --writable"},
      // Known, but not this mode's.
      {{"--frames", "9"}, PlayerMode::Window, "--frames is not an option of the window"},
      {{"--mute"}, PlayerMode::Headless, "--mute is not an option of the headless player"},
      {{"--bench", "--script", "s.txt"},
       PlayerMode::Headless,
       "--script is not an option of the bench"},
      {{"--short"}, PlayerMode::Headless, "--short is not an option of the headless player"},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.args, c.program);
    EXPECT_FALSE(p.ok) << c.args[0];
    // The message is checked as well as the refusal, so a row cannot pass by being refused for
    // some other reason.
    EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
  }
}

TEST(PlayerOptions, EachModeListsItsOwnFlags) {
  std::string window = playerUsage(PlayerMode::Window);
  std::string headless = playerUsage(PlayerMode::Headless);
  std::string bench = playerUsage(PlayerMode::Bench);
  for (const std::string* u : {&window, &headless, &bench}) {
    EXPECT_NE(u->find("--data DIR"), std::string::npos) << *u;
    EXPECT_NE(u->find("--assets DIR"), std::string::npos) << *u;
    // The parser accepts --bench-first-frame, as a case above shows, but it stays out of the usage
    // texts.
    EXPECT_EQ(u->find("--bench-first-frame"), std::string::npos) << *u;
  }
  EXPECT_NE(window.find("--no-parental-gate"), std::string::npos);
  // Searching with the final s matters: a listed --frame does not match --frames, so the window
  // may offer the one without the other.
  EXPECT_EQ(window.find("--frames"), std::string::npos);
  EXPECT_NE(headless.find("--frames N"), std::string::npos);
  EXPECT_EQ(headless.find("--mute"), std::string::npos);
  EXPECT_NE(bench.find("--short"), std::string::npos);
  EXPECT_EQ(bench.find("--script"), std::string::npos);
}

}  // namespace
}  // namespace zw
