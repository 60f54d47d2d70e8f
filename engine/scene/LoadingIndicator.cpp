/*
 * Draws a ring of fading dots over a translucent black disc as a single batch of quads. Every quad
 * samples one generated white disc texture, and its vertex colour supplies the shade and opacity.
 * No animation state is kept: the picture depends only on the design size and the seconds passed
 * in.
 */
#include "engine/scene/LoadingIndicator.h"

#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace zw {
namespace {

constexpr int kDiscPixels = 32;
constexpr int kDots = 8;
constexpr float kBackRadius = 58, kRingRadius = 32, kDotRadius = 9;

// A soft-edged white disc, made once (again after its GL copy went with a renderer).
TexturePtr discTexture() {
  static TexturePtr disc;
  // Rebuilt only when both the GL texture and the CPU pixels are gone; either one alone is enough
  // to keep it.
  if (!disc || (disc->glName() == 0 && disc->pixels().empty())) {
    std::vector<uint8_t> px(kDiscPixels * kDiscPixels * 4);
    const float r = kDiscPixels / 2.0f;
    for (int y = 0; y < kDiscPixels; ++y) {
      for (int x = 0; x < kDiscPixels; ++x) {
        const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
        // With r = 16, coverage is full up to d = 14.5 and zero from 15.5, so the border texels
        // stay transparent.
        const float a = std::fmin(1.0f, std::fmax(0.0f, r - 1 - d + 0.5f));
        const auto v = static_cast<uint8_t>(std::lround(a * 255));
        for (int c = 0; c < 4; ++c) px[(y * kDiscPixels + x) * 4 + c] = v;  // premultiplied
      }
    }
    disc = std::make_shared<Texture2D>("<loading-disc>", kDiscPixels, kDiscPixels, std::move(px));
  }
  return disc;
}

Quad disc(Vec2 c, float radius, Color4B colour) {
  return {{c.x - radius, c.y - radius, 0, 1, colour},
          {c.x + radius, c.y - radius, 1, 1, colour},
          {c.x - radius, c.y + radius, 0, 0, colour},
          {c.x + radius, c.y + radius, 1, 0, colour}};
}

Color4B grey(float level, float alpha) {
  const auto a = static_cast<uint8_t>(std::lround(alpha * 255));
  // Colour is scaled by alpha to match the premultiplied blend used for the draw.
  const auto v = static_cast<uint8_t>(std::lround(level * alpha * 255));
  return {v, v, v, a};
}

}  // namespace

void drawLoadingIndicator(Renderer& renderer, Size design, double seconds) {
  const Vec2 centre{design.width / 2, design.height / 2};
  Quad quads[kDots + 1];
  quads[0] = disc(centre, kBackRadius, grey(0, 0.55f));
  // The bright dot goes round clockwise once a second; the ones behind it fade.
  const double turn = seconds - std::floor(seconds);
  for (int i = 0; i < kDots; ++i) {
    const double a = M_PI / 2 - 2 * M_PI * i / kDots;
    const Vec2 at{centre.x + kRingRadius * static_cast<float>(std::cos(a)),
                  centre.y + kRingRadius * static_cast<float>(std::sin(a))};
    double behind = turn * kDots - i;
    // Wraps into 0 to 8: at turn 0.25, dot 2 gives 0 (alpha 1), dot 1 gives 1 (0.9) and dot 3
    // wraps from -1 to 7 (0.3).
    behind -= std::floor(behind / kDots) * kDots;
    quads[i + 1] = disc(at, kDotRadius, grey(1, static_cast<float>(1 - 0.8 * behind / kDots)));
  }
  renderer.drawQuads(discTexture(), BlendFunc::premultiplied(), quads, kDots + 1);
}

}  // namespace zw
