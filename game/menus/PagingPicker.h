// The picker the character and activity selections share: three pages, one on show, paged by a
// next and a previous arrow, a back sprite, and a tap on the page on show to choose it. The page
// on show is a global (isSelectedChar or isWhichLevel) so the next screen can read the choice.
#pragma once

#include <array>

#include "game/app/GameScreen.h"

namespace zw {
class Sprite;
class ParticleSystem;
}  // namespace zw

class PagingPicker : public GameScreen {
 public:
  /// Page sprites indexed by page number 1 to 3 (index 0 unused).
  using Pages = std::array<zw::Sprite*, 4>;

  zw::Sprite* backgroundSprite = nullptr;
  zw::Sprite* raysSprite = nullptr;
  zw::Sprite* nextArrow = nullptr;
  zw::Sprite* prevArrow = nullptr;
  zw::ParticleSystem* selectParticle = nullptr;

  /// Back to the screen before, through the fade.
  virtual void ReplaceHome() = 0;
  /// On to the screen the chosen page leads to, through the fade.
  virtual void ReplaceScene() = 0;

  void onKeyReleased(int keyCode) override;

 protected:
  /// `pagePattern` names page n's picture with one "%d"; `page` is the global holding the page
  /// on show (outlives the screen).
  PagingPicker(const char* className, ScreenSounds sounds, const char* pagePattern,
               const char* backPicture, int& page);

  /// The derived screen's own names for the page sprites and the back sprite.
  virtual Pages& pageSprites() = 0;
  virtual zw::Sprite*& backButton() = 0;

  /// Background, rays, the three pages, the arrows (dimmed at the ends), the back sprite and
  /// the parked particle, in that order.
  void buildPicker();

  bool onTouchBegan(zw::Touch* touch) override;

 private:
  /// Moves the page on show out towards `outX` and brings the page `step` away in.
  void turnPage(int step, float outX);
  zw::Sprite* page(int n);
  void choose(int n);

  const char* pagePattern_;
  const char* backPicture_;
  int& page_;
};
