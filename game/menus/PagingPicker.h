// The picker the character and activity selections share: a row of pages (the characters, the
// activities), one on show, paged by a next and a previous arrow, a back sprite, and a tap on the
// page on show to choose it. The page on show is a global (isSelectedChar or isWhichLevel) so the
// next screen can read the choice.
#pragma once

#include <string>
#include <vector>

#include "game/core/GameScreen.h"

namespace zw {
class Sprite;
class ParticleSystem;
}  // namespace zw

class PagingPicker : public GameScreen {
 public:
  /// Page sprites indexed by page number 1 to n (index 0 unused).
  using Pages = std::vector<zw::Sprite*>;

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
  /// `pagePictures` holds page n's picture at n - 1; `page` is the global holding the page on
  /// show, 1 to n (it outlives the screen).
  PagingPicker(const char* className, ScreenSounds sounds, std::vector<std::string> pagePictures,
               const char* backPicture, int& page);

  int pageCount() const { return static_cast<int>(pagePictures_.size()); }

  /// The derived screen's own names for the page sprites and the back sprite.
  virtual Pages& pageSprites() = 0;
  virtual zw::Sprite*& backButton() = 0;

  /// Background, rays, the pages, the arrows (dimmed at the ends), the back sprite and
  /// the parked particle, in that order.
  void buildPicker();

  bool onTouchBegan(zw::Touch* touch) override;

 private:
  /// Moves the page on show out towards `outX` and brings the page `step` away in.
  void turnPage(int step, float outX);
  zw::Sprite* page(int n);
  void choose(int n);

  std::vector<std::string> pagePictures_;
  const char* backPicture_;
  int& page_;
};
