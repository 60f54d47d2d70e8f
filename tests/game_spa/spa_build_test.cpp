/*
 * Builds the spa screen through the shared fixture and reads its sprites, counters and schedules
 * directly. It covers how a fresh screen looks, when touches and keys begin to work, and what the
 * screenshot hooks hide and put back. Plain enter() leaves the screen ready for input, while
 * enter(false) leaves the start-up wait to the test.
 */
#include "SpaFixture.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "game/core/Layout.h"
#include "game/overlays/Hand_Indication.h"
#include "game/overlays/setting_panel.h"

namespace spa_test {
namespace {

const Vec2 kFar = layout::farPoint();

TEST_F(SpaTest, BuildShowsTheDirtyFaceWithPageZeroOnShow) {
  // Set before enter(), because the build picks its pictures from these values: 2 gives
  // Char_Body_2.png and 3 gives MV_Lips_Use_3.png.
  isSelectedChar = 2;
  isLips = 3;
  enter();

  EXPECT_EQ(spa->bodySprite->textureName(), "Char_Body_2.png");
  EXPECT_EQ(spa->lipsSprite->textureName(), "MV_Lips_Use_3.png");
  EXPECT_EQ(spa->eyeBallSprite->textureName(), "MV_EyeBall_Use_0.png");
  EXPECT_EQ(spa->eyeBrowSprite->textureName(), "MV_EyeBro_Use_0.png");
  EXPECT_TRUE(spa->darkCircleRight->isFlippedX());
  EXPECT_EQ(SpaSetting->localZOrder(), 100);
  EXPECT_EQ(SV_Indication->localZOrder(), 100);

  EXPECT_EQ(spa->panelPages[0]->position(), Vec2(0, 0));
  // The other pages wait one page width to the right, ready to slide in.
  for (int p = 1; p < 6; ++p) EXPECT_EQ(spa->panelPages[p]->position(), Vec2(768, 0)) << p;

  // Dimmed: the two towels and the arrow back from the first page.
  for (zw::Sprite* s : {spa->towelIconA, spa->towelIconB, spa->prevArrow})
    EXPECT_EQ(s->opacity(), 150);
  for (zw::Sprite* s :
       {spa->soapIcon, spa->showerIconA, spa->maskBrushIcon, spa->showerIconB,
        spa->cucumberIcons[0], spa->cucumberIcons[1], spa->steamerIcon, spa->pimpleRemoverIcon,
        spa->browClipperIcon, spa->circleRemoverIcon, spa->nextArrow})
    EXPECT_EQ(s->opacity(), 255);

  // Hidden and at opacity 0 is the state with no cream. Laying cream makes it 255, and rubbing it
  // to the end leaves 254.
  EXPECT_FALSE(spa->maskSprite->isVisible());
  EXPECT_EQ(spa->maskSprite->opacity(), 0);
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(spa->dropSprites[k]->isVisible()) << k;
  // A rubbed probe reads 150, so 255 on all 54 means that none has been counted yet.
  for (int k = 0; k < 54; ++k) {
    EXPECT_EQ(spa->probeSprites[k]->localZOrder(), -2);  // under the background
    EXPECT_EQ(spa->probeSprites[k]->opacity(), 255);
  }
  EXPECT_EQ(spa->probePositions[53], layout::point(436, 716));
  EXPECT_EQ(spa->contactSprite->position(), kFar);
  EXPECT_FALSE(spa->contactSprite->isVisible());
  for (zw::Sprite* s : {spa->soapTool, spa->towelTool, spa->showerTool, spa->maskBrushTool,
                        spa->cucumberTools[0], spa->cucumberTools[1], spa->steamerTool,
                        spa->pimpleRemoverTool, spa->browClipperTool, spa->circleRemoverTool})
    EXPECT_EQ(s->position(), kFar);

  EXPECT_EQ(spa->currentPage, 0);
  EXPECT_EQ(spa->rubbedProbeCount, 0);
  EXPECT_FALSE(spa->toolActive);
  ASSERT_NE(SpaSetting, nullptr);
  ASSERT_NE(SV_Indication, nullptr);
  EXPECT_EQ(SpaSetting->parent(), spa);
  EXPECT_EQ(SV_Indication->parent(), spa);
}

TEST_F(SpaTest, TouchesWaitOneSecondAndTheBackKeyTwo) {
  enter(false);
  seconds(0.5);
  tap(spa->soapIcon->position());
  EXPECT_FALSE(spa->toolActive);
  EXPECT_EQ(spa->soapIcon->opacity(), 255);

  seconds(1.0);  // 1.5 s: touches on, keys not yet
  key(zw::keycode::kBack);
  // An accepted back key turns input off, so input still being on shows that this press was
  // ignored.
  EXPECT_TRUE(inputOn());

  seconds(0.6);  // 2.1 s
  key(zw::keycode::kBack);
  EXPECT_FALSE(inputOn());
  EXPECT_FALSE(spa->isKeyboardEnabled());
  // Once the back key is accepted, a press on the soap must no longer pick it up.
  down(spa->soapIcon->position());
  EXPECT_FALSE(spa->toolActive);
}

TEST_F(SpaTest, ScreenshotHooksHideTheToolsAndHoldFullScale) {
  enter();
  spa->Hide_Tool();
  for (zw::Sprite* s : {spa->bottomPanel, spa->nextArrow, spa->prevArrow})
    EXPECT_FALSE(s->isVisible());
  for (int p = 0; p < 6; ++p) EXPECT_FALSE(spa->panelPages[p]->isVisible()) << p;
  EXPECT_TRUE(spa->characterLayer->isVisible());

  spa->Show_Tool();
  EXPECT_TRUE(spa->bottomPanel->isVisible());
  for (int p = 0; p < 6; ++p) EXPECT_TRUE(spa->panelPages[p]->isVisible()) << p;

  spa->Scale_Full();
  // Setting the scale is not enough: the viewScale callback must stop too, and Scale_View
  // schedules it again.
  EXPECT_FALSE(spa->isScheduled("viewScale"));
  EXPECT_EQ(spa->scaleY(), 1.0f);
  spa->Scale_View();
  EXPECT_TRUE(spa->isScheduled("viewScale"));
}

}  // namespace
}  // namespace spa_test
