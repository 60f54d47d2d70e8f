/*
 * Checks that ScriptDriver issues a script's commands at the right frames, and that window pixels
 * map to design points and back. The play helper runs a parsed script in a loop of beforeFrame and
 * afterFrame with a fixed frame time, while hooks record each request with the current frame
 * number. The tests then compare that list with frame counts worked out from the waits. No window
 * is opened.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/ScriptDriver.h"
#include "platform/desktop/WindowMapping.h"

namespace zw::desktop {
namespace {

struct Recorded {
  int frame;
  std::string what;
  Vec2 at;
};

// Runs a script at a fixed frame time and notes which frame each request came before.
std::vector<Recorded> play(const std::string& text, double dt, int maxFrames = 2000) {
  std::vector<headless::ScriptCommand> cmds;
  headless::ScriptError err;
  EXPECT_TRUE(headless::parseScript(text, cmds, err)) << err.message;
  std::vector<Recorded> out;
  // The hooks capture this counter by reference, so each record gets the frame about to run when
  // the hook fires.
  int frame = 0;
  ScriptDriver::Hooks h;
  h.mouse = [&](int type, Vec2 p) {
    out.push_back({frame,
                   type == SDL_MOUSEBUTTONDOWN ? "down"
                   : type == SDL_MOUSEBUTTONUP ? "up"
                                               : "move",
                   p});
  };
  h.backKey = [&] { out.push_back({frame, "back", {}}); };
  h.window = [&](bool min) { out.push_back({frame, min ? "background" : "foreground", {}}); };
  h.shot = [&](const std::string& n) { out.push_back({frame, "shot " + n, {}}); };
  h.ads = [&](bool on) { out.push_back({frame, on ? "online" : "offline", {}}); };
  ScriptDriver d(std::move(cmds), std::move(h));
  // The limit stops a script that would not finish.
  for (; frame < maxFrames && !d.done(); ++frame) {
    d.beforeFrame();
    // Commands may finish the script before the frame; leaving here keeps that frame out of the
    // count.
    if (d.done()) break;
    d.afterFrame(dt);
  }
  // Closing entry, which the size checks below include.
  out.push_back({frame, "end", {}});
  return out;
}

TEST(ScriptDriver, WaitsCountGameTimeAndATapRestsOneFrame) {
  // At 60 frames a second, 0.5 s is 30 frames, so the press comes before frame 30 and the release
  // before 31. One more second is 60 frames, which puts back at 91.
  auto r = play("wait 0.5\ntap 550 472\nwait 1\nback\n", 1.0 / 60);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].what, "down");
  EXPECT_EQ(r[0].frame, 30);
  EXPECT_EQ(r[0].at.x, 550);
  EXPECT_EQ(r[1].what, "up");
  EXPECT_EQ(r[1].frame, 31);
  EXPECT_EQ(r[2].what, "back");
  EXPECT_EQ(r[2].frame, 91);

  // Slow frames: the same game time takes fewer of them.
  auto slow = play("wait 0.5\ntap 1 1\n", 0.1);
  EXPECT_EQ(slow[0].frame, 5);
}

TEST(ScriptDriver, MoveStepsEveryFrameAndEndsOnTheTarget) {
  auto r = play("down 100 100\nmove 400 700 0.5\nup\n", 1.0 / 60);
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r.front().what, "down");
  std::vector<Recorded> moves;
  for (const auto& e : r)
    if (e.what == "move") moves.push_back(e);
  // Half a second at 60 frames a second gives 30 steps.
  ASSERT_EQ(moves.size(), 30u);
  for (size_t i = 1; i < moves.size(); ++i) {
    EXPECT_EQ(moves[i].frame, moves[i - 1].frame + 1);
    EXPECT_GT(moves[i].at.y, moves[i - 1].at.y);
  }
  EXPECT_FLOAT_EQ(moves.back().at.x, 400);
  EXPECT_FLOAT_EQ(moves.back().at.y, 700);
  // The last entry is "end", so the release is the one before it.
  const Recorded& up = r[r.size() - 2];
  EXPECT_EQ(up.what, "up");
  EXPECT_EQ(up.frame, moves.back().frame + 1);
  // The script's up has no coordinates, so it must reuse the point where the move ended.
  EXPECT_FLOAT_EQ(up.at.y, 700);
}

TEST(ScriptDriver, InstantCommandsRunInOrderBeforeTheFrame) {
  auto r =
      play("ads offline\nshot a.png\nbackground\nwait 0.1\nforeground\nads online\n", 1.0 / 60);
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0].what, "offline");
  EXPECT_EQ(r[1].what, "shot a.png");
  EXPECT_EQ(r[2].what, "background");
  EXPECT_EQ(r[0].frame, 0);
  EXPECT_EQ(r[2].frame, 0);
  EXPECT_EQ(r[3].what, "foreground");
  EXPECT_EQ(r[3].frame, 6);
  EXPECT_EQ(r[4].what, "online");
}

TEST(WindowMapping, WindowPixelsToDesignPointsAndBack) {
  const Size design{768, 1024};
  struct Case {
    Size window;
    Vec2 px, expected;
  };
  // Design y grows upwards while window y grows downwards. For the square window, y 192 scales by
  // 1024/768 to 256, and 1024 - 256 gives 768.
  const Case cases[] = {
      {{576, 768}, {0, 0}, {0, 1024}},       // top-left corner
      {{576, 768}, {576, 768}, {768, 0}},    // bottom-right corner
      {{576, 768}, {288, 384}, {384, 512}},  // centre
      {{768, 768}, {384, 192}, {384, 768}},  // a square window stretches y only
      {{576, 768}, {-50, 900}, {0, 0}},      // a drag outside stays on the edge
  };
  for (const Case& c : cases) {
    Vec2 d = windowToDesign(c.px, c.window, design);
    EXPECT_FLOAT_EQ(d.x, c.expected.x);
    EXPECT_FLOAT_EQ(d.y, c.expected.y);
    // The round trip starts from the design point, not from the pixel, because a clamped pixel
    // such as (-50, 900) cannot be recovered.
    Vec2 back = designToWindow(d, c.window, design);
    Vec2 there = windowToDesign(back, c.window, design);
    EXPECT_FLOAT_EQ(there.x, d.x);
    EXPECT_FLOAT_EQ(there.y, d.y);
  }
}

}  // namespace
}  // namespace zw::desktop
