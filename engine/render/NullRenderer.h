#pragma once

#include "engine/render/Renderer.h"

namespace zw {

/// Takes every draw and does nothing with it: the scene walk's own cost without a GPU, for
/// tests and benchmarks. Override what a test wants to watch.
class NullRenderer : public Renderer {
 public:
  void beginFrame(Size, Size) override {}
  void endFrame() override {}
  void drawQuads(const TexturePtr&, BlendFunc, const Quad*, size_t) override {}
  void pushScissor(const Rect&) override {}
  void popScissor() override {}
  void beginRenderTexture(RenderTarget&) override {}
  void endRenderTexture() override {}
  void clear(Color4F) override {}
  bool readPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
};

}  // namespace zw
