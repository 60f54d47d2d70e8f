// What a renderer draws into off screen: a colour buffer of a fixed pixel size, and the GL
// objects behind it, which belong to the renderer that made them on first use. The node that
// draws trees into one, shows it and saves it is the scene's RenderTexture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace zw {

class Renderer;

class RenderTarget {
 public:
  /// A GPU-only colour texture of this size (its GL objects come with the first begin).
  RenderTarget(int width, int height);
  /// Hands its GL objects back to the renderer that made them, if it is still there.
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }
  /// The colour buffer; its rows are stored bottom first, as GL draws them.
  const TexturePtr& texture() const { return texture_; }

 private:
  friend class GLRenderer;
  friend class GLBackend;
  int width_ = 0, height_ = 0;
  TexturePtr texture_;
  // Owned by the renderer that made them (it resets these when it goes).
  Renderer* glOwner_ = nullptr;
  uint32_t glFramebuffer_ = 0, glDepthStencil_ = 0;
  std::vector<uint8_t> saved_;  // read back before a context loss, rows bottom first
};

}  // namespace zw
