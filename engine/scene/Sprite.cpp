#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"

namespace zw {

Sprite::Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Sprite> Sprite::create(const std::string& fileName) {
  auto s = std::make_unique<Sprite>();
  s->setTexture(fileName);
  return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(TexturePtr tex) {
  auto s = std::make_unique<Sprite>();
  s->setTexture(std::move(tex));
  return s;
}

void Sprite::setTexture(const std::string& fileName) {
  setTexture(TextureCache::instance().load(fileName));
}

void Sprite::setTexture(TexturePtr tex) {
  texture_ = std::move(tex);
  Size s = texture_ ? texture_->contentSize() : Size{};
  setTextureRect({0, 0, s.width, s.height});
}

void Sprite::setTextureRect(const Rect& pixels) {
  rect_ = pixels;
  setContentSize(pixels.size);
}

const std::string& Sprite::textureName() const {
  static const std::string none;
  return texture_ ? texture_->name() : none;
}

Quad Sprite::quadFor(const AffineTransform& w) const {
  Quad q;
  float tw = texture_ ? static_cast<float>(texture_->pixelsWide()) : 1;
  float th = texture_ ? static_cast<float>(texture_->pixelsHigh()) : 1;
  float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
  float v0 = rect_.minY() / th, v1 = rect_.maxY() / th;  // v0 is the top row
  if (flippedX_) std::swap(u0, u1);
  if (flippedY_) std::swap(v0, v1);
  const float W = size_.width, H = size_.height;
  uint8_t o = opacity();
  Color4B c{o, o, o, o};  // premultiplied white at this opacity
  auto vert = [&](float x, float y, float u, float v) {
    Vec2 p = w.apply({x, y});
    return Vertex{p.x, p.y, u, v, c};
  };
  q.bl = vert(0, 0, u0, v1);
  q.br = vert(W, 0, u1, v1);
  q.tl = vert(0, H, u0, v0);
  q.tr = vert(W, H, u1, v0);
  return q;
}

void Sprite::draw(Renderer& r, const AffineTransform& world) {
  if (!texture_) return;
  // Fully transparent sprites cost nothing, except stamps that must write their zeros.
  if (opacity() == 0 && blend_.dst != blend::kZero) return;
  r.drawQuad(texture_, blend_, quadFor(world));
}

}  // namespace zw
