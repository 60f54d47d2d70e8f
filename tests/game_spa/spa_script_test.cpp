// The headless script for the spa: from the launch through the menus into the spa, and every
// step of the treatment to its end.
#include <fstream>
#include <sstream>

#include "engine/services/FakeAdNetwork.h"

#include "SpaFixture.h"
#include "platform/headless/InputScript.h"

namespace spa_test {
namespace {

using zw::headless::ScriptCommand;

class SpaScriptTest : public SpaTest {
 protected:
  /// Plays the script from the launch as the headless player does: one move a frame, shots
  /// skipped.
  void play(const std::string& path) {
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> commands;
    zw::headless::ScriptError err;
    ASSERT_TRUE(zw::headless::parseScript(text.str(), commands, err)) << err.message;

    Vec2 at;
    bool held = false;
    using K = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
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

TEST_F(SpaScriptTest, TheSpaScriptOpensTheSpaFromTheMenusAndFinishesEveryStep) {
  play(std::string(ZW_TEST_DATA_DIR) + "/scripts/spa.txt");
  EXPECT_EQ(trace().count("scene", "screen", "Level_Screen"), 1u);
  EXPECT_EQ(trace().count("scene", "screen", "Spa_View"), 1u);
  spa = harness->screenAs<Spa_View>();
  ASSERT_NE(spa, nullptr);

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
