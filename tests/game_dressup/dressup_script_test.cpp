// The dress-up's demo script still plays what it says: a full dress-up to its end view, then a
// share.
#include "game/core/Globals.h"
#include "game_makeover/ScriptReplay.h"

namespace wardrobe_test {
namespace {

TEST(DressUpScript, DressesAllSixCategoriesAndSharesFromTheEndView) {
  ScriptReplay replay;
  ScriptRun run = replay.play("dressup.txt");
  ASSERT_EQ(run.exitCode, 0);
  const std::string in = R"("screen":"DressUp_View")";
  ASSERT_EQ(run.count(in), 1u);
  EXPECT_EQ(run.countAfter(in, R"("kind":"missing")"), 0u);
  EXPECT_EQ(run.countAfter(in, "Button clicked ENDED"), 11u);  // five category changes, six picks
  for (int* worn : {&isHair, &isDress, &isNecklash, &isEaring, &isBag, &isShoose})
    EXPECT_EQ(*worn, 9);
  EXPECT_EQ(how_open, 0);
  EXPECT_EQ(run.countAfter(in, R"("path":"ScreenShot.png","ok":true)"), 1u);
  EXPECT_EQ(run.countAfter(in, R"("method":"ShareImageAndroidJNI")"), 1u);
}

}  // namespace
}  // namespace wardrobe_test
