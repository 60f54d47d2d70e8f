// The whole menu flow forwards and back again, by back keys and home sprites, ending with the
// exit question handed to the host (or dropped when the host has no such method).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game_menus/MenuTestSupport.h"

namespace menus_test {
namespace {

std::vector<std::string> screensSince(const zw::Trace& t, double from) {
  std::vector<std::string> out;
  for (const zw::TraceEvent* e : t.find("scene"))
    if (e->time() >= from) out.push_back(e->getStr("screen"));
  return out;
}

TEST(MenuFlow, BackKeysAndHomeSpritesWalkBackToTheTitleAndTheExitPrompt) {
  MenuGame g;
  ASSERT_TRUE(g.toLevels());
  g.game.seconds(1.0);  // the back key is live 2 s after a build
  g.game.back();
  ASSERT_TRUE(g.arrive("Character_Selection"));
  g.game.seconds(1.0);
  g.game.back();
  ASSERT_TRUE(g.arrive("Main_Screen"));
  ASSERT_TRUE(g.toLevels());
  g.tapNode(g.levels()->characterButton);
  ASSERT_TRUE(g.arrive("Character_Selection"));
  g.tapNode(g.characters()->homeButton);
  ASSERT_TRUE(g.arrive("Main_Screen"));
  EXPECT_EQ(screensSince(g.game.trace(), 0),
            (std::vector<std::string>{"Main_Screen", "Character_Selection", "Level_Screen",
                                      "Character_Selection", "Main_Screen", "Character_Selection",
                                      "Level_Screen", "Character_Selection", "Main_Screen"}));

  g.game.seconds(1.0);
  g.game.back();
  EXPECT_EQ(g.game.trace().count("log", "text", "showAd called"), 2u);
  auto& calls = g.game.session->host().calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "popup1");
  EXPECT_EQ(calls[0].signature, "()V");
  EXPECT_EQ(calls[0].classPath, AppActivityClassName);
  EXPECT_EQ(g.game.session->host().liveRefs(), 0);
  EXPECT_EQ(g.game.screen(), "Main_Screen");  // the game itself never ends
}

TEST(MenuFlow, ExitPromptWithoutTheHostMethodLogsOnceAndGoesOn) {
  MenuGame g;
  g.game.session->host().reset();  // a host that provides nothing
  g.game.seconds(2.1);
  g.game.back();
  EXPECT_EQ(g.game.trace().count("log", "text", "showAd called"), 1u);
  EXPECT_TRUE(g.game.session->host().calls().empty());
  auto lookups = g.game.trace().find("host", "method", "popup1");
  ASSERT_EQ(lookups.size(), 1u);
  EXPECT_FALSE(lookups[0]->getBool("found"));
  // The title carries on as before.
  g.tapNode(g.title()->playButton);
  EXPECT_TRUE(g.waitForScreen("Character_Selection"));
}

}  // namespace
}  // namespace menus_test
