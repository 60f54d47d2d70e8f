// What the simulated ad network puts on the screen, drawn over the game's frame by the players:
// the banner strip at the bottom while the banner is shown, and full-window interstitial or
// rewarded overlays with a countdown and a close button. A full-window ad takes the input while
// shown; its close button appears after kCloseAfter seconds (children must be able to close an
// ad within 5 s).
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace zw {

class FakeAdNetwork;
class Renderer;

class AdOverlay {
 public:
  static constexpr double kCloseAfter = 3.0;

  /// Hooks into the network's full-screen callback.
  explicit AdOverlay(FakeAdNetwork& ads);
  ~AdOverlay();

  void update(double dt);
  /// True while a full-window ad is up (the game hears no touches then).
  bool isBlocking() const { return !fullScreen_.empty(); }
  const std::string& fullScreenPlacement() const { return fullScreen_; }
  bool isCloseButtonShown() const { return isBlocking() && shownFor_ >= kCloseAfter; }
  /// Where the close button sits (design coordinates).
  Rect closeButtonRect() const { return {640, 900, 100, 100}; }
  /// A touch released at a design point: closes the ad when it hits the close button.
  /// Returns true when the overlay took the touch.
  bool touchEnded(Vec2 design);
  /// Draws over the frame the renderer has just drawn (design units; frame pixels for sizes).
  void draw(Renderer& r, Size framePixels, Size design);

 private:
  FakeAdNetwork& ads_;
  std::string fullScreen_;
  double shownFor_ = 0;
  TexturePtr white_;
};

}  // namespace zw
