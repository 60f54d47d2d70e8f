/*
 * Drawing into the offscreen target is bracketed by begin and end, which count their depth so that
 * only the outermost pair reaches the renderer. Clearing and reading back open a pair of their
 * own, which simply nests when the caller already has one open. The renderer is looked up when the
 * outermost pair opens and kept until it closes; if there is none, the work in between is skipped.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"

namespace zw {

std::unique_ptr<RenderTexture> RenderTexture::create(int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  return std::make_unique<RenderTexture>(width, height);
}

RenderTexture::RenderTexture(int width, int height) : target_(width, height) {
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({static_cast<float>(width), static_cast<float>(height)});
}

Renderer* RenderTexture::activeRenderer() const {
  Director* d = Director::instance();
  return d ? d->renderer() : nullptr;
}

void RenderTexture::begin() {
  // Only the step from depth 0 to 1 redirects drawing; clear() inside an open pair just goes from
  // 1 to 2 and back.
  if (beginDepth_++ > 0) return;
  begunWith_ = activeRenderer();
  if (begunWith_) begunWith_->beginRenderTexture(target_);
}

void RenderTexture::end() {
  // An end without a begin is ignored, so the depth cannot fall below zero.
  if (beginDepth_ == 0 || --beginDepth_ > 0) return;
  if (begunWith_) begunWith_->endRenderTexture();
  begunWith_ = nullptr;
}

void RenderTexture::drawNode(Node* n) {
  if (!n) return;
  const bool own = beginDepth_ == 0;
  if (own) begin();
  if (begunWith_) n->visit(*begunWith_, AffineTransform::identity());
  if (own) end();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  begin();
  if (begunWith_) begunWith_->clear({r, g, b, a});
  end();
}

bool RenderTexture::readPixels(Image& out) {
  begin();
  Image img;
  bool ok = begunWith_ && begunWith_->readPixels(img.width, img.height, img.rgba);
  end();
  // Assigned only on success, so a failed read leaves the caller's image as it was.
  if (ok) out = std::move(img);
  return ok;
}

bool RenderTexture::saveToFile(const std::string& fileName) {
  const std::string path = FileUtils::instance().writablePath() + fileName;
  Image img;
  std::vector<uint8_t> png;
  const char* why = nullptr;
  if (!activeRenderer())
    why = "no renderer";
  else if (!readPixels(img))
    why = "cannot read the picture";
  else if (!encodePng(img, png, kPngLevel))
    why = "cannot encode it";
  else if (!FileUtils::writeFileAtomic(path, png.data(), png.size()))
    why = "cannot write the file";
  if (why) log("render texture: \"%s\" not saved (%s)", path.c_str(), why);
  traceRecord(TraceEvent("file").str("path", fileName).boolean("ok", why == nullptr));
  return why == nullptr;
}

void RenderTexture::draw(Renderer& r, const AffineTransform& w) {
  // The colour buffer's first row is the bottom of the picture, so v runs upwards here.
  const float W = static_cast<float>(pixelsWide()), H = static_cast<float>(pixelsHigh());
  const uint8_t o = opacity();
  if (beginDepth_ > 0) return;  // sampling the target being drawn into is undefined in GL
  // With a destination factor of zero, even a fully transparent quad overwrites what is behind it,
  // so it must still be drawn.
  if (o == 0 && blend_.dst != blend::kZero) return;
  const Color4B c{o, o, o, o};
  auto vert = [&](float x, float y, float u, float v) {
    Vec2 p = w.apply({x, y});
    return Vertex{p.x, p.y, u, v, c};
  };
  Quad q{vert(0, 0, 0, 0), vert(W, 0, 1, 0), vert(0, H, 0, 1), vert(W, H, 1, 1)};
  r.drawQuad(target_.texture(), blend_, q);
}

}  // namespace zw
