#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"

#include <algorithm>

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

namespace {
// Blends under which a transparent source leaves the target as it is, so a quad may skip the
// picture's transparent borders.
bool transparentIsNoOp(BlendFunc b) {
  return b.dst == blend::kOneMinusSrcAlpha || b.dst == blend::kOne;
}
}  // namespace

bool Sprite::quadFor(const AffineTransform& w, Quad& q) const {
  // The part of the picture shown, in picture pixels (origin top-left); where the texture
  // stores less than the picture, the rest is transparent.
  Rect shown = rect_;
  Rect stored = texture_ ? texture_->storedRect() : rect_;
  if (texture_ && transparentIsNoOp(blend_)) {
    float x0 = std::max(shown.minX(), stored.minX()), x1 = std::min(shown.maxX(), stored.maxX());
    float y0 = std::max(shown.minY(), stored.minY()), y1 = std::min(shown.maxY(), stored.maxY());
    if (x1 <= x0 || y1 <= y0) return false;  // only transparent pixels are shown
    shown = {x0, y0, x1 - x0, y1 - y0};
  }
  const float W = size_.width, H = size_.height;
  const float rw = rect_.size.width > 0 ? rect_.size.width : 1;
  const float rh = rect_.size.height > 0 ? rect_.size.height : 1;
  // Local edges of the shown part: x grows with picture x, y falls as picture rows go down.
  float x0 = (shown.minX() - rect_.minX()) * W / rw, x1 = (shown.maxX() - rect_.minX()) * W / rw;
  float yTop = H - (shown.minY() - rect_.minY()) * H / rh;
  float yBottom = H - (shown.maxY() - rect_.minY()) * H / rh;
  if (flippedX_) {
    x0 = W - x0;
    x1 = W - x1;
  }
  if (flippedY_) {
    yTop = H - yTop;
    yBottom = H - yBottom;
  }
  // Texture coordinates of the same part; outside the stored pixels they clamp to its
  // transparent edge.
  const float tw = texture_ ? static_cast<float>(texture_->pixelsWide()) : 1;
  const float th = texture_ ? static_cast<float>(texture_->pixelsHigh()) : 1;
  const float u0 = (shown.minX() - stored.minX()) / tw, u1 = (shown.maxX() - stored.minX()) / tw;
  const float v0 = (shown.minY() - stored.minY()) / th, v1 = (shown.maxY() - stored.minY()) / th;
  const uint8_t o = opacity();
  const Color4B c{o, o, o, o};  // premultiplied white at this opacity
  auto vert = [&](float x, float y, float u, float v) {
    Vec2 p = w.apply({x, y});
    return Vertex{p.x, p.y, u, v, c};
  };
  // Corners named as the picture has them; a flip mirrors their places, not their names.
  const bool fx = flippedX_, fy = flippedY_;
  Vertex left_bottom = vert(x0, yBottom, u0, v1), right_bottom = vert(x1, yBottom, u1, v1);
  Vertex left_top = vert(x0, yTop, u0, v0), right_top = vert(x1, yTop, u1, v0);
  q.bl = fx ? (fy ? right_top : right_bottom) : (fy ? left_top : left_bottom);
  q.br = fx ? (fy ? left_top : left_bottom) : (fy ? right_top : right_bottom);
  q.tl = fx ? (fy ? right_bottom : right_top) : (fy ? left_bottom : left_top);
  q.tr = fx ? (fy ? left_bottom : left_top) : (fy ? right_bottom : right_top);
  return true;
}

Quad Sprite::quadFor(const AffineTransform& w) const {
  Quad q;
  if (!quadFor(w, q)) q.bl = q.br = q.tl = q.tr = Vertex{};
  return q;
}

void Sprite::draw(Renderer& r, const AffineTransform& world) {
  if (!texture_) return;
  // Fully transparent sprites cost nothing, except stamps that must write their zeros.
  if (opacity() == 0 && blend_.dst != blend::kZero) return;
  Quad q;
  if (quadFor(world, q)) r.drawQuad(texture_, blend_, q);
}

}  // namespace zw
