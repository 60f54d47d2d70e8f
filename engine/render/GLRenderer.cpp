#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/GLBackend.h"
#include "engine/render/passes/FillCuller.h"
#include "engine/render/passes/FrameDamage.h"

namespace zw {
namespace {
GLRenderer* gActive = nullptr;
}

struct GLRenderer::Target {
  GLBackend::Target gl;
  std::vector<PixelRect> scissors;
  RenderTarget* renderTarget = nullptr;  // null for the frame
  bool usable = true;
  bool isFrame = false;
  PixelRect clip() const { return scissors.empty() ? gl.whole() : scissors.back(); }
};

struct GLRenderer::State {
  GLBackend gl;
  FillCuller culler;
  FrameDamage damage;
  std::vector<Target> targets;   // frame first (while a frame runs), then render textures
  DrawList recorded;             // the current target's draws, not drawn yet
  std::vector<TexturePtr> held;  // what they draw with, until they are
  DrawList cut;                  // the recorded draws cut to the frame's damage
  PixelRect frameViewport, lastFrame{0, 0, 768, 1024};
  std::unordered_set<RenderTarget*> renderTextures;
  Target* top() { return targets.empty() ? nullptr : &targets.back(); }
};

GLRenderer::GLRenderer() : s_(std::make_unique<State>()) {}

std::unique_ptr<GLRenderer> GLRenderer::create() {
  assert(!gActive && "one GLRenderer at a time");
  if (!glGetString(GL_VERSION)) {
    log("renderer: no current GL context");
    return nullptr;
  }
  std::unique_ptr<GLRenderer> r(new GLRenderer());
  if (!r->s_->gl.init()) return nullptr;
  gActive = r.get();
  Texture2D::setGlDeleter(&GLRenderer::deleteGlTexture);
  return r;
}

GLRenderer::~GLRenderer() {
  s_->recorded.clear();
  s_->held.clear();
  for (RenderTarget* rt : s_->renderTextures) {
    s_->gl.deleteFramebuffer(*rt);
    rt->glOwner_ = nullptr;
  }
  s_->gl.destroy();
  // Their pixels went to the GPU that is going away; the cache must load them afresh.
  TextureCache::instance().removeTexturesWithoutPixels();
  if (gActive == this) {
    gActive = nullptr;
    Texture2D::setGlDeleter(nullptr);
  }
}

void GLRenderer::setFrameFramebuffer(uint32_t fbo) {
  frameFbo_ = fbo;
  s_->damage.invalidate();
}

void GLRenderer::setFrameViewport(int x, int y, int width, int height) {
  s_->frameViewport = {x, y, x + width, y + height};
}

void GLRenderer::setFrameKeepsPixels(bool on) {
  frameKeepsPixels_ = on;
  s_->damage.invalidate();
}

void GLRenderer::redrawWhole() {
  s_->damage.invalidate();
}

size_t GLRenderer::textureCount() const {
  return s_->gl.textureCount();
}

size_t GLRenderer::textureBytes() const {
  return s_->gl.textureBytes();
}

size_t GLRenderer::renderTargetCount() const {
  return s_->renderTextures.size();
}

std::vector<RenderTarget*> GLRenderer::abandonContext() {
  s_->damage.invalidate();
  s_->recorded.clear();
  s_->held.clear();
  s_->targets.clear();
  std::vector<RenderTarget*> known(s_->renderTextures.begin(), s_->renderTextures.end());
  for (RenderTarget* rt : known) {
    rt->glFramebuffer_ = rt->glDepthStencil_ = 0;
    rt->glOwner_ = nullptr;
  }
  s_->renderTextures.clear();
  s_->gl.abandon();
  return known;
}

void GLRenderer::saveRenderTextures() {
  flush();
  for (RenderTarget* rt : s_->renderTextures) s_->gl.readFramebuffer(*rt, rt->saved_);
  rebind();
}

void GLRenderer::dropSavedRenderTextures() {
  for (RenderTarget* rt : s_->renderTextures) std::vector<uint8_t>().swap(rt->saved_);
}

void GLRenderer::restoreRenderTextures(const std::vector<RenderTarget*>& targets) {
  // The host owns the framebuffer binding between frames.
  const uint32_t bound = s_->gl.boundFramebuffer();
  for (RenderTarget* rt : targets) prepare(*rt);
  s_->gl.bindFramebuffer(bound);
}

void GLRenderer::deleteGlTexture(uint32_t name) {
  if (!gActive) return;
  if (const uint64_t serial = gActive->s_->gl.deleteTexture(name))
    gActive->s_->culler.forget(serial);
}

bool GLRenderer::upload(Texture2D& tex) {
  if (tex.glName()) return true;
  if (!s_->gl.upload(tex)) return false;
  s_->culler.learn(tex);
  if (!keepPixels_) tex.releasePixels();
  return true;
}

bool GLRenderer::prepare(RenderTarget& rt) {
  if (rt.glOwner_ == this && rt.glFramebuffer_) return true;
  if (rt.glOwner_ == this) return false;  // tried and failed before
  flush();
  rt.glOwner_ = this;
  s_->renderTextures.insert(&rt);
  // What was read back before a lost context, or cleared to transparent.
  const bool restoring = rt.saved_.size() == static_cast<size_t>(rt.width_) * rt.height_ * 4;
  const bool ok = s_->gl.createFramebuffer(rt, &rt.saved_);
  std::vector<uint8_t>().swap(rt.saved_);
  if (ok) {
    if (frameKeepsPixels_)
      s_->damage.textureChanged(rt.texture_->serial(), {0, 0, rt.width_, rt.height_});
    // Cleared: nothing shows until something is drawn. Restored pixels are unknown to the
    // culler, which then takes them as showing anything and hiding nothing.
    if (!restoring) s_->culler.targetCleared(*rt.texture_, true, false);
  }
  rebind();
  return ok;
}

void GLRenderer::releaseRenderTexture(RenderTarget& rt) {
  if (rt.glOwner_ != this) return;
  flush();
  s_->gl.deleteFramebuffer(rt);
  rt.glOwner_ = nullptr;
  s_->renderTextures.erase(&rt);
  // Gone between its begin and end: its place on the stack goes too, and what is drawn next
  // goes to the target under it.
  const bool current = s_->top() && s_->top()->renderTarget == &rt;
  std::erase_if(s_->targets, [&](const Target& t) { return t.renderTarget == &rt; });
  if (current) rebind();
}

void GLRenderer::rebind() {
  if (const Target* t = s_->top())
    s_->gl.bind(t->gl);
  else
    s_->gl.bindFramebuffer(frameFbo_);
}

void GLRenderer::beginFrame(Size framePixels, Size design) {
  flush();
  s_->targets.clear();
  const PixelRect previousFrame = s_->lastFrame;
  const PixelRect frame = s_->frameViewport.empty()
                              ? PixelRect{0, 0, std::max(1, static_cast<int>(framePixels.width)),
                                          std::max(1, static_cast<int>(framePixels.height))}
                              : s_->frameViewport;
  s_->lastFrame = frame;
  Target t;
  t.isFrame = true;
  t.gl = {frameFbo_,
          frame.x0,
          frame.y0,
          frame.x1 - frame.x0,
          frame.y1 - frame.y0,
          design.width > 0 ? design.width : framePixels.width,
          design.height > 0 ? design.height : framePixels.height};
  s_->targets.push_back(std::move(t));
  s_->gl.bind(s_->targets.back().gl);
  if (!(frame == previousFrame)) s_->damage.invalidate();
  if (frameKeepsPixels_ && !referencePath_) {
    frameUndrawn_ = true;  // what to clear is known once the frame's draws are
    return;
  }
  s_->damage.invalidate();
  s_->gl.clearFramebuffer();
}

void GLRenderer::endFrame() {
  endingFrame_ = true;
  flush();
  endingFrame_ = false;
  s_->targets.clear();
  lastStats_ = stats_;
  stats_ = {};
}

void GLRenderer::drawQuads(const TexturePtr& texture, BlendFunc blend, const Quad* quads,
                           size_t count) {
  const Target* t = s_->top();
  if (!t || !t->usable || !texture || count == 0) return;
  stats_.quads += static_cast<int>(count);
  // Held until the target's draws are all known: what a later opaque part covers need not be
  // drawn at all.
  s_->recorded.add(texture.get(), blend, t->clip(), quads, count);
  if (s_->held.empty() || s_->held.back() != texture) s_->held.push_back(texture);
}

void GLRenderer::flush() {
  State& s = *s_;
  Target* t = s.top();
  const bool frameStarts = frameUndrawn_ && t && t->isFrame;
  if (!t || (s.recorded.draws.empty() && !frameStarts)) {
    s.recorded.clear();
    s.held.clear();
    return;
  }
  DrawList& recorded = s.recorded;
  // A picture that cannot go to the GPU draws nothing, so it hides nothing either.
  std::erase_if(recorded.draws, [&](const Draw& d) {
    return !colourless(recorded.quadsOf(d), d.count) && !upload(*d.texture);
  });
  const TargetPixels px = t->gl.pixels();
  if (RenderTarget* rt = t->renderTarget) {
    s.culler.targetDrawn(*rt->texture_, recorded, px);
    if (frameKeepsPixels_) s.damage.targetDrawn(rt->texture_->serial(), recorded, px);
  }
  const DrawList* draws = &recorded;
  bool drawn = true;
  if (referencePath_) {
    if (frameStarts) {
      frameUndrawn_ = false;
      s.damage.invalidate();
      s.gl.clearFramebuffer();
    }
  } else {
    if (frameStarts) drawn = startFrame(draws);
    if (drawn) draws = &s.culler.cull(*draws, px);
  }
  if (drawn) s.gl.execute(*draws, stats_);
  s.recorded.clear();
  s.held.clear();
}

bool GLRenderer::startFrame(const DrawList*& draws) {
  frameUndrawn_ = false;
  State& s = *s_;
  const Target& t = *s.top();
  if (!endingFrame_) {
    // Its draws go out in parts (a render texture or a read-back came between): drawn whole.
    s.damage.invalidate();
    s.gl.clearFramebuffer();
    return true;
  }
  const TargetPixels px = t.gl.pixels();
  const std::vector<PixelRect>& redraw = s.damage.compare(*draws, px);
  auto drawnWhole = [&] { return redraw.size() == 1 && redraw[0] == t.gl.whole(); };
  // Past the draws a frame may take, rectangles are joined.
  while (!drawnWhole() && !s.damage.cut(*draws, px, s.cut) && redraw.size() > 1)
    s.damage.joinCheapest();
  if (redraw.empty()) return false;
  if (drawnWhole()) {
    s.gl.clearFramebuffer();
    return true;
  }
  s.gl.clear(redraw, {0, 0, 0, 1});
  draws = &s.cut;
  return true;
}

void GLRenderer::pushScissor(const Rect& world) {
  Target* t = s_->top();
  if (!t) return;
  const float sx = t->gl.pixelsWide / t->gl.designWide, sy = t->gl.pixelsHigh / t->gl.designHigh;
  int x0 = static_cast<int>(std::lround(world.minX() * sx));
  int y0 = static_cast<int>(std::lround(world.minY() * sy));
  int x1 = static_cast<int>(std::lround(world.maxX() * sx));
  int y1 = static_cast<int>(std::lround(world.maxY() * sy));
  const PixelRect e = t->clip();
  x0 = std::clamp(x0, e.x0, e.x1);
  x1 = std::clamp(x1, x0, e.x1);
  y0 = std::clamp(y0, e.y0, e.y1);
  y1 = std::clamp(y1, y0, e.y1);
  // Recorded draws carry their own clip, so nothing needs drawing yet.
  t->scissors.push_back({x0, y0, x1, y1});
}

void GLRenderer::popScissor() {
  Target* t = s_->top();
  if (!t || t->scissors.empty()) return;
  t->scissors.pop_back();
}

void GLRenderer::beginRenderTexture(RenderTarget& target) {
  flush();
  Target t;
  t.usable = prepare(target);
  t.renderTarget = &target;
  const float w = static_cast<float>(target.width_), h = static_cast<float>(target.height_);
  t.gl = {target.glFramebuffer_, 0, 0, target.width_, target.height_, w, h};
  s_->targets.push_back(std::move(t));
  if (s_->targets.back().usable) s_->gl.bind(s_->targets.back().gl);
}

void GLRenderer::endRenderTexture() {
  flush();
  // The frame target is popped by endFrame only; an unmatched end changes nothing.
  if (s_->targets.empty() || s_->targets.back().isFrame) return;
  s_->targets.pop_back();
  rebind();
}

void GLRenderer::clear(Color4F c) {
  flush();
  const Target* t = s_->top();
  if (t && !t->usable) return;
  const Color4F premultiplied{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  if (!t) {
    s_->gl.bindFramebuffer(frameFbo_);
    s_->gl.clearFramebuffer(premultiplied);
    return;
  }
  // Only the target's own pixels: a letterboxed frame keeps its black bars.
  s_->gl.bind(t->gl);
  s_->gl.clear({}, premultiplied);
  if (RenderTarget* rt = t->renderTarget) {
    if (frameKeepsPixels_)
      s_->damage.textureChanged(rt->texture_->serial(), {0, 0, rt->width_, rt->height_});
    s_->culler.targetCleared(*rt->texture_, c.a <= 0, c.a >= 1);
  }
}

bool GLRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  flush();
  const Target* t = s_->top();
  if (t && !t->usable) return false;
  GLBackend::Target from;
  if (t) {
    from = t->gl;
  } else {
    const PixelRect& f = s_->lastFrame;
    from = {frameFbo_, f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0, 1, 1};
  }
  Image img;
  if (!s_->gl.read(from, img, !t || t->isFrame)) return false;
  width = img.width;
  height = img.height;
  rgba = std::move(img.rgba);
  return true;
}

}  // namespace zw
