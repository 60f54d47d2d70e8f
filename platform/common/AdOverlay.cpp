/*
 * Draws the simulated ads as one batch of flat quads over the finished frame, and decides when a
 * full-window ad may be closed. The ad network holds which ad is up, and this class asks it afresh
 * each time. Its own state is the screen's measures and a clock, which the network's callback
 * zeroes, update() runs while an ad is up, and the close button and countdown bar both read. A tap
 * or the back key ends in close(), which traces the ad and then tells the network.
 */
#include "platform/common/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/services/FakeAdNetwork.h"
#include "platform/common/PixelText.h"
#include "platform/common/SolidQuad.h"

namespace zw {
namespace {

constexpr Color4B kInk{40, 44, 80, 255};
constexpr Color4B kYellow{250, 214, 90, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// Premultiplied: the renderer blends with one / one-minus-source-alpha.
Color4B premultiplied(Color4B c) {
  // The products are computed as int, so they cannot overflow a byte; division rounds down. {20,
  // 20, 40, 235} becomes {18, 18, 36, 235}.
  return {static_cast<uint8_t>(c.r * c.a / 255), static_cast<uint8_t>(c.g * c.a / 255),
          static_cast<uint8_t>(c.b * c.a / 255), c.a};
}

Quad rectQuad(const Rect& r, Color4B c) {
  return solidQuad(r, premultiplied(c));
}

Quad bar(Vec2 a, Vec2 b, float width, Color4B c) {
  Vec2 d = b - a;
  float len = d.length();
  // Half the width, at right angles to the line. From (665, 925) to (715, 975) at width 12, n is
  // about (-4.24, 4.24). Equal ends give a zero offset instead of a division by zero.
  Vec2 n = len > 0 ? Vec2{-d.y / len, d.x / len} * (width / 2) : Vec2{};
  // The unit rectangle only supplies a filled-in quad; all four corners are then moved, since a
  // Rect cannot be slanted.
  Quad q = rectQuad({0, 0, 1, 1}, c);
  q.bl.x = a.x - n.x, q.bl.y = a.y - n.y;
  q.br.x = b.x - n.x, q.br.y = b.y - n.y;
  q.tl.x = a.x + n.x, q.tl.y = a.y + n.y;
  q.tr.x = b.x + n.x, q.tr.y = b.y + n.y;
  return q;
}

/// The "Ad" label: text on a badge whose lower-left corner is `at`; returns the badge.
Rect addLabel(std::vector<Quad>& q, Vec2 at, float pixel, Color4B badge, Color4B ink) {
  Size t = pixelTextSize(AdOverlay::kLabel, pixel);
  Rect r{at, {t.width + 4 * pixel, t.height + 4 * pixel}};
  q.push_back(rectQuad(r, badge));
  addPixelText(q, AdOverlay::kLabel, at + Vec2{2 * pixel, 2 * pixel}, pixel, premultiplied(ink));
  return r;
}

}  // namespace

AdOverlay::AdOverlay(FakeAdNetwork& ads) : ads_(ads) {
  ads_.setOnFullScreen([this](const std::string& placement) {
    // Without this a second ad would show its close button at once.
    shownFor_ = 0;
    TraceEvent e("ad");
    e.str("call", "overlay").str("placement", placement).str("label", kLabel);
    if (!title().empty()) e.str("title", title());
    traceRecord(std::move(e));
  });
}

AdOverlay::~AdOverlay() {
  // The callback holds `this`, so it must not outlive the overlay.
  ads_.setOnFullScreen({});
}

void AdOverlay::setScreen(Size framePixels, Size design, float pixelsPerDp) {
  // Sizes that are not positive keep the last good ones: frame_ is a divisor in closeTouchRect()
  // and draw().
  if (framePixels.width > 0 && framePixels.height > 0) frame_ = framePixels;
  if (design.width > 0 && design.height > 0) design_ = design;
  if (pixelsPerDp > 0) pixelsPerDp_ = pixelsPerDp;
}

void AdOverlay::update(double dt) {
  if (isBlocking()) shownFor_ += dt;
}

const std::string& AdOverlay::fullScreenPlacement() const {
  return ads_.fullScreenUp();
}

std::string AdOverlay::title() const {
  return fullScreenPlacement() == FakeAdNetwork::kRewarded ? kRewardedTitle : "";
}

Rect AdOverlay::closeTouchRect() const {
  // At 3 pixels per dp on a 1080 x 1920 frame with a 768 x 1024 design, 48 dp is 102.4 units wide
  // but 76.8 high, so the target is 102.4 x 100.
  const Rect button = closeButtonRect();
  // Design units that make kMinTouchDp on this screen, each way (the fit may stretch).
  const float w =
      std::max(button.size.width, kMinTouchDp * pixelsPerDp_ * design_.width / frame_.width);
  const float h =
      std::max(button.size.height, kMinTouchDp * pixelsPerDp_ * design_.height / frame_.height);
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires,
  // when the target is wider than the design.
  const float x = std::clamp(button.midX() - w / 2, 0.0f, std::max(0.0f, design_.width - w));
  const float y = std::clamp(button.midY() - h / 2, 0.0f, std::max(0.0f, design_.height - h));
  return {x, y, w, h};
}

void AdOverlay::close(const char* by) {
  // Game time stands still under the ad: how long it was up is said here.
  traceRecord(TraceEvent("ad")
                  .str("call", "close")
                  .str("placement", fullScreenPlacement())
                  .str("by", by)
                  .num("after", std::round(shownFor_ * 1000) / 1000));
  // Last, because the trace above reads the placement while the network still reports it.
  ads_.fullScreenClosed();
}

bool AdOverlay::touchEnded(Vec2 p) {
  if (!isBlocking()) return false;
  if (isCloseButtonShown() && closeTouchRect().containsPoint(p)) close("tap");
  // A miss, or a touch before the button shows, is taken too, so GameSession does not pass it to
  // the game.
  return true;
}

bool AdOverlay::backKey() {
  if (!isBlocking()) return false;
  if (isCloseButtonShown()) close("back");
  return true;
}

void AdOverlay::draw(Renderer& r) {
  std::vector<Quad> q;
  const Size design = design_;
  int bannerPx = ads_.bannerHeight("");
  if (bannerPx > 0) {
    // Frame pixels to design units: 100 pixels on a 2048-pixel-high frame are 50 units of 1024,
    // and the text pixel below is then 3.
    float h = bannerPx * design.height / frame_.height;
    q.push_back(rectQuad({0, 0, design.width, h}, kInk));
    q.push_back(rectQuad({8, 6, design.width - 16, h - 12}, kYellow));
    float pixel = std::max(1.0f, std::floor(h / 16));
    float badgeH = pixelTextSize(kLabel, pixel).height + 4 * pixel;
    addLabel(q, {20, (h - badgeH) / 2}, pixel, kInk, kYellow);
  }
  if (isBlocking()) {
    const bool rewarded = fullScreenPlacement() == FakeAdNetwork::kRewarded;
    q.push_back(rectQuad({0, 0, design.width, design.height}, {20, 20, 40, 235}));
    Color4B panel = rewarded ? Color4B{120, 200, 160, 255} : Color4B{130, 160, 230, 255};
    q.push_back(rectQuad({84, 262, 600, 500}, panel));
    addLabel(q, {24, design.height - 104}, 8, kYellow, kInk);
    if (const std::string t = title(); !t.empty()) {
      const float pixel = 6;
      Size s = pixelTextSize(t, pixel);
      addPixelText(q, t, {(design.width - s.width) / 2, 640}, pixel, kWhite);
    }
    // The countdown empties a bar; the close button appears when it is empty.
    float left = static_cast<float>(std::clamp(1.0 - shownFor_ / kCloseAfter, 0.0, 1.0));
    q.push_back(rectQuad({134, 300, 500, 30}, {60, 60, 90, 255}));
    // After 1.5 of the 3 seconds `left` is 0.5 and the bar 250 units long; the clamp holds it at
    // zero afterwards.
    q.push_back(rectQuad({134, 300, 500 * left, 30}, kWhite));
    if (isCloseButtonShown()) {
      Rect c = closeButtonRect();
      q.push_back(rectQuad(c, kWhite));
      Vec2 a{c.minX() + 25, c.minY() + 25}, b{c.maxX() - 25, c.maxY() - 25};
      q.push_back(bar(a, b, 12, {30, 30, 30, 255}));
      q.push_back(bar({a.x, b.y}, {b.x, a.y}, 12, {30, 30, 30, 255}));
    }
  }
  if (!q.empty()) r.drawQuads(whiteTexture(), BlendFunc::premultiplied(), q.data(), q.size());
}

}  // namespace zw
