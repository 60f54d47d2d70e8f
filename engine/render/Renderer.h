// What the scene graph draws through: the GL renderer records the draws and executes them (see
// docs/render.md); a renderer of nothing (tests of pure logic) may ignore every call. All
// coordinates are design units, y up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace zw {

/// OpenGL blend factors (the numbers particle files use).
namespace blend {
constexpr uint32_t kZero = 0, kOne = 1, kSrcColor = 0x0300, kOneMinusSrcColor = 0x0301,
                   kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303, kDstAlpha = 0x0304,
                   kOneMinusDstAlpha = 0x0305, kDstColor = 0x0306, kOneMinusDstColor = 0x0307;
}

struct BlendFunc {
  uint32_t src = blend::kOne;
  uint32_t dst = blend::kOneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;
  /// Premultiplied-alpha "over", the default of every sprite.
  static constexpr BlendFunc premultiplied() { return {blend::kOne, blend::kOneMinusSrcAlpha}; }
  /// Source replaces the target (erasing with a transparent stamp).
  static constexpr BlendFunc replace() { return {blend::kOne, blend::kZero}; }
};

struct Vertex {
  float x = 0, y = 0;  ///< world (or render-target) position
  float u = 0, v = 0;  ///< texture coordinates, v = 0 at the top row of the picture
  Color4B color;       ///< premultiplied colour and opacity
};

/// Corners of one textured rectangle.
struct Quad {
  Vertex bl, br, tl, tr;
};

class RenderTarget;

struct FrameStats {
  int drawCalls = 0;  ///< GL draw calls issued
  int quads = 0;      ///< quads submitted
  /// Pixels rasterised into any target: the quads as drawn (empty parts left out, hidden
  /// parts cut away), clipped to their target and scissor. Divided by the frame's pixels it
  /// is the frame's overdraw.
  double pixels = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Starts a frame on the default framebuffer: frame size in pixels, design canvas size.
  virtual void beginFrame(Size framePixels, Size design) = 0;
  /// Flushes and finishes the frame (the backend swaps buffers afterwards).
  virtual void endFrame() = 0;

  /// Queues quads; consecutive quads with the same texture and blend go in one draw call, and
  /// so may small quads of a few different textures (the GL renderer's texture units).
  virtual void drawQuads(const TexturePtr& texture, BlendFunc blend, const Quad* quads,
                         size_t count) = 0;
  void drawQuad(const TexturePtr& texture, BlendFunc blend, const Quad& q) {
    drawQuads(texture, blend, &q, 1);
  }

  /// Clips what follows to a world rectangle, intersected with the enclosing clip.
  virtual void pushScissor(const Rect& world) = 0;
  virtual void popScissor() = 0;

  /// Redirects drawing into a render texture until the matching end; these nest.
  virtual void beginRenderTexture(RenderTarget& target) = 0;
  virtual void endRenderTexture() = 0;
  /// Clears the current target (render texture or frame) to a colour (straight alpha, 0..1).
  virtual void clear(Color4F color) = 0;
  /// Reads the current target back as RGBA8 rows from the top: a render texture with straight
  /// alpha, the frame as a screen shows it (opaque).
  virtual bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
  /// A render texture is going: free what this renderer made for it (called by its destructor).
  virtual void releaseRenderTexture(RenderTarget&) {}

  /// Counts of the last finished frame: what was drawn since the frame before it ended, so
  /// drawing into render textures between frames counts too.
  const FrameStats& lastFrameStats() const { return lastStats_; }

 protected:
  FrameStats stats_;
  FrameStats lastStats_;
};

}  // namespace zw
