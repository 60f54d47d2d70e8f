// The headless script for the spa: from the launch through the menus into the spa, and every
// step of the treatment to its end.
#include "SpaFixture.h"
#include "platform/common/InputScript.h"
#include "platform/common/ScriptDriver.h"
#include "platform/common/SessionScript.h"

namespace spa_test {
namespace {

class SpaScriptTest : public SpaTest {
 protected:
  /// Plays the script from the launch as the players do (shots skipped).
  void play(const std::string& path) {
    std::vector<zw::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(zw::readScriptFile(path, commands, error)) << error;
    zw::SessionScriptTarget target(*harness->session);
    zw::ScriptDriver driver(std::move(commands), target);
    zw::playScript(driver, 1.0 / 60, [this] {
      frames(1);
      return true;
    });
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
