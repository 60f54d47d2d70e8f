// The rest of the treatment: the cucumber slices that snap onto the eyes and clear the dark
// circles after 3 s, the steamer's 5 s, and the once-a-visit tidying of the face: the pimples,
// the stray eyebrow hairs and the dark circles.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/Layout.h"
#include "game/spa/Spa_Tools.h"
#include "game/spa/Spa_View.h"

namespace {
// A slice tries the eye of its own number first, then the other; lying down it takes the
// z-order of its number, so the second one laid lies over the first.
constexpr int kSnappedZ[spa::kSliceCount] = {9, 10};
}  // namespace

void Spa_View::sliceSnap(int slice) {
  zw::Sprite* s = cucumberTools[slice];
  for (int target : {slice, 1 - slice}) {
    if (!s->boundingBox().containsPoint(cucumberTargets[target])) continue;
    s->setPosition(cucumberTargets[target]);
    s->setLocalZOrder(kSnappedZ[slice]);
    celebrate(s->position());
    toolActive = false;
    cucumberTargets[target] = layout::farPoint();  // taken
    ++placedSliceCount;
    if (placedSliceCount >= spa::kSliceCount)
      scheduleOnce(
          "Kakumber_Done", [this] { Kakumber_Done(); }, 3.0f);
    return;
  }
}

void Spa_View::takeSliceOff(int slice) {
  // Only a slice lying on an eye comes off. One still gliding back to the plate (a tap within
  // 0.3 s of the cucumber step ending) would otherwise count as lifted and free an eye that the
  // other slice holds, and the step could never finish again.
  const zw::Vec2 p = cucumberTools[slice]->position();
  const zw::Vec2 left = spa::at(spa::kLeftEyePoint), right = spa::at(spa::kRightEyePoint);
  if (p != left && p != right) return;
  Tap_Sound();
  if (p == left) {
    cucumberTargets[0] = left;
  } else {
    cucumberTargets[1] = right;
  }
  --placedSliceCount;
  unschedule("Kakumber_Done");
  toolReturn(cucumberTools[slice], cucumberIcons[slice]);
}

void Spa_View::Kakumber_Done() {
  darkCircleLeft->setVisible(false);
  darkCircleRight->setVisible(false);
  appriciation();
  placedSliceCount = 0;
  cucumberTargets[0] = spa::at(spa::kLeftEyePoint);
  cucumberTargets[1] = spa::at(spa::kRightEyePoint);
  for (int i = 0; i < spa::kSliceCount; ++i) toolReturn(cucumberTools[i], cucumberIcons[i]);
}

void Spa_View::Steam_Done() {
  celebrate(maskSprite->position());
  appriciation();
}

void Spa_View::removePimples() {
  for (int k = 0; k < spa::kSpotCount; ++k) {
    zw::Sprite* pimple = pimpleSprites[k];
    if (pimple->opacity() != 255 || !contactTouches(pimple)) continue;
    ++removedPimpleCount;
    pimpleParticle->setPosition(pimple->position());
    pimpleParticle->resetSystem();
    pimple->setOpacity(0);
    Hide_Hint();
    playEffect("pimple remove.mp3");
    if (removedPimpleCount >= spa::kSpotCount) {
      celebrate(maskSprite->position());
      appriciation();
    }
  }
}

void Spa_View::pluckHairs() {
  // Tested once: one move may pluck every hair the contact area covers together.
  if (clipperBusy) return;
  auto pluck = [this](zw::Sprite* hair, zw::Vec2 home) {
    if (hair->opacity() != 255 || !contactTouches(hair)) return;
    clipperBusy = true;
    browClipperTool->setTexture("Use_EyeClipper2_2.png");
    scheduleOnce(
        "Eyeliper_Texture", [this] { Eyeliper_Texture(); }, 0.1f);
    ++pluckedHairCount;
    hair->setOpacity(250);
    hair->runAction(
        zw::Sequence(zw::JumpBy(0.5, {0, 0}, 10, 1),
                     zw::Spawn(zw::RotateBy(1.0, 720), zw::MoveTo(1.0, {home.x, -200}))));
    playEffect("eyebrow hair pick.mp3");
  };
  for (int i = 0; i < spa::kSpotCount; ++i) {
    pluck(leftHairSprites[i], leftHairPositions[i]);
    pluck(rightHairSprites[i], rightHairPositions[i]);
  }
  // Both sets of stray hairs plucked.
  if (pluckedHairCount >= 2 * spa::kSpotCount) {
    appriciation();
    // The clipper stays closed until it is put back.
    clipperBusy = true;
    unschedule("Eyeliper_Texture");
    celebrate(spa::at(spa::kBrowBurstPoint));
  }
}

void Spa_View::Eyeliper_Texture() {
  clipperBusy = false;
  browClipperTool->setTexture("Use_EyeClipper2_1.png");
}

void Spa_View::Black_Circle_Remover() {
  for (zw::Sprite* circle : {darkCircleLeft, darkCircleRight}) {
    if (!contactTouches(circle)) continue;
    Hide_Hint();
    if (circle->opacity() < 10) {
      // One the cucumbers already cleared goes without a burst.
      if (circle->isVisible()) {
        circle->setVisible(false);
        celebrate(circle->position());
      }
    } else {
      circle->setOpacity(static_cast<uint8_t>(circle->opacity() - 5));
    }
  }
}
