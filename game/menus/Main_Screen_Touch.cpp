// The title screen's input: buttons hit-tested in a fixed order (the first hit decides), the
// touch-end log line and the back key.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/Globals.h"
#include "game/core/ObjClass.h"
#include "game/menus/Main_Screen.h"

namespace {
// Opacity 255 is a button at rest; anything else is a press still running.
bool ready(const zw::Sprite* s, zw::Vec2 p) {
  return s->opacity() == 255 && s->boundingBox().containsPoint(p);
}
}  // namespace

void Main_Screen::press(zw::Sprite* button, double d, std::function<void()> then) {
  const float hf = layout::hf(), vfXY = layout::vf() * Scale_XY;
  button->setOpacity(250);
  std::vector<zw::ActionPtr> steps;
  steps.push_back(zw::ScaleTo(d, 0.9f * hf, 0.9f * vfXY));
  steps.push_back(zw::ScaleTo(d, hf, vfXY));
  if (then) steps.push_back(zw::CallFunc(std::move(then)));
  steps.push_back(zw::FadeTo(0, 255));
  button->runAction(zw::Sequence(std::move(steps)));
}

bool Main_Screen::onTouchBegan(zw::Touch* touch) {
  zw::Vec2 p = storeTouchPoint(touch);

  if (ready(soundButton, p)) {
    Tap_Sound();
    press(soundButton, 0.1);
    isSound = isSound == 1 ? 0 : 1;
    showSoundState();
  } else if (ready(rateButton, p)) {
    Touch_Disable();
    Tap_Sound();
    press(rateButton, 0.2, [this] { RateView(); });
  } else if (ready(moreAppsButton, p)) {
    Touch_Disable();
    Tap_Sound();
    press(moreAppsButton, 0.2, [this] { MoreApp(); });
  } else if (playButton->boundingBox().containsPoint(p)) {
    Tap_Sound();
    // The way out has begun; a key arming still pending must not bring the exit prompt back.
    unschedule("KeyBackON");
    setKeyboardEnabled(false);
    playEffect("Correct Put.mp3");
    playParticle->setPosition(playButton->position());
    playParticle->resetSystem();
    playButton->runAction(
        zw::Sequence(zw::JumpBy(1.0, {0, 0}, 10, 2), zw::CallFunc([this] { ReplaceScene(); })));
  } else if (ready(titleSprite, p)) {
    const float hf = layout::hf(), vfXY = layout::vf() * Scale_XY;
    titleSprite->setOpacity(250);
    Start_Vocal();
    titleSprite->runAction(zw::Sequence(zw::ScaleTo(0.1, 0.9f * hf, 0.9f * vfXY),
                                        zw::ScaleTo(0.1, hf, vfXY), zw::FadeTo(0, 255)));
  }
  return true;
}

void Main_Screen::onTouchEnded(zw::Touch* touch) {
  zw::Vec2 p = storeTouchPoint(touch);
  zw::log("Vec2(POSX*%.0f,POSY*%.0f)", p.x, p.y);
}

void Main_Screen::onKeyReleased(int keyCode) {
  if (keyCode == zw::keycode::kBack) ObjClass::exitGame();
}
