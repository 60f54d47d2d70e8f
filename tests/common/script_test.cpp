/*
 * Feeds whole scripts to the parser as text and looks at the commands or the error that come back,
 * without playing anything. One test covers each command word in a good script, the other a set of
 * scripts with one bad line each.
 */
#include <gtest/gtest.h>

#include "platform/common/InputScript.h"

using namespace zw;
using K = ScriptCommand::Kind;

TEST(InputScript, ReadsEveryCommandWithCommentsAndBlankLines) {
  const char* text =
      "# a visit\n"
      "wait 1.5\n"
      "tap 550 472   # play\n"
      "\n"
      "down 126 115\n"
      "move 300 500 0.5\n"
      "up\n"
      "back\n"
      "shot title-1.png\n"
      "ads offline\n"
      "ads online\n"
      "background\r\n"
      "foreground\n";
  std::vector<ScriptCommand> cmds;
  ScriptError err;
  ASSERT_TRUE(parseScript(text, cmds, err)) << err.message;
  std::vector<K> kinds;
  for (auto& c : cmds) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Tap, K::Down, K::Move, K::Up, K::Back, K::Shot,
                                   K::AdsOffline, K::AdsOnline, K::Background, K::Foreground}));
  EXPECT_DOUBLE_EQ(cmds[0].seconds, 1.5);
  EXPECT_EQ(cmds[1].point, zw::Vec2(550, 472));
  EXPECT_EQ(cmds[1].line, 3);
  EXPECT_EQ(cmds[3].point, zw::Vec2(300, 500));
  EXPECT_DOUBLE_EQ(cmds[3].seconds, 0.5);
  EXPECT_EQ(cmds[6].name, "title-1.png");
}

TEST(InputScript, ABadLineIsRejectedWithItsNumber) {
  struct Case {
    const char* text;
    int line;
  };
  // Covers an unknown word, missing and surplus arguments, a negative or NaN time, a number with
  // letters stuck to it, and shot names that hold a folder or lack the .png ending.
  const Case cases[] = {
      {"wait 1\njump 3 4\n", 2}, {"tap 1\n", 1},
      {"wait -1\n", 1},          {"move 1 2\n", 1},
      {"wait 1\n\nup now\n", 3}, {"shot ../escape.png\n", 1},
      {"shot name.jpg\n", 1},    {"shot sub/dir.png\n", 1},
      {"ads sometimes\n", 1},    {"tap 1 2x\n", 1},
      {"wait nan\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ScriptCommand> cmds;
    ScriptError err;
    EXPECT_FALSE(parseScript(c.text, cmds, err));
    EXPECT_EQ(err.line, c.line);
    EXPECT_NE(err.message.find("line " + std::to_string(c.line)), std::string::npos);
  }
}
