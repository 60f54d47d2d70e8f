// Inputs the script fuzzer once broke the parser with (tests/data/fuzz-regressions/input_script/),
// held to what the fuzzer checks: a rejection names its line, an accepted command is playable.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/services/FileUtils.h"
#include "platform/common/InputScript.h"

using namespace zw;

TEST(InputScriptFuzzRegressions, KeptInputsAreRejectedByLineOrGivePlayableCommands) {
  const std::filesystem::path dir = ZW_TEST_DATA_DIR "/fuzz-regressions/input_script";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::string text;
    ASSERT_TRUE(zw::FileUtils::readTextFile(entry.path().string(), text));
    ++seen;
    std::vector<ScriptCommand> cmds;
    ScriptError err;
    if (!parseScript(text, cmds, err)) {
      // Lines count from 1, so a line of 0 would mean the parser refused the text without saying
      // where.
      EXPECT_GE(err.line, 1);
      EXPECT_NE(err.message.find("line " + std::to_string(err.line)), std::string::npos);
      continue;
    }
    for (const ScriptCommand& c : cmds) {
      // Point and time are checked on every command whatever its kind, so fields that a command
      // does not use must hold finite values too.
      EXPECT_TRUE(std::isfinite(c.point.x) && std::isfinite(c.point.y)) << "line " << c.line;
      EXPECT_TRUE(std::isfinite(c.seconds) && c.seconds >= 0) << "line " << c.line;
    }
  }
  // An empty folder would skip the loop and pass without testing anything.
  EXPECT_GT(seen, 0) << "no kept inputs in " << dir;
}

// A float ends near 3.4e38. A value such as 1e39 is still finite as a double but would turn into
// infinity when stored in a point.
TEST(InputScriptFuzzRegressions, CoordinatesBeyondAFloatAreRejected) {
  const char* bad[] = {"tap 3 1e88\n", "down 1e39 0\n", "move 0 -1e39 1\n"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    std::vector<ScriptCommand> cmds;
    ScriptError err;
    EXPECT_FALSE(parseScript(text, cmds, err));
    EXPECT_EQ(err.line, 1);
  }
  std::vector<ScriptCommand> cmds;
  ScriptError err;
  // Just inside the float range, with either sign, so the limit does not refuse large values that
  // still fit.
  ASSERT_TRUE(parseScript("tap 3.0e38 -3.0e38\n", cmds, err)) << err.message;
  EXPECT_FLOAT_EQ(cmds[0].point.x, 3.0e38f);
}
