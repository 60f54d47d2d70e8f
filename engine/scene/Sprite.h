// A textured rectangle. Its picture changes by file name; its content size follows the picture.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace zw {

class Sprite : public Node {
 public:
  Sprite();
  /// A sprite showing the named picture (a placeholder when it does not load).
  static std::unique_ptr<Sprite> create(const std::string& fileName);
  static std::unique_ptr<Sprite> createWithTexture(TexturePtr tex);

  /// Shows another picture; the content size becomes the picture's size.
  void setTexture(const std::string& fileName);
  void setTexture(TexturePtr tex);
  /// Shows part of the picture (pixels, origin top-left) at that size.
  void setTextureRect(const Rect& pixels);
  const TexturePtr& texture() const { return texture_; }
  const std::string& textureName() const;

  void setFlippedX(bool f) { flippedX_ = f; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool f) { flippedY_ = f; }
  bool isFlippedY() const { return flippedY_; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }

  void draw(Renderer& r, const AffineTransform& world) override;
  /// The quad this sprite draws under a world transform (degenerate when nothing shows).
  Quad quadFor(const AffineTransform& world) const;
  /// The same; false when the part shown is only trimmed-off transparent border.
  bool quadFor(const AffineTransform& world, Quad& out) const;

 private:
  TexturePtr texture_;
  Rect rect_;
  bool flippedX_ = false, flippedY_ = false;
  BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace zw
