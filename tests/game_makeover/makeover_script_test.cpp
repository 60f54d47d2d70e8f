// The makeover's demo script still plays what it says: every category, the unlock, the end view
// and the share.
#include "game/core/Globals.h"
#include "game_makeover/ScriptReplay.h"

namespace wardrobe_test {
namespace {

TEST(MakeoverScript, TriesEveryCategoryUnlocksAnItemAndSharesFromTheEndView) {
  ScriptReplay replay;
  ScriptRun run = replay.play("makeover.txt");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.count(R"("screen":"MackOver_View")"), 1u);
  const std::string in = R"("screen":"MackOver_View")";
  EXPECT_EQ(run.countAfter(in, R"("kind":"missing")"), 0u);
  // Ten picks and the locked tap, all on thumbnails; no message box, as the device is online.
  EXPECT_EQ(run.countAfter(in, "Button clicked ENDED"), 11u);
  EXPECT_EQ(run.countAfter(in, R"("kind":"message")"), 0u);
  // The lock goes through the rewarded video, which the network has loaded by now.
  EXPECT_EQ(run.countAfter(in, R"("call":"show","placement":"rewarded")"), 1u);
  EXPECT_EQ(run.countAfter(in, R"("placement":"rewarded","label":"Ad","title":"Watch to unlock")"),
            1u);
  EXPECT_EQ(run.countAfter(in, R"("call":"show","placement":"gameover")"), 0u);
  // What the child chose stays in the item choices.
  EXPECT_EQ(isHair, 10);
  for (int* worn :
       {&isEyeBall, &isEyeLash, &isEyeBro, &isLips, &isBlush, &isEyeShadow, &isEaring, &isNecklash})
    EXPECT_EQ(*worn, 9);
  // The share button is reachable only with the panel open: the end view opened it.
  EXPECT_EQ(run.countAfter(in, R"("path":"ScreenShot.png","ok":true)"), 1u);
  EXPECT_EQ(run.countAfter(in, R"("method":"ShareImageAndroidJNI")"), 1u);
}

}  // namespace
}  // namespace wardrobe_test
