/*
 * Gives screens their shared behaviour: sounds, input switching, touch tracking and the banner
 * fit. A derived screen calls buildTail once its content is in place, which registers the touch
 * listener and starts the timers. Touch events then pass through the virtual handlers, which by
 * default only record the point in layer coordinates.
 */
#include "game/core/GameScreen.h"

#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/core/ObjClass.h"

// ScreenSounds holds bare pointers, so its strings must outlive the screen, as literals do.
GameScreen::GameScreen(const char* className, ScreenSounds sounds) : sounds_(sounds) {
  setName(className);
}

unsigned GameScreen::playEffect(const char* file) {
  return zw::AudioEngine::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void GameScreen::viewScale() {
  setScaleY(ObjClass::scaleMyView());
}

void GameScreen::Touch_Enable() {
  zw::Director::instance()->eventDispatcher().setEnabled(true);
}

void GameScreen::Touch_Disable() {
  zw::Director::instance()->eventDispatcher().setEnabled(false);
}

void GameScreen::Tap_Sound() {
  playEffect(sounds_.tap);
}
void GameScreen::Entry_Sound() {
  playEffect(sounds_.entry);
}
void GameScreen::Start_Vocal() {
  playEffect(sounds_.vocal);
}

void GameScreen::KeyBackON() {
  setKeyboardEnabled(true);
}

void GameScreen::buildTail() {
  scheduleOnce(
      "KeyBackON", [this] { KeyBackON(); }, 2.0f);

  auto listener = std::make_unique<zw::TouchListener>();
  listener->onBegan = [this](zw::Touch* t) { return onTouchBegan(t); };
  listener->onMoved = [this](zw::Touch* t) { onTouchMoved(t); };
  listener->onEnded = [this](zw::Touch* t) { onTouchEnded(t); };
  // A cancelled touch ends like any other for a screen: its moves stop here.
  listener->onCancelled = [this](zw::Touch* t) { onTouchEnded(t); };
  zw::Director::instance()->eventDispatcher().addTouchListener(this, std::move(listener));

  // This switches off the dispatcher shared by the whole game, not just this screen's listener,
  // until the timer below fires.
  Touch_Disable();
  scheduleOnce(
      "Touch_Enable", [this] { Touch_Enable(); }, 1.0f);

  // With the anchor at the top middle, the Y scaling leaves the top edge in place.
  setAnchorPoint({0.5f, 1.0f});
  viewScale();
  schedule("viewScale", [this](float) { viewScale(); });
}

zw::Vec2 GameScreen::storeTouchPoint(zw::Touch* touch) {
  touchPoint = convertToNodeSpace(touch->location());
  return touchPoint;
}

bool GameScreen::onTouchBegan(zw::Touch* touch) {
  storeTouchPoint(touch);
  return true;
}
void GameScreen::onTouchMoved(zw::Touch* touch) {
  storeTouchPoint(touch);
}
void GameScreen::onTouchEnded(zw::Touch* touch) {
  storeTouchPoint(touch);
}

std::string pictureName(const char* pattern, int n) {
  // snprintf cuts the result to 63 characters plus the terminator, so longer names would lose
  // their end.
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}
