// How a drag ends, and the steps that finish on time: the rinse under the shower, the cucumber
// slices lying on the eyes, and the steamer.
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "game/app/Layout.h"
#include "game/spa/Spa_View.h"
#include "game/spa/Spa_View_Tables.h"

// Ends a drag and finishes the steps that depend on time. Lifting the finger stops the tool's
// sound, timer and particles and sends its picture back to the icon it came from. Shawer_Check and
// Steam_Done run from timers that pickUp starts and lifting the finger cancels, whereas
// Kakumber_Done comes 3 s after the second slice has snapped, with no tool held.
void Spa_View::onTouchEnded(zw::Touch* touch) {
  storeTouchPoints(touch);
  // Nothing was picked up, or the step already ended the drag.
  if (!toolActive) return;

  Hide_Hint();
  toolActive = false;
  Touch_Disable();
  contactSprite->setPosition(layout::farPoint());
  scheduleOnce(
      "Touch_Enable", [this] { Touch_Enable(); }, 0.2f);
  zw::AudioEngine::instance().stopEffect(static_cast<unsigned>(rubSoundId));

  switch (currentTool) {
    case 1:
      toolReturn(soapTool, soapIcon, 255, true);
      break;
    case 2:
      toolReturn(towelTool, towelIconA);
      break;
    case 3:
    case 5:
      unschedule("Shawer_Check");
      showerParticle->stopSystem();
      toolReturn(showerTool, currentTool == 3 ? showerIconA : showerIconB);
      break;
    case 4:
      toolReturn(maskBrushTool, maskBrushIcon);
      break;
    case 6:
      toolReturn(towelTool, towelIconB);
      break;
    case 7:
    case 8: {
      // Tools 7 and 8 are slices 0 and 1.
      int slice = currentTool - 7;
      cucumberTools[slice]->setLocalZOrder(9);
      toolReturn(cucumberTools[slice], cucumberIcons[slice]);
      break;
    }
    case 9:
      unschedule("Steam_Done");
      steamParticle->stopSystem();
      toolReturn(steamerTool, steamerIcon);
      break;
    case 10:
      toolReturn(pimpleRemoverTool, pimpleRemoverIcon);
      break;
    case 11:
      browClipperTool->setTexture("Use_EyeClipper2_1.png");
      toolReturn(browClipperTool, browClipperIcon);
      break;
    case 12:
      toolReturn(circleRemoverTool, circleRemoverIcon);
      break;
    default:
      break;
  }
}

void Spa_View::Shawer_Check() {
  if (!maskSprite->isVisible() || !contactTouches(maskSprite)) return;
  if (maskSprite->opacity() > 10) {
    // Each call takes off 2, so a finished cream at 254 needs 122 calls to reach 10, and the next
    // call ends the rinse.
    maskSprite->setOpacity(static_cast<uint8_t>(maskSprite->opacity() - 2));
    return;
  }

  appriciation();
  maskSprite->setOpacity(0);
  // Must come before ResetAll, which moves maskSprite to another point.
  celebrate(maskSprite->position());
  maskSprite->setVisible(false);
  ResetAll();
  if (currentPage == 0) {
    faceDirtMask->setVisible(false);
    faceDotDirt->setVisible(false);
    // Set after ResetAll, which has just dimmed both towels to 150.
    towelIconA->setOpacity(255);
  } else if (currentPage == 1) {
    eyeDirtRight->setVisible(false);
    eyeDirtLeft->setVisible(false);
    noseDirtSprite->setVisible(false);
    towelIconB->setOpacity(255);
  }
  unschedule("Shawer_Check");
  // Their endless slide makes them trickle down the face.
  for (int k = 0; k < spa::kDropCount; ++k) dropSprites[k]->setVisible(true);
}

void Spa_View::Kakumber_Done() {
  darkCircleLeft->setVisible(false);
  darkCircleRight->setVisible(false);
  appriciation();
  // Frees both eyes and empties the count, so the slices can be laid again.
  placedSliceCount = 0;
  cucumberTargets[0] = layout::point(spa::kLeftEyePoint.x, spa::kLeftEyePoint.y);
  cucumberTargets[1] = layout::point(spa::kRightEyePoint.x, spa::kRightEyePoint.y);
  toolReturn(cucumberTools[0], cucumberIcons[0]);
  toolReturn(cucumberTools[1], cucumberIcons[1]);
}

// Doesn't end the drag: the steam and its sound go on until the finger lifts.
void Spa_View::Steam_Done() {
  celebrate(maskSprite->position());
  appriciation();
}
