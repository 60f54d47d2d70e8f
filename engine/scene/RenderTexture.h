// An offscreen picture that is also a node: draw node trees into it, clear it, read it back or
// save it as a PNG, and show it like a sprite (anchor centre, content size = its pixel size).
// Its unit is one pixel; y is up. It works through Director::instance()->renderer(); with no
// renderer attached every call is a harmless no-op (bool calls return false), so scenes that
// hold render textures can be built in pure-logic tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace zw {

class RenderTexture : public Node {
 public:
  /// RGBA8 colour with depth 24 / stencil 8 where the GPU has them; null for a size below 1.
  static std::unique_ptr<RenderTexture> create(int width, int height);
  RenderTexture(int width, int height);

  /// Redirects drawing into this texture until end(); pairs may nest across textures.
  void begin();
  void end();
  /// Draws n and its children with n's own transform and nothing above it (between begin and
  /// end; on its own it begins and ends around the draw).
  void drawNode(Node* n);
  /// Fills the whole texture with a colour (straight alpha, 0-1); works outside begin/end.
  void clear(float r, float g, float b, float a);
  /// The picture as straight-alpha RGBA8, rows from the top (top row = top of the picture).
  bool readPixels(Image& out);
  /// Writes the picture as a PNG with alpha into FileUtils' writable folder, atomically
  /// replacing an older file. Records a `file` trace event; a failure also logs one line.
  bool saveToFile(const std::string& fileName);

  int pixelsWide() const { return target_.pixelsWide(); }
  int pixelsHigh() const { return target_.pixelsHigh(); }
  /// The colour buffer. Its rows are stored bottom first (as GL draws them), so a plain sprite
  /// showing it must be flipped vertically.
  const TexturePtr& texture() const { return target_.texture(); }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }

  void draw(Renderer& r, const AffineTransform& world) override;

  /// zlib level of saved PNGs (0 stores; any other level deflates run-length, in parallel row
  /// bands, for a file about 1.1 x what zlib's default level gives; see engine_render_bench).
  static constexpr int kPngLevel = 1;

 private:
  Renderer* activeRenderer() const;

  RenderTarget target_;
  BlendFunc blend_ = BlendFunc::premultiplied();
  Renderer* begunWith_ = nullptr;  // renderer of the open begin(), if any
  int beginDepth_ = 0;
};

}  // namespace zw
