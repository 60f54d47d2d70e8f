// What the simulated ad network puts on the screen, drawn over the game's frame by the players:
// the banner strip at the bottom while the banner is shown, and full-window interstitial or
// rewarded overlays with a countdown and a close button. Each carries an "Ad" label; the rewarded
// one says what watching it is for. A full-window ad takes the input while shown, the back key
// included; its close button appears after kCloseAfter seconds (children must be able to close
// an ad within 5 s) and its touch target is at least kMinTouchDp on each side.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace zw {

class FakeAdNetwork;
class Renderer;

class AdOverlay {
 public:
  static constexpr double kCloseAfter = 3.0;
  static constexpr float kMinTouchDp = 48;  ///< device-independent pixels
  static constexpr const char* kLabel = "Ad";
  static constexpr const char* kRewardedTitle = "Watch to unlock";

  /// Hooks into the network's full-screen callback.
  explicit AdOverlay(FakeAdNetwork& ads);
  ~AdOverlay();

  /// The screen drawn on: its frame in pixels, the design size, and frame pixels per
  /// device-independent pixel (1 on a desktop at 100 %, the display density on a phone).
  void setScreen(Size framePixels, Size design, float pixelsPerDp);
  void update(double dt);
  /// True while a full-window ad is up (the game hears no touches or keys then).
  bool isBlocking() const { return !fullScreenPlacement().empty(); }
  const std::string& fullScreenPlacement() const;
  /// The words over the full-window ad on show beside its label ("" when there are none).
  std::string title() const;
  bool isCloseButtonShown() const { return isBlocking() && shownFor_ >= kCloseAfter; }
  /// Where the close button is drawn (design coordinates).
  Rect closeButtonRect() const { return {640, 900, 100, 100}; }
  /// Where a touch closes the ad: the button grown to at least kMinTouchDp each way, kept on
  /// the canvas.
  Rect closeTouchRect() const;
  /// A touch released at a design point: closes the ad when it hits the close button.
  /// Returns true when the overlay took the touch.
  bool touchEnded(Vec2 design);
  /// The back key: taken while an ad is up; it closes the ad once the close button shows.
  /// Returns true when the overlay took it.
  bool backKey();
  /// Draws over the frame the renderer has just drawn (design units).
  void draw(Renderer& r);

 private:
  void close(const char* by);

  FakeAdNetwork& ads_;
  double shownFor_ = 0;
  Size frame_{768, 1024}, design_{768, 1024};
  float pixelsPerDp_ = 1;
};

}  // namespace zw
