// A picture in memory: premultiplied RGBA8 pixels, uploaded to the GPU by the renderer on first
// use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace zw {

class Texture2D {
 public:
  /// Takes premultiplied RGBA8 pixels, rows from the top.
  Texture2D(std::string name, int width, int height, std::vector<uint8_t> pixels);
  /// A GPU-only texture (a render target's colour buffer); no pixels on the CPU side.
  Texture2D(std::string name, int width, int height);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  const std::string& name() const { return name_; }
  /// Unique to this texture for the process's life (an address may be reused once it goes).
  uint64_t serial() const { return serial_; }
  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }
  /// Size of the picture in design units (one pixel is one unit), trimmed borders included.
  Size contentSize() const { return original_; }
  /// Where the stored pixels sit in the picture (pixels, origin top-left): the whole picture,
  /// or its part inside transparent borders that were cut off at load time.
  const Rect& storedRect() const { return stored_; }
  /// Declares the stored pixels a part of a larger picture (see storedRect).
  void setTrimmed(Size original, const Rect& stored) {
    original_ = original;
    stored_ = stored;
  }
  bool isPlaceholder() const { return placeholder_; }
  /// Every pixel fully opaque (known from the pixels it was made with; false for GPU-only).
  bool isOpaque() const { return opaque_; }
  void markPlaceholder() { placeholder_ = true; }
  /// Bytes the texture takes on the GPU (or would take once uploaded).
  size_t byteSize() const { return static_cast<size_t>(width_) * height_ * 4; }

  /// CPU pixels, kept until the renderer uploads them (empty afterwards, unless the renderer
  /// keeps them).
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  void releasePixels() { std::vector<uint8_t>().swap(pixels_); }

  /// GL texture name; 0 until the renderer uploads it. Set only by the renderer.
  uint32_t glName() const { return glName_; }
  void setGlName(uint32_t n) { glName_ = n; }

  /// Called with the GL name when a texture is destroyed (installed by the GL renderer).
  static void setGlDeleter(void (*deleter)(uint32_t));

 private:
  std::string name_;
  uint64_t serial_;
  int width_ = 0, height_ = 0;
  Size original_;
  Rect stored_;
  std::vector<uint8_t> pixels_;
  uint32_t glName_ = 0;
  bool placeholder_ = false;
  bool opaque_ = false;
};

using TexturePtr = std::shared_ptr<Texture2D>;

/// One opaque white pixel, shared by whatever draws quads of a plain colour (the vertex colour
/// tints it): fades, scroll bars, overlays. Take it each frame rather than keeping it: after the
/// renderer that held its pixels has gone, the next call makes a fresh one.
TexturePtr whiteTexture();

}  // namespace zw
