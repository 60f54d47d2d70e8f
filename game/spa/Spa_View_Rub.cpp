// What a held tool does while the finger moves: the held picture follows, and the tool works
// where its contact area (contactSprite's box) touches: creaming erases the snapshot and counts
// probes, the towel dries drops, slices snap onto the eyes, and the face is tidied.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "game/app/Layout.h"
#include "game/spa/Spa_View.h"
#include "game/spa/Spa_View_Tables.h"

namespace {

// Moves the held tool with the finger and applies its effect on every move. onTouchMoved picks the
// branch by currentTool, places the held picture and contactSprite, and only then runs the check,
// which tests against the new place. Progress is kept in counters and in sprite opacity or
// visibility, so that a spot already treated isn't counted twice. A step that completes the cream,
// the drying or a slice clears toolActive, which makes the remaining moves and the end of the
// touch do nothing.
zw::Vec2 at(spa::DesignPoint p) {
  return layout::point(p.x, p.y);
}

zw::Vec2 offsetFrom(zw::Vec2 p, float dx, float dy) {
  return {p.x + dx * layout::hf(), p.y + dy * layout::vf()};
}

}  // namespace

void Spa_View::onTouchMoved(zw::Touch* touch) {
  storeTouchPoints(touch);
  if (!toolActive) return;

  const zw::Vec2 t = touchPoint;
  zw::Sprite* held = heldOf(currentTool);
  // Places the held picture, then the contact area relative to it.
  auto follow = [&](float hx, float hy, float cx, float cy) {
    held->setPosition(offsetFrom(t, hx, hy));
    contactSprite->setPosition(offsetFrom(held->position(), cx, cy));
  };

  switch (currentTool) {
    case 1:
      follow(0, 50, 0, 0);
      rubSound(spa::kCreamRub);
      // The order matters: the stroke is erased and its probes counted before the finish is
      // tested, so the move that reaches the last probe also completes the cream.
      eraseStroke(touch, spa::kSoapStroke);
      probeCheck(true);
      creamFinishedCheck();
      break;
    case 2:
    case 6:
      follow(0, 80, 0, 0);
      rubSound(spa::kTowelRub);
      Towel_Check();
      break;
    case 3:
      // Only the position changes here; the rinse itself is done by the scheduled Shawer_Check.
      follow(-30, 80, -100, -50);
      break;
    case 4:
      follow(-10, 30, -10, 30);
      rubSound(spa::kCreamRub);
      eraseStroke(touch, spa::kBrushStroke);
      probeCheck(false);
      creamFinishedCheck();
      break;
    case 5:
      follow(0, 80, -80, -20);
      break;
    case 7:
      held->setPosition(offsetFrom(t, 0, 20));
      sliceSnap(0, 0, 1, 9);
      break;
    case 8:
      held->setPosition(offsetFrom(t, 0, 20));
      sliceSnap(1, 1, 0, 10);
      break;
    case 9:
      held->setPosition(offsetFrom(t, 0, 30));
      break;
    case 10:
      follow(-80, 30, -90, 0);
      removePimples();
      break;
    case 11:
      follow(-50, 10, -80, 0);
      pluckHairs();
      break;
    case 12:
      follow(-50, 10, -90, 10);
      rubSound(spa::kCircleRub);
      Black_Circle_Remover();
      break;
    default:
      break;
  }
}

bool Spa_View::contactTouches(const zw::Node* node) const {
  return contactSprite->boundingBox().intersectsRect(node->boundingBox());
}

// Moves come much faster than the sound plays, so the lock lets one start per lockSeconds.
void Spa_View::rubSound(const spa::RubSound& sound) {
  if (rubSoundLock) return;
  rubSoundLock = true;
  rubSoundId = static_cast<std::int32_t>(playEffect(sound.file));
  scheduleOnce(
      "Sound_Allow", [this] { Sound_Allow(); }, sound.lockSeconds);
}

void Spa_View::Sound_Allow() {
  rubSoundLock = false;
}

// Stamps a line from the current point back towards the previous one, about one stamp per unit of
// distance. For a distance of 10, i runs from 0 to 9 and f from 0 to 0.9; the previous point
// itself is left out. A move of 1 or less draws nothing.
void Spa_View::eraseStroke(zw::Touch* touch, const spa::StrokeStyle& style) {
  zw::Director* d = zw::Director::instance();
  const zw::Vec2 c = convertToNodeSpace(d->convertToGL(touch->locationInView()));
  const zw::Vec2 p = convertToNodeSpace(d->convertToGL(touch->previousLocationInView()));
  const float dist = p.distance(c);
  const float h = layout::hf(), v = layout::vf();

  // One pass for the whole stroke: every stamp lands in the same batch.
  snapshotTexture->begin();
  brushStamps.clear();
  if (dist > 1) {
    for (int i = 0; static_cast<float>(i) < dist; ++i) {
      auto stamp = zw::Sprite::create("CloseNormal.png");
      stamp->setScale(style.scale * h, style.scale * v);
      // Fully transparent pixels written over the snapshot, not blended onto it.
      stamp->setBlendFunc(zw::BlendFunc::replace());
      stamp->setOpacity(0);
      const float f = static_cast<float>(i) / dist;
      stamp->setPosition(c.x + (p.x - c.x) * f + style.offset.x * h,
                         c.y + (p.y - c.y) * f + style.offset.y * v);
      snapshotTexture->drawNode(stamp.get());
      // Keeps each stamp alive until the batch has been closed by end().
      brushStamps.push_back(std::move(stamp));
    }
  }
  snapshotTexture->end();
  brushStamps.clear();
}

void Spa_View::probeCheck(bool logEach) {
  for (int k = 0; k < spa::kProbeCount; ++k) {
    zw::Sprite* probe = probeSprites[k];
    if (probe->opacity() > 249 && contactTouches(probe)) {
      // 150 is below the limit of 249, so a probe counts once per cream.
      probe->setOpacity(150);
      ++rubbedProbeCount;
      if (logEach) zw::log("Hidden CNT=%d", rubbedProbeCount);
    }
  }
}

void Spa_View::creamFinishedCheck() {
  // 255 means the cream is still being rubbed in. Setting 254 below keeps this from finishing
  // twice and tells layCream to leave the cream in place.
  if (rubbedProbeCount < spa::kProbeCount || maskSprite->opacity() != 255) return;
  appriciation();
  maskSprite->setOpacity(254);
  zw::log("Hidden CNT=%d", rubbedProbeCount);
  celebrate(maskSprite->position());
  // Whatever the stamps missed, the whole cream now shows.
  snapshotTexture->clear(0, 0, 0, 0);
  // onTouchEnded will now return early, so the tool has to be sent back from here.
  toolActive = false;
  contactSprite->setPosition(layout::farPoint());
  if (currentTool == 1)
    toolReturn(soapTool, soapIcon, 255, true);
  else
    toolReturn(maskBrushTool, maskBrushIcon);
}

void Spa_View::Towel_Check() {
  for (int k = 0; k < spa::kDropCount; ++k) {
    zw::Sprite* drop = dropSprites[k];
    if (drop->isVisible() && contactTouches(drop)) {
      ++driedDropCount;
      drop->setVisible(false);
    }
  }
  // The step is done with the tenth drop; hidden drops are skipped above, so each counts once.
  if (driedDropCount <= 9) return;

  celebrate(maskSprite->position());
  rubbedProbeCount = 0;
  for (int k = 0; k < spa::kProbeCount; ++k) probeSprites[k]->setOpacity(255);
  appriciation();
  toolActive = false;
  contactSprite->setPosition(layout::farPoint());
  // The towel stays disabled until the next rinse of its page.
  toolReturn(towelTool, currentPage == 0 ? towelIconA : towelIconB, 150);
}

// Tries the two eyes in the order given. A taken eye has its target at the far point, so the
// second slice can't land on the first.
void Spa_View::sliceSnap(int slice, int firstTarget, int secondTarget, int zOrder) {
  zw::Sprite* s = cucumberTools[slice];
  for (int target : {firstTarget, secondTarget}) {
    if (!s->boundingBox().containsPoint(cucumberTargets[target])) continue;
    s->setPosition(cucumberTargets[target]);
    s->setLocalZOrder(zOrder);
    celebrate(s->position());
    // Ends the drag, so lifting the finger leaves the slice on the eye instead of returning it.
    toolActive = false;
    cucumberTargets[target] = layout::farPoint();  // taken
    ++placedSliceCount;
    if (placedSliceCount > 1)
      scheduleOnce(
          "Kakumber_Done", [this] { Kakumber_Done(); }, 3.0f);
    return;
  }
}

void Spa_View::removePimples() {
  for (int k = 0; k < spa::kSpotCount; ++k) {
    zw::Sprite* pimple = pimpleSprites[k];
    // A removed pimple has opacity 0 and is passed over, so the count rises once for each.
    if (pimple->opacity() != 255 || !contactTouches(pimple)) continue;
    ++removedPimpleCount;
    pimpleParticle->setPosition(pimple->position());
    pimpleParticle->resetSystem();
    pimple->setOpacity(0);
    Hide_Hint();
    playEffect("pimple remove.mp3");
    if (removedPimpleCount > 5) {
      celebrate(maskSprite->position());
      appriciation();
    }
  }
}

void Spa_View::pluckHairs() {
  // Tested once: one move may pluck every hair the contact area covers together.
  if (clipperBusy) return;
  auto pluck = [this](zw::Sprite* hair, zw::Vec2 home) {
    // Plucked hairs are set to 250, which still shows them as they fall but keeps them from being
    // plucked again.
    if (hair->opacity() != 255 || !contactTouches(hair)) return;
    clipperBusy = true;
    browClipperTool->setTexture("Use_EyeClipper2_2.png");
    scheduleOnce(
        "Eyeliper_Texture", [this] { Eyeliper_Texture(); }, 0.1f);
    ++pluckedHairCount;
    hair->setOpacity(250);
    // A hop of 10 in 0.5 s, then two full turns while the hair drops to y = -200 below its home in
    // 1 s.
    hair->runAction(
        zw::Sequence(zw::JumpBy(0.5, {0, 0}, 10, 1),
                     zw::Spawn(zw::RotateBy(1.0, 720), zw::MoveTo(1.0, {home.x, -200}))));
    playEffect("eyebrow hair pick.mp3");
  };
  for (int i = 0; i < spa::kSpotCount; ++i) {
    pluck(leftHairSprites[i], leftHairPositions[i]);
    pluck(rightHairSprites[i], rightHairPositions[i]);
  }
  if (pluckedHairCount > 11) {
    appriciation();
    // The clipper stays closed until it is put back.
    clipperBusy = true;
    unschedule("Eyeliper_Texture");
    celebrate(at(spa::kBrowBurstPoint));
  }
}

// Opens the clipper 0.1 s after a pluck; until then pluckHairs returns at once.
void Spa_View::Eyeliper_Texture() {
  clipperBusy = false;
  browClipperTool->setTexture("Use_EyeClipper2_1.png");
}

void Spa_View::Black_Circle_Remover() {
  for (zw::Sprite* circle : {darkCircleLeft, darkCircleRight}) {
    if (!contactTouches(circle)) continue;
    Hide_Hint();
    // Each touching move takes off 5, so a circle at 255 reaches 5 after 50 moves and is hidden on
    // the next. Opacity is at least 10 when 5 is subtracted, so it can't wrap around.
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
