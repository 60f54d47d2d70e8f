// The hand: a touch that begins pages the panel, picks up the tool whose icon it meets or takes a
// slice back off an eye; while it moves the held tool follows the finger and does its work where
// its contact area (contactSprite's box) touches; when it ends the tool goes back to the panel.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "game/core/Layout.h"
#include "game/spa/Spa_Tools.h"
#include "game/spa/Spa_View.h"

namespace spa {

zw::Vec2 from(zw::Vec2 p, Offset o) {
  const float h = layout::hf();
  return {p.x + o.dx * h, p.y + o.dy * (o.dyByWidth ? h : layout::vf())};
}

const Tool& tool(int n) {
  return kTools[n - 1];
}

}  // namespace spa

namespace {

using spa::Treatment;

/// An icon can be picked up only when it is fully ready: 150 is a towel before its rinse, 0 a
/// tool in the hand or a slice on an eye.
bool pickable(const zw::Node* icon, zw::Vec2 p) {
  return icon->opacity() == 255 && icon->boundingBox().containsPoint(p);
}

unsigned playLooping(const char* file) {
  return zw::AudioEngine::instance().playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

}  // namespace

void Spa_View::storeTouchPoints(zw::Touch* touch) {
  storeTouchPoint(touch);
  storePanelTouchPoint();
}

bool Spa_View::onTouchBegan(zw::Touch* touch) {
  storeTouchPoints(touch);
  if (int step = arrowStepAt(touchPoint)) {
    // Paging discards the cream, rinse, drying and cucumber steps of the page left.
    ResetAll();
    turnPage(step);
    slidePages(step);
    return true;
  }
  // The icons of the page on show, in the tools' order; then the slices lying on the eyes.
  for (const spa::Tool& t : spa::kTools) {
    if (t.page == currentPage && pickable(t.icon.in(*this), panelTouchPoint)) {
      pickUp(t);
      return true;
    }
  }
  for (const spa::Tool& t : spa::kTools) {
    if (t.page == currentPage && t.treatment == Treatment::Slice &&
        t.held.in(*this)->boundingBox().containsPoint(touchPoint)) {
      takeSliceOff(t.held.index());
      return true;
    }
  }
  return true;
}

void Spa_View::onTouchMoved(zw::Touch* touch) {
  storeTouchPoints(touch);
  if (!toolActive) return;
  const spa::Tool& t = spa::tool(currentTool);
  follow(t);
  if (t.rub) rubSound(*t.rub);
  switch (t.treatment) {
    case Treatment::Soap:
    case Treatment::Brush:
      eraseStroke(touch, *t.stroke);
      probeCheck(t.stroke->logsEachProbe);
      creamFinishedCheck();
      break;
    case Treatment::Towel:
      Towel_Check();
      break;
    case Treatment::Slice:
      sliceSnap(t.held.index());
      break;
    case Treatment::PimpleRemover:
      removePimples();
      break;
    case Treatment::BrowClipper:
      pluckHairs();
      break;
    case Treatment::CircleRemover:
      Black_Circle_Remover();
      break;
    case Treatment::Shower:  // rinses on time, not on moves
    case Treatment::Steamer:
      break;
  }
}

void Spa_View::onTouchEnded(zw::Touch* touch) {
  storeTouchPoints(touch);
  // Nothing was picked up, or the step already ended the drag.
  if (!toolActive) return;
  release(spa::tool(currentTool));
}

void Spa_View::pickUp(const spa::Tool& t) {
  zw::Sprite* icon = t.icon.in(*this);
  zw::Sprite* held = t.held.in(*this);

  switch (t.treatment) {
    case Treatment::Shower:
      rubSoundId = static_cast<std::int32_t>(playLooping(t.loopSound));
      showerParticle->resetSystem();
      schedule("Shawer_Check", [this](float) { Shawer_Check(); });
      break;
    case Treatment::PimpleRemover:
      // Only until the first pimple is gone.
      if (removedPimpleCount == 0) hintArrow->setPosition(pimpleSprites[0]->position());
      break;
    case Treatment::CircleRemover:
      if (darkCircleLeft->isVisible())
        hintArrow->setPosition(spa::at(spa::kLeftCircleHint));
      else if (darkCircleRight->isVisible())
        hintArrow->setPosition(spa::at(spa::kRightCircleHint));
      break;
    default:
      break;
  }

  Tap_Sound();
  toolActive = true;
  currentTool = t.number;
  icon->setOpacity(0);
  if (t.stroke) layCream(*t.stroke);
  held->setOpacity(255);
  if (t.treatment == Treatment::BrowClipper) held->setTexture("Use_EyeClipper2_1.png");
  held->setPosition(spa::from(touchPoint, t.heldAtPickUp));
  if (t.contactAtPickUp)
    contactSprite->setPosition(spa::from(held->position(), *t.contactAtPickUp));
  if (t.contactScale > 0) contactSprite->setScale(t.contactScale * layout::hf());

  switch (t.treatment) {
    case Treatment::Slice:
      held->setLocalZOrder(10);  // above the other slice
      break;
    case Treatment::Steamer:
      steamParticle->resetSystem();
      scheduleOnce(
          "Steam_Done", [this] { Steam_Done(); }, 5.0f);
      rubSoundId = static_cast<std::int32_t>(playLooping(t.loopSound));
      break;
    default:
      break;
  }
}

void Spa_View::follow(const spa::Tool& t) {
  zw::Sprite* held = t.held.in(*this);
  held->setPosition(spa::from(touchPoint, t.heldWhileMoving));
  if (t.contactWhileMoving)
    contactSprite->setPosition(spa::from(held->position(), *t.contactWhileMoving));
}

void Spa_View::release(const spa::Tool& t) {
  Hide_Hint();
  toolActive = false;
  Touch_Disable();
  contactSprite->setPosition(layout::farPoint());
  scheduleOnce(
      "Touch_Enable", [this] { Touch_Enable(); }, 0.2f);
  // Ends a looping shower or steam, or cuts a rub sound short.
  zw::AudioEngine::instance().stopEffect(static_cast<unsigned>(rubSoundId));

  switch (t.treatment) {
    case Treatment::Shower:
      unschedule("Shawer_Check");
      showerParticle->stopSystem();
      break;
    case Treatment::Slice:
      t.held.in(*this)->setLocalZOrder(9);
      break;
    case Treatment::Steamer:
      unschedule("Steam_Done");
      steamParticle->stopSystem();
      break;
    case Treatment::BrowClipper:
      browClipperTool->setTexture("Use_EyeClipper2_1.png");
      break;
    default:
      break;
  }
  returnTool(t);
}

void Spa_View::toolReturn(zw::Sprite* held, zw::Sprite* icon, uint8_t iconOpacity, bool parkAfter) {
  // The page stands at (0, 0), so the icon's position is also the layer point.
  const zw::Vec2 to = icon->position();
  if (parkAfter) {
    held->runAction(
        zw::Sequence(zw::MoveTo(0.2, to), zw::FadeTo(0.1, 0), zw::Place(layout::farPoint())));
  } else {
    held->runAction(zw::Sequence(zw::MoveTo(0.2, to), zw::FadeTo(0.1, 0)));
  }
  icon->runAction(zw::Sequence(zw::DelayTime(0.2), zw::FadeTo(0.1, iconOpacity)));
}

void Spa_View::returnTool(const spa::Tool& t, uint8_t iconOpacity) {
  toolReturn(t.held.in(*this), t.icon.in(*this), iconOpacity, t.parksAfterReturn);
}

bool Spa_View::contactTouches(const zw::Node* node) const {
  return contactSprite->boundingBox().intersectsRect(node->boundingBox());
}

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
