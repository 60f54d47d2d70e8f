// A touch that begins: paging the tool panel, picking a tool up (laying the cream and taking the
// face snapshot for the soap and the brush), taking a slice back off an eye; and ResetAll.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "game/app/Layout.h"
#include "game/spa/Spa_View.h"
#include "game/spa/Spa_View_Tables.h"

namespace {

// Turns the start of a touch into one action: a page turn, a tool pick-up or a slice lifted off an
// eye. The arrows are tried first, then the icons of the page on show, and on page 2 the slices on
// the face. pickUp sets toolActive and currentTool, which the move and end handlers read to know
// what the finger holds. Page turns and a freshly laid cream both go through ResetAll, which
// clears the cream, drop and cucumber progress but leaves the pimples, hairs and dark circles as
// they are.
zw::Vec2 at(spa::DesignPoint p) {
  return layout::point(p.x, p.y);
}

/// (dx, dy) design units from p, each scaled by its own factor.
zw::Vec2 offsetFrom(zw::Vec2 p, float dx, float dy) {
  return {p.x + dx * layout::hf(), p.y + dy * layout::vf()};
}

// The point must be in the space the node's box is measured in: icons are tested with
// panelTouchPoint, arrows and slices with touchPoint.
bool touching(const zw::Node* node, zw::Vec2 p) {
  return node->boundingBox().containsPoint(p);
}

/// An icon can be picked up only when it is fully ready.
bool pickable(const zw::Node* icon, zw::Vec2 p) {
  return icon->opacity() == 255 && touching(icon, p);
}

/// A dimmed arrow, or one still pulsing from the last tap, does nothing.
bool arrowLive(const zw::Node* arrow, zw::Vec2 p) {
  // A lit arrow has opacity 255 and a dimmed one 150, so 251 separates the two. This test is the
  // only guard that keeps currentPage between 0 and 5, because pageForward and pageBack check no
  // bounds themselves.
  return touching(arrow, p) && arrow->opacity() >= 251 && arrow->runningActionCount() == 0;
}

void pressPulse(zw::Node* arrow) {
  const float h = layout::hf(), v = layout::vf();
  // The pulse ends on the layout's own scale (h, v), not on a factor of the current one, so
  // repeated taps can't shrink the arrow.
  arrow->runAction(
      zw::Sequence(zw::ScaleTo(0.2, 0.9f * h, 0.9f * v), zw::EaseBackOut(zw::ScaleTo(0.1, h, v))));
}

}  // namespace

void Spa_View::storeTouchPoints(zw::Touch* touch) {
  storeTouchPoint(touch);
  // The first conversion takes out the page's own offset, so the icons can be tested by their
  // place within the page; the second applies this layer's transform to that point.
  zw::Vec2 onPage = panelPages[currentPage]->convertToNodeSpace(touchPoint);
  panelTouchPoint = convertToWorldSpace(onPage);
}

bool Spa_View::onTouchBegan(zw::Touch* touch) {
  storeTouchPoints(touch);
  const zw::Vec2 t = touchPoint, p = panelTouchPoint;

  if (arrowLive(nextArrow, t)) {
    pageForward();
  } else if (arrowLive(prevArrow, t)) {
    pageBack();
  } else {
    switch (currentPage) {
      case 0:
        if (pickable(soapIcon, p))
          pickUp(1);
        else if (pickable(towelIconA, p))
          pickUp(2);
        else if (pickable(showerIconA, p))
          pickUp(3);
        break;
      case 1:
        if (pickable(maskBrushIcon, p))
          pickUp(4);
        else if (pickable(showerIconB, p))
          pickUp(5);
        else if (pickable(towelIconB, p))
          pickUp(6);
        break;
      case 2:
        // The icons are tested before the slices. While a slice lies on an eye its icon has
        // opacity 0, so pickable refuses the icon and the touch can reach takeSliceOff.
        if (pickable(cucumberIcons[0], p))
          pickUp(7);
        else if (pickable(cucumberIcons[1], p))
          pickUp(8);
        else if (touching(cucumberTools[0], t))
          takeSliceOff(0);
        else if (touching(cucumberTools[1], t))
          takeSliceOff(1);
        break;
      case 3:
        if (pickable(steamerIcon, p)) pickUp(9);
        break;
      case 4:
        if (pickable(pimpleRemoverIcon, p)) pickUp(10);
        break;
      case 5:
        if (pickable(browClipperIcon, p))
          pickUp(11);
        else if (pickable(circleRemoverIcon, p))
          pickUp(12);
        break;
      default:
        break;
    }
  }
  return true;
}

void Spa_View::pageForward() {
  Tap_Sound();
  // A little longer than the slide, so no touch lands on a moving page.
  Touch_Disable();
  scheduleOnce(
      "Touch_Enable", [this] { Touch_Enable(); }, 0.8f);
  ResetAll();
  // The page left waits at x = -768, where a later pageBack brings it in from; pageBack parks its
  // page at +768 for pageForward in the same way.
  panelPages[currentPage]->runAction(zw::MoveTo(0.7, {-768, 0}));
  ++currentPage;
  prevArrow->setOpacity(255);
  // currentPage is already the new page here: going from 4 to 5 dims the arrow to 150, and
  // arrowLive then refuses a further step.
  if (currentPage > 4) nextArrow->setOpacity(150);
  pressPulse(nextArrow);
  panelPages[currentPage]->runAction(zw::MoveTo(0.7, {0, 0}));
}

void Spa_View::pageBack() {
  Tap_Sound();
  Touch_Disable();
  scheduleOnce(
      "Touch_Enable", [this] { Touch_Enable(); }, 0.8f);
  ResetAll();
  panelPages[currentPage]->runAction(zw::MoveTo(0.7, {768, 0}));
  --currentPage;
  nextArrow->setOpacity(255);
  if (currentPage < 1) prevArrow->setOpacity(150);
  pressPulse(prevArrow);
  panelPages[currentPage]->runAction(zw::MoveTo(0.7, {0, 0}));
}

// Towel and shower have an icon on page 0 and another on page 1, hence numbers 2 and 6, and 3 and
// 5, while heldOf gives both numbers the same held sprite. Other numbers give nullptr, which
// pickUp doesn't test, so it must be called with 1 to 12.
zw::Sprite* Spa_View::iconOf(int tool) const {
  switch (tool) {
    case 1:
      return soapIcon;
    case 2:
      return towelIconA;
    case 3:
      return showerIconA;
    case 4:
      return maskBrushIcon;
    case 5:
      return showerIconB;
    case 6:
      return towelIconB;
    case 7:
      return cucumberIcons[0];
    case 8:
      return cucumberIcons[1];
    case 9:
      return steamerIcon;
    case 10:
      return pimpleRemoverIcon;
    case 11:
      return browClipperIcon;
    case 12:
      return circleRemoverIcon;
    default:
      return nullptr;
  }
}

zw::Sprite* Spa_View::heldOf(int tool) const {
  switch (tool) {
    case 1:
      return soapTool;
    case 2:
    case 6:
      return towelTool;
    case 3:
    case 5:
      return showerTool;
    case 4:
      return maskBrushTool;
    case 7:
      return cucumberTools[0];
    case 8:
      return cucumberTools[1];
    case 9:
      return steamerTool;
    case 10:
      return pimpleRemoverTool;
    case 11:
      return browClipperTool;
    case 12:
      return circleRemoverTool;
    default:
      return nullptr;
  }
}

void Spa_View::pickUp(int tool) {
  zw::Sprite* icon = iconOf(tool);
  zw::Sprite* held = heldOf(tool);
  const float h = layout::hf();

  // What comes before the common steps.
  if (tool == 3 || tool == 5) {
    // The sound loops until it is stopped, so its id is kept in rubSoundId for onTouchEnded to end
    // it.
    rubSoundId = static_cast<std::int32_t>(
        zw::AudioEngine::instance().playEffect("Shower.mp3", true, 1.0f, 0.0f, 1.0f));
    showerParticle->resetSystem();
    // The rinse runs from the scheduler and not from onTouchMoved, so it goes on while the finger
    // rests.
    schedule("Shawer_Check", [this](float) { Shawer_Check(); });
  } else if (tool == 10 && removedPimpleCount == 0) {
    hintArrow->setPosition(pimpleSprites[0]->position());
  } else if (tool == 12) {
    if (darkCircleLeft->isVisible())
      hintArrow->setPosition(at(spa::kLeftCircleHint));
    else if (darkCircleRight->isVisible())
      hintArrow->setPosition(at(spa::kRightCircleHint));
  }

  Tap_Sound();
  toolActive = true;
  currentTool = tool;
  icon->setOpacity(0);
  // Comes before the contact area is placed, since layCream may call ResetAll, which also sets
  // contactSprite's scale back.
  if (tool == 1) layCream("Soap_Mask.png", true);
  if (tool == 4) layCream("Pink_Mask.png", false);
  held->setOpacity(255);

  const zw::Vec2 t = touchPoint;
  switch (tool) {
    case 1:
      held->setPosition(t);
      contactSprite->setPosition(t);
      break;
    case 2:
    case 6:
      held->setPosition(offsetFrom(t, 0, 80));
      contactSprite->setPosition(held->position());
      break;
    case 3:
      held->setPosition(offsetFrom(t, -30, 80));
      contactSprite->setPosition(offsetFrom(held->position(), -100, 50));
      break;
    case 4: {
      held->setPosition(offsetFrom(t, 0, 80));
      // Both offsets by the horizontal factor, as the brush has always done.
      zw::Vec2 hp = held->position();
      contactSprite->setPosition(hp.x - 20 * h, hp.y + 50 * h);
      break;
    }
    case 5:
      held->setPosition(offsetFrom(t, 0, 80));
      contactSprite->setPosition(offsetFrom(held->position(), -100, 50));
      break;
    case 7:
    case 8:
      held->setPosition(offsetFrom(t, 0, 20));
      held->setLocalZOrder(10);
      break;
    case 9:
      held->setPosition(offsetFrom(t, 0, 30));
      steamParticle->resetSystem();
      scheduleOnce(
          "Steam_Done", [this] { Steam_Done(); }, 5.0f);
      rubSoundId = static_cast<std::int32_t>(
          zw::AudioEngine::instance().playEffect("steam machine.mp3", true, 1.0f, 0.0f, 1.0f));
      break;
    case 10:
      held->setPosition(offsetFrom(t, -80, 30));
      // The offsets add up: the contact area lies -80 - 90 = -170 across and 30 + 10 = 40 up from
      // the finger, in design units.
      contactSprite->setPosition(offsetFrom(held->position(), -90, 10));
      // The smaller area lasts until another tool sets its own scale or ResetAll restores the
      // usual one, at the latest on the next page turn.
      contactSprite->setScale(0.5f * h);
      break;
    case 11:
      held->setTexture("Use_EyeClipper2_1.png");
      held->setPosition(offsetFrom(t, -50, 10));
      contactSprite->setPosition(offsetFrom(held->position(), -60, 10));
      contactSprite->setScale(0.4f * h);
      break;
    case 12:
      held->setPosition(offsetFrom(t, -50, 10));
      contactSprite->setPosition(offsetFrom(held->position(), -90, 10));
      contactSprite->setScale(0.6f * h);
      break;
    default:
      break;
  }
}

// Opacity tells the state of the cream. 255 is one still being rubbed in, so picking the tool up
// again carries on with the same snapshot and probe count. Below 254 it is hidden or partly
// rinsed, and a new one is started. ResetAll has to run before the mask is set up, because it
// hides the mask and moves it.
void Spa_View::layCream(const char* picture, bool soap) {
  // 254 marks a finished cream: it stays until it is rinsed off or reset.
  if (maskSprite->opacity() >= 254) return;
  ResetAll();
  if (soap) maskSprite->setPosition(at(spa::kSoapMaskPoint));
  maskSprite->setTexture(picture);
  maskSprite->setVisible(true);
  maskSprite->setOpacity(255);
  takeSnapshot();
}

void Spa_View::takeSnapshot() {
  snapshotTexture->begin();
  characterLayer->setScaleY(1.0f);
  snapshotTexture->drawNode(characterLayer);
  snapshotTexture->end();
  // The picture stands in for the face until the frame after.
  characterLayer->setVisible(false);
  // The tiny delay lets the timer fire on the next scheduler update; without Layer_Scale the
  // character layer would stay hidden.
  scheduleOnce(
      "Layer_Scale", [this] { Layer_Scale(); }, 0.000001f);
}

void Spa_View::Layer_Scale() {
  characterLayer->setVisible(true);
  characterLayer->setScaleY(1.0f);
}

void Spa_View::takeSliceOff(int slice) {
  // Only a slice lying on an eye comes off. One still gliding back to the plate (a tap within
  // 0.3 s of the cucumber step ending) would otherwise count as lifted and free an eye that the
  // other slice holds, and the step could never finish again.
  const zw::Vec2 p = cucumberTools[slice]->position();
  // Exact comparison works because sliceSnap puts the slice on the very point that was stored from
  // the same constants.
  if (p != at(spa::kLeftEyePoint) && p != at(spa::kRightEyePoint)) return;
  Tap_Sound();
  if (cucumberTools[slice]->position() == at(spa::kLeftEyePoint)) {
    // Reopens the eye, whose target sliceSnap had moved to the far point.
    cucumberTargets[0] = at(spa::kLeftEyePoint);
  } else {
    cucumberTargets[1] = at(spa::kRightEyePoint);
  }
  --placedSliceCount;
  // With one slice gone the 3 s wait no longer holds; sliceSnap starts it afresh when a second
  // slice lies down again.
  unschedule("Kakumber_Done");
  toolReturn(cucumberTools[slice], cucumberIcons[slice]);
}

// The held picture glides for 0.2 s and fades for 0.1 s, while the icon waits 0.2 s and then fades
// in, so both end at 0.3 s. Until the icon is back at 255 it can't be picked up.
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

void Spa_View::ResetAll() {
  maskSprite->setPosition(at(spa::kResetMaskPoint));
  layout::standardScale(contactSprite, 1.8f);
  snapshotTexture->clear(0, 0, 0, 0);
  maskSprite->setOpacity(0);
  maskSprite->setVisible(false);

  rubbedProbeCount = 0;
  // probeCheck counts a probe only above opacity 249, so 255 arms each of them again.
  for (int k = 0; k < spa::kProbeCount; ++k) probeSprites[k]->setOpacity(255);

  driedDropCount = 0;
  for (int k = 0; k < spa::kDropCount; ++k) dropSprites[k]->setVisible(false);

  // Both towels are locked here, so Shawer_Check must unlock the one of its page after it has
  // called ResetAll.
  towelIconA->setOpacity(150);
  towelIconB->setOpacity(150);

  // Otherwise a pending finish could clear the dark circles after the slices were put away.
  unschedule("Kakumber_Done");
  placedSliceCount = 0;
  cucumberTargets[0] = at(spa::kLeftEyePoint);
  cucumberTargets[1] = at(spa::kRightEyePoint);
  for (int i = 0; i < 2; ++i) {
    cucumberIcons[i]->setOpacity(255);
    cucumberTools[i]->setPosition(layout::farPoint());
    cucumberTools[i]->setOpacity(0);
  }
}
