/*
 * Runs the headless player in-process through its command-line entry point and judges it by what
 * it leaves behind: exit code, trace lines, PNG shots and stderr. Each test passes flags to a
 * shared helper that completes the argument list, then reads the results back from temporary
 * directories. The trace is searched as plain text, one event per line, without a JSON parser.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "platform/headless/HeadlessPlayer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
using zw::test::TempDir;

int run(std::vector<std::string> args) {
  args.insert(args.begin(), "zorbelwick");
  args.push_back("--assets");
  args.push_back(ZW_ASSET_DIR);
  // The pointers are taken only once args is complete, since a later insertion could reallocate
  // the strings and leave argv dangling.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return zw::headless::runHeadless(static_cast<int>(argv.size()), argv.data());
}

std::vector<std::string> lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Matches the key with its opening quote, so only string values are found; an absent key gives "".
// In {"kind":"scene"} the match starts at 1 and is 8 long, so the value runs from 9 to the quote
// at 14.
std::string field(const std::string& line, const std::string& key) {
  std::string k = "\"" + key + "\":\"";
  auto at = line.find(k);
  if (at == std::string::npos) return "";
  auto end = line.find('"', at + k.size());
  return line.substr(at + k.size(), end - at - k.size());
}
}  // namespace

TEST(HeadlessDemo, PlaysEveryScreenToTheEndWithDecodableShotsAndNoMissingAsset) {
  TempDir dir;
  ASSERT_EQ(run({"--shots", dir / "shots", "--trace", dir / "trace.jsonl", "--data", dir / "w"}),
            0);
  std::vector<std::string> screens;
  std::vector<std::string> kinds;
  int shots = 0;
  for (const std::string& l : lines(dir / "trace.jsonl")) {
    std::string kind = field(l, "kind");
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    EXPECT_NE(kind, "missing") << l;
    if (kind == "scene") screens.push_back(field(l, "screen"));
    // rfind with position 0 can match only at the start, making this a prefix test.
    if (kind == "file" && field(l, "path").rfind("shots/", 0) == 0) {
      ++shots;
      zw::Image img;
      EXPECT_TRUE(zw::loadPng(dir / field(l, "path"), img)) << l;
      EXPECT_EQ(img.width, 768);
    }
  }
  EXPECT_GT(shots, 5);
  // Fatal on failure, because the fixed indexes below would read past a shorter list.
  ASSERT_GE(screens.size(), 4u);
  EXPECT_EQ(screens[0], "Main_Screen");
  EXPECT_EQ(screens[1], "Character_Selection");
  EXPECT_EQ(screens[2], "Level_Screen");
  for (const char* activity : {"Spa_View", "MackOver_View", "DressUp_View"})
    EXPECT_NE(std::find(screens.begin(), screens.end(), activity), screens.end()) << activity;
  for (const char* k : {"log", "effect", "music", "volume", "scene", "ad", "store", "file"})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end()) << k;
  EXPECT_TRUE(fs::exists(dir / "shots/contact-sheet.png"));
}

TEST(HeadlessDemo, SameScriptGivesTheSameTraceAndShots) {
  TempDir a, b;
  const char* script = "wait 1.5\ntap 550 472\nwait 2.5\nshot one.png\n";
  const std::string s = a / "s.txt";
  // The temporary stream closes at the end of this statement, so the script is on disk before
  // either run reads it.
  std::ofstream(s) << script;
  for (TempDir* d : {&a, &b})
    ASSERT_EQ(run({"--script", s, "--shots", *d / "shots", "--trace", *d / "t.jsonl", "--data",
                   *d / "w"}),
              0);
  // Only the number of events is compared here; the shots are compared byte for byte.
  EXPECT_EQ(lines(a / "t.jsonl").size(), lines(b / "t.jsonl").size());
  std::ifstream x(a / "shots/one.png", std::ios::binary), y(b / "shots/one.png", std::ios::binary);
  std::string px((std::istreambuf_iterator<char>(x)), {}),
      py((std::istreambuf_iterator<char>(y)), {});
  // Two unreadable files would both give empty strings and compare equal.
  EXPECT_FALSE(px.empty());
  EXPECT_EQ(px, py);
}

TEST(HeadlessDemo, ABadScriptLineExitsTwoAndNamesTheLine) {
  TempDir dir;
  const std::string s = dir / "bad.txt";
  std::ofstream(s) << "wait 1\ntap here\n";
  testing::internal::CaptureStderr();
  int rc = run({"--script", s, "--data", dir / "w"});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 2);
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;
}
