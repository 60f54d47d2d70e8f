// What every screen of the game shares: the build tail, input switching, the back-key arming,
// the touch point, the banner fit and the sounds by screen. Screens derive from it and keep the
// documented operation names (Touch_Enable, Tap_Sound, KeyBackON, viewScale, ...).
#pragma once

#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "game/core/Layout.h"

/// The effect files a screen plays for its common sound operations ("" plays nothing).
struct ScreenSounds {
  const char* tap = "";
  const char* entry = "";
  const char* vocal = "";
};

class GameScreen : public zw::Layer {
 public:
  GameScreen(const char* className, ScreenSounds sounds);

  // ---- common screen operations ----
  /// Vertical scale = the banner fit.
  void viewScale();
  void Touch_Enable();
  void Touch_Disable();
  void Tap_Sound();
  void Entry_Sound();
  void Start_Vocal();
  /// Switches this layer's key events on.
  void KeyBackON();
  /// The last touch location in this layer's coordinates.
  zw::Vec2 touchPoint;

 protected:
  /// Steps of the build tail after any title/character-specific first step: KeyBackON in 2.0 s,
  /// the one-by-one touch listener, input off and on again in 1.0 s, anchor (0.5, 1), viewScale
  /// now and every frame.
  void buildTail();
  /// Stores the touch's location in this layer's coordinates in touchPoint and returns it.
  zw::Vec2 storeTouchPoint(zw::Touch* touch);
  /// Plays an effect once with the default parameters.
  static unsigned playEffect(const char* file);

  virtual bool onTouchBegan(zw::Touch* touch);
  virtual void onTouchMoved(zw::Touch* touch);
  virtual void onTouchEnded(zw::Touch* touch);

 private:
  ScreenSounds sounds_;
};

/// A picture's file name from a pattern with one "%d" (item 0, where a pattern has one, is the
/// bare default picture).
std::string pictureName(const char* pattern, int n);

/// Builds screen S and wraps it in a scene as its only child; null when the build fails.
template <class S>
std::unique_ptr<zw::Scene> makeScreenScene() {
  auto layer = S::create();
  if (!layer) return nullptr;
  auto scene = zw::Scene::create();
  scene->addChild(std::move(layer), 0);
  return scene;
}

/// The factory idiom: allocate, build, null on failure.
template <class S>
std::unique_ptr<S> makeScreen() {
  auto s = std::make_unique<S>();
  if (!s->init()) return nullptr;
  return s;
}
