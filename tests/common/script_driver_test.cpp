/*
 * Parses short scripts and drives them at a fixed frame time against a target that writes down
 * every request along with the frame it arrived in. The tests then compare that list with what the
 * script should have caused, so order, timing and finger position are all checked from one record.
 * The frame counter lives in the target and is advanced by the callback handed to the player loop.
 * Most tests go through one helper that does the whole round; the last one runs the loop by hand
 * because it loads a second script into the same driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/ScriptDriver.h"

namespace zw {
namespace {

struct Recorded {
  int frame;
  std::string what;
  Vec2 at;
};

class RecordingTarget : public ScriptTarget {
 public:
  // Advanced from outside, by the callback given to playScript; the methods below only read it. It
  // holds how many frames were finished when a request came in, so 0 means before the first frame.
  int frame = 0;
  std::vector<Recorded> seen;

  void touchDown(Vec2 p) override { seen.push_back({frame, "down", p}); }
  void touchMove(Vec2 p) override { seen.push_back({frame, "move", p}); }
  void touchUp(Vec2 p) override { seen.push_back({frame, "up", p}); }
  void backKey() override { seen.push_back({frame, "back", {}}); }
  void setAdsOnline(bool on) override { seen.push_back({frame, on ? "online" : "offline", {}}); }
  void setInBackground(bool away) override {
    seen.push_back({frame, away ? "background" : "foreground", {}});
  }
  void shot(const std::string& n) override { seen.push_back({frame, "shot " + n, {}}); }
};

// Plays a script at a fixed frame time; each request is noted with the frame it came before.
std::vector<Recorded> play(const std::string& text, double dt) {
  std::vector<ScriptCommand> cmds;
  ScriptError err;
  EXPECT_TRUE(parseScript(text, cmds, err)) << err.message;
  RecordingTarget t;
  ScriptDriver d(std::move(cmds), t);
  // The callback returns false from frame 5000 on, a bound for a script that would not end by
  // itself. The longest one here needs 198 frames.
  playScript(d, dt, [&] { return ++t.frame < 5000; });
  // A closing entry with the final frame count, so a test can also see whether frames ran after
  // the last command.
  t.seen.push_back({t.frame, "end", {}});
  return t.seen;
}

std::vector<std::string> whats(const std::vector<Recorded>& r) {
  std::vector<std::string> out;
  for (const Recorded& e : r) out.push_back(e.what);
  return out;
}

TEST(ScriptDriver, WaitsCountGameTimeAndATapRestsOneFrame) {
  auto r = play("wait 0.5\ntap 550 472\nwait 1\nback\n", 1.0 / 60);
  ASSERT_EQ(whats(r), (std::vector<std::string>{"down", "up", "back", "end"}));
  // 0.5 s is 30 frames of 1/60 s. The finger rests for one frame, so it lifts at 31, and the
  // second wait of 60 frames counts from there: 31 + 60 = 91.
  EXPECT_EQ(r[0].frame, 30);
  EXPECT_EQ(r[0].at, Vec2(550, 472));
  EXPECT_EQ(r[1].frame, 31);
  EXPECT_EQ(r[1].at, Vec2(550, 472));
  EXPECT_EQ(r[2].frame, 91);
  EXPECT_EQ(r[3].frame, 91) << "the script ends with its last command, not a frame later";

  // Slow frames: the same game time takes fewer of them.
  EXPECT_EQ(play("wait 0.5\ntap 1 1\n", 0.1)[0].frame, 5);
}

TEST(ScriptDriver, AWaitLastsUntilItsTimeHasPassedAndNoFrameMore) {
  struct Case {
    const char* seconds;
    int frames;
  };
  // At 60 fps; sums of 1/60 add no frame where the time is a whole number of frames.
  const Case cases[] = {{"0", 0}, {"0.005", 1}, {"0.02", 2}, {"0.05", 3}, {"0.1", 6}, {"3.3", 198}};
  // A frame is about 16.7 ms, and a wait rounds up to whole frames: 0.005 s still costs one, and
  // 0.02 s, or 1.2 frames, costs two.
  for (const Case& c : cases) {
    auto r = play(std::string("wait ") + c.seconds + "\nback\n", 1.0 / 60);
    EXPECT_EQ(r[0].frame, c.frames) << c.seconds;
  }
}

TEST(ScriptDriver, MoveStepsEveryFrameAndEndsOnTheTarget) {
  for (double dt : {1.0 / 60, 1.0 / 24}) {
    SCOPED_TRACE(dt);
    auto r = play("down 100 100\nmove 400 700 0.5\nup\n", dt);
    ASSERT_EQ(r.front().what, "down");
    std::vector<Recorded> moves;
    for (const auto& e : r)
      if (e.what == "move") moves.push_back(e);
    // Half a second holds 30 frames at 60 fps and 12 at 24 fps, with one step in each.
    ASSERT_EQ(moves.size(), dt < 0.02 ? 30u : 12u);
    for (size_t i = 1; i < moves.size(); ++i) {
      EXPECT_EQ(moves[i].frame, moves[i - 1].frame + 1);
      EXPECT_GT(moves[i].at.y, moves[i - 1].at.y);
    }
    EXPECT_EQ(moves.back().at, Vec2(400, 700));
    // The last entry is the "end" that play() adds, so the lift is the one before it.
    const Recorded& up = r[r.size() - 2];
    EXPECT_EQ(up.what, "up");
    EXPECT_EQ(up.frame, moves.back().frame + 1);
    EXPECT_EQ(up.at, Vec2(400, 700));
  }
  // A move of no time is one step, straight onto the target.
  auto r = play("down 0 0\nmove 10 20 0\nup\n", 1.0 / 60);
  ASSERT_EQ(whats(r), (std::vector<std::string>{"down", "move", "up", "end"}));
  EXPECT_EQ(r[1].at, Vec2(10, 20));
}

TEST(ScriptDriver, OneFingerLiftedBeforeItTouchesAgain) {
  // A tap or a down while the finger is down lifts it where it is first; a move without a
  // finger down touches nothing, yet the finger travels, so the next move starts there.
  auto r = play("down 10 10\ntap 50 50\nmove 90 90 0\ndown 20 20\ndown 30 30\nup\nup\n", 1.0 / 60);
  // The tap first lifts the finger held at (10, 10), then makes its own pair at (50, 50). The move
  // leaves no entry, the second down lifts at (20, 20) before touching (30, 30), and the last up
  // finds no finger down and adds nothing.
  ASSERT_EQ(whats(r), (std::vector<std::string>{"down", "up", "down", "up", "down", "up", "down",
                                                "up", "end"}));
  EXPECT_EQ(r[1].at, Vec2(10, 10));
  EXPECT_EQ(r[2].at, Vec2(50, 50));
  EXPECT_EQ(r[4].at, Vec2(20, 20));
  EXPECT_EQ(r[5].at, Vec2(20, 20));
  EXPECT_EQ(r[7].at, Vec2(30, 30));

  auto slide = play("tap 100 100\ndown 100 100\nmove 200 100 0.05\nup\n", 1.0 / 60);
  ASSERT_EQ(whats(slide),
            (std::vector<std::string>{"down", "up", "down", "move", "move", "move", "up", "end"}));
  // 0.05 s is three frames, so the 100 units are covered in thirds and the first step lands at x =
  // 133.3.
  EXPECT_FLOAT_EQ(slide[3].at.x, 100 + 100.0f / 3);
}

TEST(ScriptDriver, InstantCommandsRunInOrderBeforeTheFrame) {
  auto r =
      play("ads offline\nshot a.png\nbackground\nwait 0.1\nforeground\nads online\n", 1.0 / 60);
  ASSERT_EQ(whats(r), (std::vector<std::string>{"offline", "shot a.png", "background", "foreground",
                                                "online", "end"}));
  // Everything before the wait happens at frame 0; 0.1 s is six frames, and both commands after it
  // share frame 6.
  EXPECT_EQ(r[2].frame, 0);
  EXPECT_EQ(r[3].frame, 6);
  EXPECT_EQ(r[4].frame, 6);
}

TEST(ScriptDriver, ALoadedScriptGoesOnWithTheFingerWhereItWas) {
  std::vector<ScriptCommand> a, b;
  ScriptError err;
  ASSERT_TRUE(parseScript("down 0 0\nmove 60 0 0.05\n", a, err));
  ASSERT_TRUE(parseScript("move 120 0 0.05\nup\n", b, err));
  RecordingTarget t;
  ScriptDriver d(std::move(a), t);
  playScript(d, 1.0 / 60, [&] { return ++t.frame < 100; });
  d.load(std::move(b));
  playScript(d, 1.0 / 60, [&] { return ++t.frame < 100; });
  // One down, three moves to x = 20, 40 and 60, three more to 80, 100 and 120, then the up. The
  // first step of the second script reaches 80 only if the driver kept the finger at 60 across
  // load().
  ASSERT_EQ(t.seen.size(), 8u);
  EXPECT_EQ(t.seen[4].what, "move");
  EXPECT_EQ(t.seen[4].at, Vec2(80, 0));
  EXPECT_EQ(t.seen[7].what, "up");
  EXPECT_EQ(t.seen[7].at, Vec2(120, 0));
  // The driver's clock is not reset by load() either: two moves of 0.05 s add up to 0.1.
  EXPECT_NEAR(d.seconds(), 0.1, 1e-9);
}

}  // namespace
}  // namespace zw
