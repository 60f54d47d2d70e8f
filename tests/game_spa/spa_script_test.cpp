// The headless demo script for the spa plays every step of the treatment to its end.
#include <fstream>
#include <sstream>

#include "SpaFixture.h"
#include "platform/headless/InputScript.h"

namespace spa_test {
namespace {

using zw::headless::ScriptCommand;

class SpaScriptTest : public SpaTest {
 protected:
  /// Plays the commands after the script's "# Spa" line as the headless player does: one move
  /// a frame, shots skipped.
  void playSpaPart(const std::string& path) {
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> commands;
    zw::headless::ScriptError err;
    ASSERT_TRUE(zw::headless::parseScript(text.str(), commands, err)) << err.message;

    int spaLine = 0, n = 0;
    std::istringstream lines(text.str());
    for (std::string l; std::getline(lines, l);) {
      ++n;
      if (l == "# Spa") spaLine = n;
    }
    ASSERT_GT(spaLine, 0) << "the script marks where the spa starts";

    Vec2 at;
    bool held = false;
    using K = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
      if (c.line < spaLine) continue;
      switch (c.kind) {
        case K::Wait:
          seconds(c.seconds);
          break;
        case K::Tap:
          tap(c.point);
          held = false;
          break;
        case K::Down:
          down(c.point);
          held = true;
          at = c.point;
          break;
        case K::Move: {
          long steps = std::max(1L, std::lround(c.seconds * 60));
          Vec2 from = at;
          for (long i = 1; i <= steps; ++i) {
            at = from + (c.point - from) * (static_cast<float>(i) / steps);
            if (held) move(at);
            frames(1);
          }
          break;
        }
        case K::Up:
          if (held) up(at);
          held = false;
          break;
        default:
          break;
      }
    }
  }
};

TEST_F(SpaScriptTest, TheSpaScriptFinishesEveryStep) {
  enter();
  playSpaPart(std::string(ZW_TEST_DATA_DIR) + "/scripts/spa.txt");

  // Both creams rinsed off, with every dirt picture gone and both dryings done.
  for (zw::Sprite* s : {spa->maskSprite, spa->faceDirtMask, spa->faceDotDirt, spa->eyeDirtLeft,
                        spa->eyeDirtRight, spa->noseDirtSprite})
    EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(effects("Shower.mp3"), 2u);
  EXPECT_EQ(spa->towelIconA->opacity(), 150);
  EXPECT_EQ(spa->towelIconB->opacity(), 150);
  // Cucumbers, pimples, hairs and circles.
  EXPECT_FALSE(spa->darkCircleLeft->isVisible());
  EXPECT_FALSE(spa->darkCircleRight->isVisible());
  EXPECT_EQ(spa->removedPimpleCount, 6);
  EXPECT_EQ(spa->pluckedHairCount, 12);
  EXPECT_EQ(spa->darkCircleLeft->opacity(), 5);
  EXPECT_EQ(spa->darkCircleRight->opacity(), 5);
  // Soap, rinse, drying, mask, rinse, drying, cucumbers, steam, pimples, eyebrows.
  EXPECT_EQ(logs("Appriciation...."), 10u);
  EXPECT_EQ(spa->currentPage, 5);
  EXPECT_FALSE(spa->toolActive);
  EXPECT_TRUE(audio->loopingEffects().empty());
}

}  // namespace
}  // namespace spa_test
