// One game pace at any screen rate: a player hands the session the time of each displayed frame,
// and the game runs in whole 1/60 s steps whatever that time is. The same input at 30, 60, 120
// and 144 Hz gives the same trace, to the frame; a stall does not fast-forward; every displayed
// frame is drawn once.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "platform/common/InputScript.h"
#include "platform/common/ScriptDriver.h"
#include "platform/common/SessionScript.h"
#include "support/GameHarness.h"

namespace session_test {
namespace {

using zw::GameSession;
using zw::test::GameHarness;
using zw::test::GameOptions;

std::vector<zw::ScriptCommand> readScript(const std::string& name) {
  std::ifstream in(std::string(ZW_TEST_DATA_DIR) + "/scripts/" + name);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<zw::ScriptCommand> commands;
  zw::ScriptError error;
  EXPECT_TRUE(zw::parseScript(text.str(), commands, error)) << error.message;
  return commands;
}

/// The script played as a window or a page plays it: displayed frames `interval` seconds apart,
/// the script stepped with the game; then a second more, for what the last input set going. The
/// trace up to that second's end, as JSON lines.
std::vector<std::string> playAt(double interval, const std::vector<zw::ScriptCommand>& script) {
  GameHarness g;
  zw::SessionScriptTarget target(*g.session);
  zw::ScriptDriver driver(script, target);
  g.session->setStepHooks(
      [&driver] {
        if (!driver.done()) driver.beforeFrame();
      },
      [&driver] {
        if (!driver.done()) driver.afterFrame(GameSession::kStep);
      });
  for (long frame = 0; frame < 1000000 && !driver.done(); ++frame) g.session->advance(interval);
  EXPECT_TRUE(driver.done());
  const uint64_t end = g.session->frameCount() + 60;
  while (g.session->frameCount() < end) g.session->advance(interval);
  // A rate that ran two steps in its last frame may have run one past the end.
  std::vector<std::string> lines;
  for (const zw::TraceEvent& e : g.session->trace().events())
    if (e.time() <= static_cast<double>(end) * GameSession::kStep + 1e-9)
      lines.push_back(e.toJson());
  return lines;
}

TEST(Pace, TheSpaPlayedAt30_60_120And144HzLeavesTheSameTrace) {
  const std::vector<zw::ScriptCommand> spa = readScript("spa.txt");
  const std::vector<std::string> at60 = playAt(1.0 / 60, spa);
  // The visit got somewhere: the spa, its rinses and its praise.
  const auto has = [&at60](const std::string& part) {
    for (const std::string& l : at60)
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(has("\"screen\":\"Spa_View\""));
  ASSERT_TRUE(has("Appriciation"));

  for (double hz : {30.0, 120.0, 144.0}) {
    const std::vector<std::string> at = playAt(1.0 / hz, spa);
    ASSERT_EQ(at.size(), at60.size()) << hz << " Hz";
    for (size_t i = 0; i < at.size(); ++i) ASSERT_EQ(at[i], at60[i]) << hz << " Hz, line " << i;
  }
}

// A view that counts the frames shown.
class CountingView : public zw::GLView {
 public:
  explicit CountingView(int& shown) : GLView("counting"), shown_(shown) {}
  void swapBuffers() override { ++shown_; }

 private:
  int& shown_;
};

struct Counted {
  Counted() {
    zw::SessionConfig c;
    c.assetsDir = ZW_ASSET_DIR;
    c.writableDir = dir.path;
    c.adsOnline = false;
    session = std::make_unique<GameSession>(c, nullptr, std::make_unique<CountingView>(shown));
    session->director().setRenderer(&renderer);
    session->start();
  }
  ~Counted() { session->director().setRenderer(nullptr); }
  zw::test::TempDir dir;
  zw::NullRenderer renderer;
  int shown = 0;
  std::unique_ptr<GameSession> session;
};

TEST(Pace, EveryDisplayedFrameIsDrawnOnceAndStepsFollowTheClock) {
  struct Case {
    double hz;
    int frames;  // one second of them
  };
  for (Case c : {Case{30, 30}, Case{60, 60}, Case{120, 120}, Case{144, 144}}) {
    Counted k;
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) steps += k.session->advance(1.0 / c.hz);
    EXPECT_EQ(k.shown, c.frames) << c.hz << " Hz";
    EXPECT_EQ(steps, 60) << c.hz << " Hz";
    EXPECT_EQ(k.session->frameCount(), 60u) << c.hz << " Hz";
  }
}

TEST(Pace, AStallOrAStrangeClockNeitherLeapsNorFreezes) {
  Counted k;
  // Frame times that wobble around 1/60 s (a vsync clock read late, then early) step once each.
  for (int i = 0; i < 600; ++i)
    ASSERT_EQ(k.session->advance(1.0 / 60 + (i % 2 ? 0.0007 : -0.0007)), 1) << "frame " << i;
  // Five seconds without a frame (a tab that was starved): a few steps, not three hundred.
  EXPECT_EQ(k.session->advance(5.0), GameSession::kMaxSteps);
  EXPECT_EQ(k.session->advance(1.0 / 60), 1) << "the stall's rest was dropped";
  // A host that cannot tell the time: one step; none passed: the same state drawn again.
  const int shown = k.shown;
  EXPECT_EQ(k.session->advance(std::nan("")), 1);
  EXPECT_EQ(k.session->advance(-1), 1);
  EXPECT_EQ(k.session->advance(0), 0);
  EXPECT_EQ(k.shown, shown + 3);
}

TEST(Pace, AwayTheGameNeitherStepsNorDrawsAndComingBackDoesNotCatchUp) {
  Counted k;
  k.session->frames(10);
  int hooked = 0;
  k.session->setStepHooks([&hooked] { ++hooked; }, {});
  k.session->background();
  const int shown = k.shown;
  for (int i = 0; i < 60; ++i) k.session->advance(1.0 / 60);
  EXPECT_EQ(k.session->frameCount(), 10u);
  EXPECT_EQ(k.shown, shown);
  EXPECT_EQ(hooked, 60) << "a script's waits are the player's time, away too";
  k.session->foreground();
  EXPECT_EQ(k.session->advance(1.0 / 60), 1);
  EXPECT_EQ(k.session->frameCount(), 11u);
}

}  // namespace
}  // namespace session_test
