// The title screen: title art, a turning ray, play, the sound switch, rate and more apps, all
// brought in with small animations. Building it starts a new game (activity, character and
// item choices back to their first values); the back key hands the exit question to the host.
#pragma once

#include <functional>
#include <memory>

#include "game/core/GameScreen.h"

namespace zw {
class Sprite;
class ParticleSystem;
}  // namespace zw

class Main_Screen : public GameScreen {
 public:
  Main_Screen();
  static std::unique_ptr<Main_Screen> create();
  static std::unique_ptr<zw::Scene> createScene();
  bool init() override;

  /// To the character selection, through the fade.
  void ReplaceScene();
  /// Input on again, then the review prompt (forced).
  void RateView();
  /// Input on again, then the maker's store page.
  void MoreApp();

  void onKeyReleased(int keyCode) override;

  zw::Sprite* backgroundSprite = nullptr;
  zw::Sprite* characterSprite = nullptr;
  zw::Sprite* raysSprite = nullptr;
  zw::Sprite* handSprite1 = nullptr;
  zw::Sprite* handSprite2 = nullptr;
  zw::Sprite* titleSprite = nullptr;
  zw::Sprite* soundButton = nullptr;
  zw::Sprite* rateButton = nullptr;
  zw::Sprite* playButton = nullptr;
  zw::Sprite* moreAppsButton = nullptr;
  zw::ParticleSystem* playParticle = nullptr;

 protected:
  bool onTouchBegan(zw::Touch* touch) override;
  void onTouchEnded(zw::Touch* touch) override;

 private:
  void addSprites();
  /// Applies isSound to the switch's picture and the volumes.
  void showSoundState();
  /// Pressed look for 2 * d (opacity 250 meanwhile, so the button ignores taps), then `then`.
  void press(zw::Sprite* button, double d, std::function<void()> then = nullptr);
};
