/*
 * Runs the player's preparation step against real files in a temporary folder and checks what it
 * decides before a game starts: whether the asset pack, trace path and script are usable, and
 * which writable folder the run gets. Each test changes the shared options, calls prepare() and
 * reads either the filled run or the error text. A prepared run owns its temporary folder or its
 * lock on the data folder, so how long that object lives is part of what is tested.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/common/PlayerSetup.h"

namespace zw {
namespace {
namespace fs = std::filesystem;

class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp = TempFolder::make("zw-setup-test");
    ASSERT_TRUE(tmp);
    pack = tmp->path() + "/pack";
    fs::create_directories(pack);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before preparation looks for it. Its content is no real picture; being there under this name
    // is enough.
    std::ofstream(pack + "/MS_TaiTal.png") << "a picture";
    o.mode = PlayerMode::Headless;
    o.assetsDir = pack;
  }
  std::string dir(const std::string& name) const { return tmp->path() + "/" + name; }
  // Uses the fixture's options and error, so a test sets `o` first and reads `error` after a false
  // result.
  bool prepare(PreparedRun& run, const RunDefaults& d = {}) { return prepareRun(o, d, run, error); }

  std::unique_ptr<TempFolder> tmp;
  std::string pack;
  PlayerOptions o;
  std::string error;
};

TEST_F(Setup, AnAssetPackIsAFolderWithTheTitlePicture) {
  fs::create_directories(dir("empty"));
  std::ofstream(dir("a-file")) << "x";
  struct Case {
    std::string assets;
    const char* says;
  };
  // A plain file in place of a folder gets the same words as a missing one; only a real folder is
  // searched for the picture.
  const Case cases[] = {
      {dir("missing"), "no asset folder at "},
      {dir("a-file"), "no asset folder at "},
      {dir("empty"), "is not an asset pack: it has no MS_TaiTal.png"},
  };
  for (const Case& c : cases) {
    o.assetsDir = c.assets;
    PreparedRun run;
    EXPECT_FALSE(prepare(run)) << c.assets;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find(c.assets), std::string::npos) << error;
    EXPECT_NE(error.find("--assets DIR"), std::string::npos) << "says what to do: " << error;
  }
  o.assetsDir = pack;
  PreparedRun run;
  EXPECT_TRUE(prepare(run)) << error;
  EXPECT_EQ(run.assetsDir, pack);
}

TEST_F(Setup, ATraceIntoAMissingFolderIsRefused) {
  // Only the folder has to exist beforehand. The second half names a trace file that is not there
  // yet, and that is accepted.
  o.traceFile = dir("no-such-folder/trace.jsonl");
  PreparedRun run;
  EXPECT_FALSE(prepare(run));
  EXPECT_NE(error.find("no folder " + dir("no-such-folder")), std::string::npos) << error;

  o.traceFile = dir("trace.jsonl");
  EXPECT_TRUE(prepare(run)) << error;
}

TEST_F(Setup, AScriptIsReadAndItsShotsFolderMadeBeforeAnythingStarts) {
  std::ofstream(dir("bad.txt")) << "wait 1\ntap here\n";
  o.scriptFile = dir("bad.txt");
  PreparedRun run;
  EXPECT_FALSE(prepare(run));
  // The message joins the script's file name with the parser's line number; "tap here" is the
  // second line.
  EXPECT_NE(error.find("bad.txt: line 2"), std::string::npos) << error;

  o.scriptFile = dir("missing.txt");
  EXPECT_FALSE(prepare(run));
  EXPECT_NE(error.find("cannot read the script"), std::string::npos) << error;

  std::ofstream(dir("good.txt")) << "wait 1\nshot a.png\n";
  o.scriptFile = dir("good.txt");
  // Neither "out" nor "out/shots" exists yet, so both levels have to be created.
  o.shotsDir = dir("out/shots");
  ASSERT_TRUE(prepare(run)) << error;
  EXPECT_TRUE(run.scripted);
  EXPECT_EQ(run.script.size(), 2u);
  EXPECT_TRUE(fs::is_directory(o.shotsDir));

  // A built-in script stands in when no file is named.
  o.scriptFile.clear();
  PreparedRun builtIn;
  ASSERT_TRUE(prepare(builtIn, {"", "demo", "back\n"})) << error;
  EXPECT_TRUE(builtIn.scripted);
  ASSERT_EQ(builtIn.script.size(), 1u);
  EXPECT_FALSE(prepare(builtIn, {"", "demo", "jump\n"}));
  EXPECT_NE(error.find("demo: line 1"), std::string::npos) << error;
}

TEST_F(Setup, WithoutADataFolderARunPlaysInATemporaryOneThatGoesWithIt) {
  std::string path;
  {
    PreparedRun run;
    ASSERT_TRUE(prepare(run)) << error;
    ASSERT_TRUE(run.temp);
    // Copied out because the run, and the folder with it, is gone when the inner block ends.
    path = run.writableDir;
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_NE(path.find(fs::temp_directory_path().string()), std::string::npos) << path;
    // Leaves a file behind, so removing the folder has to work when it is not empty.
    std::ofstream(path + "/UserDefault.xml") << "x";
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(Setup, ASecondPlayerOnADataFolderSaysItIsInUseAndPlaysElsewhere) {
  o.writableDir = dir("data");
  PreparedRun first;
  // `first` has to stay alive while `second` is prepared, since it holds the lock on the folder.
  ASSERT_TRUE(prepare(first)) << error;
  EXPECT_EQ(first.writableDir, dir("data"));
  EXPECT_TRUE(first.lock);
  EXPECT_TRUE(first.notes.empty());

  PreparedRun second;
  ASSERT_TRUE(prepare(second)) << error;
  ASSERT_TRUE(second.temp);
  EXPECT_EQ(second.writableDir, second.temp->path());
  EXPECT_NE(second.writableDir, dir("data"));
  ASSERT_EQ(second.notes.size(), 1u);
  // Both runs live in this one process, so the holder named in the note is the test itself. The
  // lock must therefore refuse a second taker even within the same process.
  EXPECT_NE(second.notes[0].find(dir("data") + " is in use by another player (process " +
                                 std::to_string(::getpid()) + ")"),
            std::string::npos)
      << second.notes[0];

  // Once the first is gone the folder is free again.
  first = PreparedRun();
  // Assigning an empty run destroyed what `first` held, including its lock, so the same folder can
  // be taken again.
  PreparedRun third;
  ASSERT_TRUE(prepare(third)) << error;
  EXPECT_EQ(third.writableDir, dir("data"));
  EXPECT_TRUE(third.lock);
}

TEST_F(Setup, AReadOnlyDataFolderIsUsedAsItIs) {
  // Nothing can be written twice where nothing can be written; the game reports what fails.
  o.writableDir = dir("read-only");
  fs::create_directories(o.writableDir);
  ::chmod(o.writableDir.c_str(), 0555);
  PreparedRun run;
  // The result is kept and checked only after write permission is restored. A failed ASSERT leaves
  // the test at once, and the folder would stay read-only when the fixture cleans up.
  bool ok = prepare(run);
  ::chmod(o.writableDir.c_str(), 0755);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(run.writableDir, o.writableDir);
  EXPECT_FALSE(run.temp);
  // Root may write whatever the permission bits say, so the missing lock is only expected of other
  // users.
  if (::geteuid() != 0) {
    EXPECT_FALSE(run.lock) << "a lock file was made in a read-only folder";
  }
}

}  // namespace
}  // namespace zw
