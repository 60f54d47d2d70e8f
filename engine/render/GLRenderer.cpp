#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"

namespace zw {
namespace {

GLRenderer* gActive = nullptr;

// The vertex layout is the engine's Vertex, uploaded as is.
static_assert(sizeof(Vertex) == 20, "Vertex must be 4 floats and 4 bytes");
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "Quad must be four packed vertices");
static_assert(GLRenderer::kMaxQuadsPerBatch * 4 <= 65536, "indices are 16-bit");

constexpr GLuint kPos = 0, kUv = 1, kColor = 2, kSlot = 3;

const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_proj;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
}
)";

// Texture and vertex colour are both premultiplied, so their product is too.
const char* kFragmentShader = R"(
precision mediump float;
varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_tex0;
void main() {
  gl_FragColor = texture2D(u_tex0, v_uv) * v_color;
}
)";

// The triangles of a turned picture's fan sample where the whole quad would, from the pixel's
// place: thin triangles' own interpolation strays up to half a texel.
const char* kFanFragmentShader = R"(
precision highp float;
varying vec4 v_color;
uniform sampler2D u_tex0;
uniform vec3 u_mapU;
uniform vec3 u_mapV;
void main() {
  vec3 p = vec3(gl_FragCoord.xy, 1.0);
  gl_FragColor = texture2D(u_tex0, vec2(dot(u_mapU, p), dot(u_mapV, p))) * v_color;
}
)";

// A quad of colour zero is zero whatever its texels (an eraser stamp): no sampling.
const char* kColourFragmentShader = R"(
precision mediump float;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = v_color;
}
)";

const char* kMultiVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute float a_slot;
uniform vec4 u_proj;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_slot;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_slot = a_slot;
  gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
}
)";

/// The fragment shader of a draw over `units` textures: the vertex's unit picks the sampler.
std::string multiFragmentShader(size_t units) {
  std::string s =
      "precision mediump float;\nvarying vec2 v_uv;\nvarying vec4 v_color;\n"
      "varying float v_slot;\n";
  for (size_t i = 0; i < units; ++i) s += "uniform sampler2D u_tex" + std::to_string(i) + ";\n";
  s += "void main() {\n  vec4 c;\n";
  for (size_t i = 0; i < units; ++i) {
    const std::string n = std::to_string(i);
    if (i + 1 < units)
      s += (i ? "  else if" : "  if") + std::string(" (v_slot < ") + n + ".5) c = texture2D(u_tex" +
           n + ", v_uv);\n";
    else
      s += "  else c = texture2D(u_tex" + n + ", v_uv);\n";
  }
  s += "  gl_FragColor = c * v_color;\n}\n";
  return s;
}

GLuint compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512] = {};
    glGetShaderInfoLog(s, sizeof info, nullptr, info);
    log("renderer: shader does not compile: %s", info);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool hasGlExtension(const char* name) {
  const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

}  // namespace

bool readBoundFramebuffer(int width, int height, Image& out, bool asDisplayed, int x, int y) {
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> px(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL rows start at the bottom; pictures start at the top.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(px.begin() + y * row, px.begin() + (y + 1) * row,
                     px.begin() + (height - 1 - y) * row);
  if (asDisplayed) {
    // A window's alpha is not shown: what is seen is the colour as stored.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  } else {
    unpremultiply(px);
  }
  out.width = width;
  out.height = height;
  out.rgba = std::move(px);
  return true;
}

std::unique_ptr<GLRenderer> GLRenderer::create() {
  assert(!gActive && "one GLRenderer at a time");
  if (!glGetString(GL_VERSION)) {
    log("renderer: no current GL context");
    return nullptr;
  }
  std::unique_ptr<GLRenderer> r(new GLRenderer());
  if (!r->init()) return nullptr;
  gActive = r.get();
  Texture2D::setGlDeleter(&GLRenderer::deleteGlTexture);
  return r;
}

bool GLRenderer::buildProgram(size_t units, Program& out, const char* fragmentShader) {
  const std::string fragment = fragmentShader ? fragmentShader
                               : units == 0   ? kColourFragmentShader
                               : units == 1   ? kFragmentShader
                                              : multiFragmentShader(units);
  GLuint vs = compile(GL_VERTEX_SHADER, units == 1 ? kVertexShader : kMultiVertexShader);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment.c_str());
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glBindAttribLocation(program, kPos, "a_pos");
  glBindAttribLocation(program, kUv, "a_uv");
  glBindAttribLocation(program, kColor, "a_color");
  if (units > 1) glBindAttribLocation(program, kSlot, "a_slot");
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    log("renderer: shader program does not link");
    glDeleteProgram(program);
    return false;
  }
  out.id = program;
  out.projLoc = glGetUniformLocation(program, "u_proj");
  out.mapULoc = glGetUniformLocation(program, "u_mapU");
  out.mapVLoc = glGetUniformLocation(program, "u_mapV");
  glUseProgram(program);
  for (size_t i = 0; i < units; ++i)
    glUniform1i(glGetUniformLocation(program, ("u_tex" + std::to_string(i)).c_str()),
                static_cast<GLint>(i));
  return true;
}

void GLRenderer::useProgram(const Program& p) {
  if (currentProgram_ == p.id) return;
  glUseProgram(p.id);
  currentProgram_ = p.id;
}

bool GLRenderer::init() {
  if (!buildProgram(1, single_) || !buildProgram(0, colour_)) return false;
  // Without the shared-draw programs every picture simply gets its own draw.
  size_t units = 2;
  for (Program& m : multi_) {
    if (!buildProgram(units, m)) m = {};
    units *= 2;
  }
  // Fans need the pixel's place to a fraction of a texel: only with 32-bit floats.
  GLint range[2] = {0, 0}, precision = 0;
  glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
  if (precision < 23 || !buildProgram(1, fan_, kFanFragmentShader)) fan_ = {};
  culler_.setFans(fan_.id != 0);
  GLint maxUnits = 0;
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &maxUnits);
  if (maxUnits < static_cast<GLint>(kMaxUnits))
    for (Program& m : multi_) m = {};

  std::vector<uint16_t> indices(kMaxQuadsPerBatch * 6);
  for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
    auto b = static_cast<uint16_t>(q * 4);  // bl, br, tl, tr
    uint16_t* i = &indices[q * 6];
    i[0] = b;
    i[1] = b + 1;
    i[2] = b + 2;
    i[3] = b + 2;
    i[4] = b + 1;
    i[5] = b + 3;
  }
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glGenBuffers(1, &slotVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(),
               GL_STATIC_DRAW);
  packedDepthStencil_ = hasGlExtension("GL_OES_packed_depth_stencil");
  batch_.reserve(1024);
  return glGetError() == GL_NO_ERROR;
}

GLRenderer::~GLRenderer() {
  batch_.clear();
  batchTextures_.clear();
  for (RenderTarget* rt : renderTextures_) {
    if (rt->glFramebuffer_) glDeleteFramebuffers(1, &rt->glFramebuffer_);
    if (rt->glDepthStencil_) glDeleteRenderbuffers(1, &rt->glDepthStencil_);
    rt->glFramebuffer_ = rt->glDepthStencil_ = 0;
    rt->glOwner_ = nullptr;
  }
  for (auto& [name, tex] : live_) {
    GLuint n = name;
    glDeleteTextures(1, &n);
    tex->setGlName(0);
  }
  live_.clear();
  // Their pixels went to the GPU that is going away; the cache must load them afresh.
  TextureCache::instance().removeTexturesWithoutPixels();
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (slotVbo_) glDeleteBuffers(1, &slotVbo_);
  if (single_.id) glDeleteProgram(single_.id);
  if (colour_.id) glDeleteProgram(colour_.id);
  if (fan_.id) glDeleteProgram(fan_.id);
  for (const Program& m : multi_)
    if (m.id) glDeleteProgram(m.id);
  if (gActive == this) {
    gActive = nullptr;
    Texture2D::setGlDeleter(nullptr);
  }
}

std::vector<RenderTarget*> GLRenderer::abandonContext() {
  damage_.invalidate();
  pending_.clear();
  pendingQuads_.clear();
  batch_.clear();
  slots_.clear();
  batchTextures_.clear();
  targets_.clear();
  std::vector<RenderTarget*> known(renderTextures_.begin(), renderTextures_.end());
  for (RenderTarget* rt : known) {
    rt->glFramebuffer_ = rt->glDepthStencil_ = 0;
    rt->glOwner_ = nullptr;
  }
  renderTextures_.clear();
  for (auto& [name, tex] : live_) tex->setGlName(0);
  live_.clear();
  vbo_ = ibo_ = slotVbo_ = 0;
  single_ = colour_ = fan_ = Program{};
  for (Program& m : multi_) m = Program{};
  currentProgram_ = boundTexture_ = 0;
  glBlendOn_ = -1;
  return known;
}

void GLRenderer::saveRenderTextures() {
  flush();
  for (RenderTarget* rt : renderTextures_) {
    if (!rt->glFramebuffer_) continue;
    rt->saved_.resize(static_cast<size_t>(rt->width_) * rt->height_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, rt->glFramebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, rt->width_, rt->height_, GL_RGBA, GL_UNSIGNED_BYTE, rt->saved_.data());
    if (glGetError() != GL_NO_ERROR) std::vector<uint8_t>().swap(rt->saved_);
  }
  const Target* t = currentTarget();
  glBindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo : frameFbo_);
}

void GLRenderer::dropSavedRenderTextures() {
  for (RenderTarget* rt : renderTextures_) std::vector<uint8_t>().swap(rt->saved_);
}

void GLRenderer::restoreRenderTextures(const std::vector<RenderTarget*>& targets) {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  for (RenderTarget* rt : targets) prepare(*rt);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

void GLRenderer::deleteGlTexture(uint32_t name) {
  if (!gActive) return;
  auto it = gActive->live_.find(name);
  if (it == gActive->live_.end()) return;  // not ours (a renderer that has gone)
  gActive->live_.erase(it);
  GLuint n = name;
  glDeleteTextures(1, &n);
  if (gActive->boundTexture_ == name) gActive->boundTexture_ = 0;
}

size_t GLRenderer::textureBytes() const {
  size_t total = 0;
  for (const auto& [name, tex] : live_) total += tex->byteSize();
  return total;
}

bool GLRenderer::upload(const TexturePtr& tex) {
  if (tex->glName()) return true;
  if (tex->pixels().empty()) return false;  // GPU-only, and its GPU copy is gone
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  boundTexture_ = name;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tex->pixelsWide(), tex->pixelsHigh(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, tex->pixels().data());
  if (glGetError() != GL_NO_ERROR) {
    log("renderer: cannot upload \"%s\" (%d x %d)", tex->name().c_str(), tex->pixelsWide(),
        tex->pixelsHigh());
    glDeleteTextures(1, &name);
    boundTexture_ = 0;
    tex->releasePixels();  // one line, not one a frame
    return false;
  }
  tex->setGlName(name);
  // Only a frame drawn again where it changed asks what a turn changes.
  if (frameKeepsPixels_) tex->findSpin();
  if (!keepPixels_) tex->releasePixels();
  live_[name] = tex.get();
  return true;
}

bool GLRenderer::prepare(RenderTarget& rt) {
  if (rt.glOwner_ == this && rt.glFramebuffer_) return true;
  if (rt.glOwner_ == this) return false;  // tried and failed before
  flush();
  rt.glOwner_ = this;
  renderTextures_.insert(&rt);
  const int w = rt.width_, h = rt.height_;
  GLuint tex = 0, fbo = 0, rb = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  boundTexture_ = tex;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // What was read back before a lost context, or whatever the driver leaves (cleared below).
  const bool restoring = rt.saved_.size() == static_cast<size_t>(w) * h * 4;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               restoring ? rt.saved_.data() : nullptr);
  std::vector<uint8_t>().swap(rt.saved_);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (packedDepthStencil_) {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                  glGetError() == GL_NO_ERROR;
  if (!ok) {
    log("renderer: cannot create a %d x %d render texture", w, h);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &rb);
    glDeleteTextures(1, &tex);
    boundTexture_ = 0;
    const Target* t = currentTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo : frameFbo_);
    return false;
  }
  // A fresh texture holds whatever the driver left there; start transparent.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 0);
  glClear((restoring ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  rt.glFramebuffer_ = fbo;
  rt.glDepthStencil_ = rb;
  rt.texture_->setGlName(tex);
  live_[tex] = rt.texture_.get();
  texelsChanged(rt, {0, 0, w, h});
  if (!restoring) {
    // Cleared: nothing shows until something is drawn. Restored pixels are what was painted.
    rt.painted_.clear(w, h, true, false);
    rt.texture_->setCoverage(rt.painted_.coverage());
  }
  if (const Target* t = currentTarget()) bindTarget(*t);
  return true;
}

void GLRenderer::releaseRenderTexture(RenderTarget& rt) {
  if (rt.glOwner_ != this) return;
  flush();
  if (rt.glFramebuffer_) glDeleteFramebuffers(1, &rt.glFramebuffer_);
  if (rt.glDepthStencil_) glDeleteRenderbuffers(1, &rt.glDepthStencil_);
  rt.glFramebuffer_ = rt.glDepthStencil_ = 0;
  rt.glOwner_ = nullptr;
  renderTextures_.erase(&rt);
  // The colour texture goes with its last holder, through the texture deleter.
}

void GLRenderer::bindTarget(const Target& t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(t.originX, t.originY, t.pixelsWide, t.pixelsHigh);
  // Others may have touched GL state between targets (a backend's read-back, a test), so the
  // whole pipeline is set again; it is a handful of calls per target, not per quad.
  for (const Program* p : {&fan_, &multi_[0], &multi_[1], &multi_[2], &colour_, &single_}) {
    if (!p->id) continue;
    glUseProgram(p->id);
    glUniform4f(p->projLoc, 2.0f / t.designWide, 2.0f / t.designHigh, -1.0f, -1.0f);
  }
  currentProgram_ = single_.id;
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(kPos);
  glEnableVertexAttribArray(kUv);
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glDisableVertexAttribArray(kSlot);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  frameStencilOn_ = false;
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendOn_ = 1;
  glBlend_ = {0xffffffffu, 0xffffffffu};
  boundTexture_ = 0;
  glDisable(GL_SCISSOR_TEST);
  glClip_ = {0, 0, t.pixelsWide, t.pixelsHigh};
}

void GLRenderer::applyClip(const PixelRect& clip) {
  const Target* t = currentTarget();
  glClip_ = clip;
  if (t && clip == PixelRect{0, 0, t->pixelsWide, t->pixelsHigh}) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor((t ? t->originX : 0) + clip.x0, (t ? t->originY : 0) + clip.y0, clip.x1 - clip.x0,
            clip.y1 - clip.y0);
}

void GLRenderer::beginFrame(Size framePixels, Size design) {
  flush();
  targets_.clear();
  const PixelRect previousFrame = lastFrame_;
  lastFrame_ = frameViewport_.empty()
                   ? PixelRect{0, 0, std::max(1, static_cast<int>(framePixels.width)),
                               std::max(1, static_cast<int>(framePixels.height))}
                   : frameViewport_;
  Target t;
  t.fbo = frameFbo_;
  t.isFrame = true;
  t.originX = lastFrame_.x0;
  t.originY = lastFrame_.y0;
  t.pixelsWide = lastFrame_.x1 - lastFrame_.x0;
  t.pixelsHigh = lastFrame_.y1 - lastFrame_.y0;
  t.designWide = design.width > 0 ? design.width : framePixels.width;
  t.designHigh = design.height > 0 ? design.height : framePixels.height;
  targets_.push_back(std::move(t));
  bindTarget(targets_.back());
  if (!(lastFrame_ == previousFrame)) damage_.invalidate();
  if (frameKeepsPixels_ && !referencePath_) {
    frameUndrawn_ = true;  // what to clear is known once the frame's draws are
    return;
  }
  damage_.invalidate();
  clearWholeFramebuffer();
}

void GLRenderer::clearWholeFramebuffer() {
  // Nothing tests depth or stencil, so clearing them would only cost a pass over memory. The
  // whole framebuffer is cleared, so the bars of a letterboxed frame are black too.
  glDisable(GL_SCISSOR_TEST);
  if (const Target* t = currentTarget()) glClip_ = {0, 0, t->pixelsWide, t->pixelsHigh};
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

bool GLRenderer::startFrame() {
  frameUndrawn_ = false;
  const Target& t = *currentTarget();
  const PixelRect whole{0, 0, t.pixelsWide, t.pixelsHigh};
  if (!endingFrame_) {
    // Its draws go out in parts (a render texture or a read-back came between): drawn whole.
    damage_.invalidate();
    clearWholeFramebuffer();
    return true;
  }
  if (frameStencilBits_ < 0) {
    glGetIntegerv(GL_STENCIL_BITS, &frameStencilBits_);
    damage_.allowShapes(frameStencilBits_ > 0 && colour_.id != 0);
  }
  const std::vector<PixelRect>& redraw = damage_.compare(queued_, t.pixels());
  auto drawnWhole = [&] { return redraw.size() == 1 && redraw[0] == whole; };
  if (!damage_.shapes().empty() && !drawnWhole()) {
    // Drawn once over the cover of all the damage, through a mask of it, unless that would
    // rasterise more than the whole frame does. The mask is cleared over the cover's box,
    // which holds everything drawn.
    PixelRect box;
    for (const PixelRect& r : damage_.cover()) box = box.united(r);
    const PixelRect first = firstForMask();
    cutToDamage(damage_.cover(), &box, first.empty() ? nullptr : &damage_.rects());
    if (maskedPixels(box, first) < pixelsOf(queued_)) {
      maskDamage(box, first);
      queued_.swap(damaged_);
      queuedFrom_.swap(damagedFrom_);
      return true;
    }
    clearWholeFramebuffer();
    return true;
  }
  // Past the draws a frame may take, rectangles are joined.
  while (!drawnWhole() && !cutToDamage(redraw) && redraw.size() > 1) damage_.joinCheapest();
  if (redraw.empty()) return false;
  if (drawnWhole()) {
    clearWholeFramebuffer();
    return true;
  }
  glClearColor(0, 0, 0, 1);
  for (const PixelRect& r : redraw) {
    applyClip(r);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  queued_.swap(damaged_);
  queuedFrom_.swap(damagedFrom_);
  return true;
}

double GLRenderer::pixelsOf(const std::vector<QueuedDraw>& draws) {
  const TargetPixels px = currentTarget()->pixels();
  double sum = 0;
  for (const QueuedDraw& d : draws)
    for (size_t k = 0; k < d.count; ++k) sum += coveredPixels(d.quads[k], px, d.clip);
  return sum;
}

PixelRect GLRenderer::firstForMask() const {
  // The bottom picture of the frame, where it is one upright opaque quad: drawn as the mask,
  // it leaves in the shapes what clearing them and drawing it there would.
  if (queued_.empty()) return {};
  const QueuedDraw& d = queued_[0];
  if (d.count != 1 || !d.texture || !d.texture->isOpaque() ||
      !(d.blend == BlendFunc::premultiplied() || d.blend == BlendFunc::replace()))
    return {};
  const Quad& q = d.quads[0];
  const Color4B c = q.bl.color;
  if (c.a != 255 || !(q.br.color == c && q.tl.color == c && q.tr.color == c)) return {};
  constexpr float kEps = 1e-4f;
  auto near = [&](float a, float b) { return std::fabs(a - b) <= kEps; };
  if (!near(q.bl.y, q.br.y) || !near(q.tl.y, q.tr.y) || !near(q.bl.x, q.tl.x) ||
      !near(q.br.x, q.tr.x) || !near(q.tr.u, q.br.u + q.tl.u - q.bl.u) ||
      !near(q.tr.v, q.br.v + q.tl.v - q.bl.v))
    return {};
  // The pixels whose middles it covers.
  const TargetPixels px = targets_.back().pixels();
  auto from = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
  const PixelRect covers{
      from(std::min(q.bl.x, q.br.x) * px.perUnitX), from(std::min(q.bl.y, q.tl.y) * px.perUnitY),
      from(std::max(q.bl.x, q.br.x) * px.perUnitX), from(std::max(q.bl.y, q.tl.y) * px.perUnitY)};
  return covers.intersection(d.clip);
}

double GLRenderer::maskedPixels(const PixelRect& box, const PixelRect& first) {
  const TargetPixels px = currentTarget()->pixels();
  maskQuads_.clear();
  firstQuads_.clear();
  maskQuadPixels_ = firstQuadPixels_ = 0;
  const Quad* over = first.empty() ? nullptr : &queued_[0].quads[0];
  const PixelRect inFirst = first.intersection(box);
  for (const FrameDamage::Shape& s : damage_.shapes()) {
    if (over) {
      firstQuads_.push_back(maskQuad(s, px, over));
      firstQuadPixels_ += coveredPixels(firstQuads_.back(), px, inFirst);
    }
    // What the first draw does not reach is cleared as the shapes are without it.
    if (!over || !(s.reach.intersection(first) == s.reach)) {
      maskQuads_.push_back(maskQuad(s, px, nullptr));
      maskQuadPixels_ += coveredPixels(maskQuads_.back(), px, box);
    }
  }
  return pixelsOf(damaged_) + maskQuadPixels_ + firstQuadPixels_;
}

Quad GLRenderer::maskQuad(const FrameDamage::Shape& s, const TargetPixels& px, const Quad* over) {
  auto corner = [&](int i) {
    Vertex v{};
    v.x = s.x[i] / px.perUnitX;
    v.y = s.y[i] / px.perUnitY;
    v.color = {0, 0, 0, 255};
    if (over) {
      // Where the upright quad under it samples at this point.
      const float a = (v.x - over->bl.x) / (over->br.x - over->bl.x);
      const float b = (v.y - over->bl.y) / (over->tl.y - over->bl.y);
      v.u = over->bl.u + a * (over->br.u - over->bl.u) + b * (over->tl.u - over->bl.u);
      v.v = over->bl.v + a * (over->br.v - over->bl.v) + b * (over->tl.v - over->bl.v);
      v.color = over->bl.color;
    }
    return v;
  };
  // Corners a, b, c, d in order round it: triangles abd and dbc.
  return {corner(0), corner(1), corner(3), corner(2)};
}

void GLRenderer::maskDamage(const PixelRect& box, const PixelRect& first) {
  flushBatch();
  // The rectangles are cleared to black and marked as they would be cleared unmasked; the
  // shapes are drawn as opaque black, unblended, marking what they cover, or as the first
  // draw where it covers them.
  //
  // Each frame marks with a value of its own, so the marks of the frames before need no
  // clearing; only the first frame, or one after the values ran out, clears them.
  const Target& t = *currentTarget();
  const PixelRect frame{t.originX, t.originY, t.originX + t.pixelsWide, t.originY + t.pixelsHigh};
  if (stencilMark_ == 0 || stencilMark_ == 255 || !(stencilFrame_ == frame)) {
    applyClip({0, 0, t.pixelsWide, t.pixelsHigh});
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    stencilMark_ = 0;
    stencilFrame_ = frame;
  }
  const int mark = ++stencilMark_;
  glClearStencil(mark);
  glClearColor(0, 0, 0, 1);
  for (const PixelRect& r : damage_.rects()) {
    applyClip(r);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    stats_.masked += static_cast<double>(r.area());
  }
  applyClip(box);
  glEnable(GL_STENCIL_TEST);
  frameStencilOn_ = true;
  glStencilFunc(GL_ALWAYS, mark, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  stats_.pixels += maskQuadPixels_;
  stats_.masked += maskQuadPixels_ + firstQuadPixels_;
  useProgram(colour_);
  glDisableVertexAttribArray(kSlot);
  if (glBlendOn_) {
    glBlendOn_ = 0;
    glDisable(GL_BLEND);
  }
  for (size_t at = 0; at < maskQuads_.size(); at += kMaxQuadsPerBatch) {
    const size_t n = std::min(kMaxQuadsPerBatch, maskQuads_.size() - at);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Quad)), maskQuads_.data() + at,
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
  }
  if (!firstQuads_.empty()) {
    // Opaque, so unblended: it replaces whatever the shapes held, within its own pixels.
    submit(pending_[queuedFrom_[0]].texture, BlendFunc::replace(), firstQuads_.data(),
           firstQuads_.size(), first.intersection(box), true, true);
    flushBatch();
  }
  glStencilFunc(GL_EQUAL, mark, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

bool GLRenderer::cutToDamage(const std::vector<PixelRect>& cut, const PixelRect* turnedBox,
                             const std::vector<PixelRect>* firstTo) {
  // Each rectangle of damage is drawn once. Upright quads are cut to the rectangles, so a draw
  // stays one draw; a turned quad is drawn once for every rectangle it reaches, scissored to
  // it. The rectangles do not overlap, so every pixel still gets its quads in order.
  const TargetPixels px = currentTarget()->pixels();
  damaged_.clear();
  damagedFrom_.clear();
  damagedQuads_.clear();
  damagedFirst_.clear();
  auto startDraw = [&](size_t i, const PixelRect& clip) {
    damaged_.push_back({queued_[i].texture, queued_[i].blend, nullptr, 0, clip});
    damagedFrom_.push_back(queuedFrom_[i]);
    damagedFirst_.push_back(damagedQuads_.size());
  };
  for (size_t i = 0; i < queued_.size(); ++i) {
    const QueuedDraw& d = queued_[i];
    const bool own = i == 0 && firstTo;
    const std::vector<PixelRect>& rects = own ? *firstTo : cut;
    const PixelRect* turnedTo = own ? nullptr : turnedBox;
    bool cutOpen = false;  // the last draw started takes this draw's cut quads
    for (size_t k = 0; k < d.count; ++k) {
      const Quad& q = d.quads[k];
      const PixelRect box = touchedPixels(q, px, d.clip);
      if (box.empty()) continue;
      Quad part;
      if (turnedTo) {
        const FillCuller::Cut inBox = FillCuller::cutToPixels(q, px, *turnedTo, part);
        if (inBox == FillCuller::Cut::Misses) continue;
        if (inBox == FillCuller::Cut::Turned) {
          if (box.intersection(*turnedTo).empty()) continue;
          startDraw(i, d.clip.intersection(*turnedTo));
          cutOpen = false;
          damagedQuads_.push_back(q);
          ++damaged_.back().count;
          continue;
        }
        // Cut to the rectangles only where that leaves out more than its pieces cost; the
        // mask keeps the rest to the damage either way.
        long long covered = 0, piecesCost = 0;
        for (const PixelRect& r : rects) {
          const PixelRect x = box.intersection(r);
          if (x.empty()) continue;
          covered += x.area();
          piecesCost += Coverage::pieceCostTexels(x);
        }
        if (piecesCost == 0) continue;
        // One piece costs what the quad whole would.
        if (box.intersection(*turnedTo).area() - covered <=
            piecesCost - Coverage::kQuadCostTexels) {
          if (!cutOpen) {
            startDraw(i, d.clip);
            cutOpen = true;
          }
          damagedQuads_.push_back(part);
          ++damaged_.back().count;
          continue;
        }
      }
      for (const PixelRect& r : rects) {
        if (box.intersection(r).empty()) continue;
        const FillCuller::Cut cut = FillCuller::cutToPixels(q, px, r, part);
        if (cut == FillCuller::Cut::Misses) continue;
        if (cut == FillCuller::Cut::Turned) {
          startDraw(i, d.clip.intersection(r));
          cutOpen = false;
          part = q;
        } else if (!cutOpen) {
          startDraw(i, d.clip);
          cutOpen = true;
        }
        damagedQuads_.push_back(part);
        ++damaged_.back().count;
      }
    }
  }
  for (size_t j = 0; j < damaged_.size(); ++j)
    damaged_[j].quads = damagedQuads_.data() + damagedFirst_[j];
  return damaged_.size() <= kMaxDamagedDraws;
}

void GLRenderer::endFrame() {
  endingFrame_ = true;
  flush();
  endingFrame_ = false;
  if (frameStencilOn_) {
    glDisable(GL_STENCIL_TEST);
    frameStencilOn_ = false;
  }
  targets_.clear();
  lastStats_ = stats_;
  stats_ = {};
}

namespace {
float quadArea(const Quad& q) {
  const float ax = q.br.x - q.bl.x, ay = q.br.y - q.bl.y;
  const float bx = q.tl.x - q.bl.x, by = q.tl.y - q.bl.y;
  return std::fabs(ax * by - ay * bx);
}

bool colourless(const Quad* quads, size_t count) {
  const Color4B zero{0, 0, 0, 0};
  for (size_t i = 0; i < count; ++i)
    if (!(quads[i].bl.color == zero && quads[i].br.color == zero && quads[i].tl.color == zero &&
          quads[i].tr.color == zero))
      return false;
  return true;
}
}  // namespace

void GLRenderer::drawQuads(const TexturePtr& texture, BlendFunc blend, const Quad* quads,
                           size_t count) {
  const Target* t = currentTarget();
  if (!t || !t->usable || !texture || count == 0) return;
  stats_.quads += static_cast<int>(count);
  // Held until the target's draws are all known: what a later opaque part covers need not be
  // drawn at all.
  const PixelRect clip = t->clip();
  if (!pending_.empty()) {
    Pending& last = pending_.back();
    if (last.texture == texture && last.blend == blend && last.clip == clip) {
      pendingQuads_.insert(pendingQuads_.end(), quads, quads + count);
      last.count += count;
      return;
    }
  }
  pending_.push_back({texture, blend, pendingQuads_.size(), count, clip});
  pendingQuads_.insert(pendingQuads_.end(), quads, quads + count);
}

void GLRenderer::texelsChanged(const RenderTarget& rt, const PixelRect& texels) {
  if (frameKeepsPixels_) damage_.textureChanged(rt.texture_->serial(), texels);
}

void GLRenderer::track(RenderTarget& rt, const Pending& p) {
  // What the render texture holds once these quads are drawn, for whoever draws it next:
  // worked out from the quads as given, in order, as plain painting would leave it. Its rows
  // are GL's, so its texels and the target's pixels are the same rectangles.
  const TargetPixels px = currentTarget()->pixels();
  const bool keepsOpaque = p.blend.dst == blend::kOne || p.blend == BlendFunc::premultiplied();
  const bool replaces = p.blend == BlendFunc::replace();
  for (size_t i = 0; i < p.count; ++i) {
    const Quad& q = pendingQuads_[p.first + i];
    const PixelRect r = touchedPixels(q, px, p.clip);
    if (r.empty()) continue;
    texelsChanged(rt, r);
    rects_.clear();
    if (replaces && colourless(&q, 1)) {
      // An eraser stamp: zero wherever it lands.
      FillCuller::solidPixels(q, p.texture.get(), p.blend, px, p.clip, FillCuller::Solid::Hiding,
                              rects_);
      rt.painted_.erase(r, rects_.empty() ? PixelRect{} : rects_[0]);
      continue;
    }
    FillCuller::paintedPixels(q, p.texture.get(), p.blend, px, p.clip, rects_);
    for (const PixelRect& t : rects_) rt.painted_.paint(t, keepsOpaque);
    rects_.clear();
    FillCuller::solidPixels(q, p.texture.get(), p.blend, px, p.clip, FillCuller::Solid::Opaque,
                            rects_);
    if (!rects_.empty()) rt.painted_.fill(rects_);
  }
}

void GLRenderer::drawPending() {
  const bool frameStarts = frameUndrawn_ && currentTarget() && currentTarget()->isFrame;
  if (pending_.empty() && !frameStarts) return;
  if (RenderTarget* rt = currentTarget()->renderTarget) {
    for (const Pending& p : pending_) track(*rt, p);
    // Worked out once for all of them, not once a draw.
    rt->texture_->setCoverage(rt->painted_.coverage());
  }
  if (referencePath_) {
    for (const Pending& p : pending_)
      submit(p.texture, p.blend, &pendingQuads_[p.first], p.count, p.clip);
  } else {
    queued_.clear();
    queuedFrom_.clear();
    for (size_t i = 0; i < pending_.size(); ++i) {
      const Pending& p = pending_[i];
      const Quad* q = &pendingQuads_[p.first];
      // A picture that cannot go to the GPU draws nothing, so it hides nothing either.
      if (!colourless(q, p.count) && !upload(p.texture)) continue;
      queued_.push_back({p.texture.get(), p.blend, q, p.count, p.clip});
      queuedFrom_.push_back(i);
    }
    if (frameStarts && !startFrame()) queued_.clear();
    culler_.cull(queued_, currentTarget()->pixels());
    size_t at = 0;
    for (const FillCuller::Run& r : culler_.runs()) {
      const Pending& p = pending_[queuedFrom_[r.draw]];
      const PixelRect& clip = queued_[r.draw].clip;  // a part of the pending one's, if damaged
      const Quad* quads = culler_.quads().data() + at;
      if (r.fanOf >= 0)
        submitFan(p.texture, p.blend, quads, r.count, clip, queued_[r.draw].quads[r.fanOf]);
      else
        submit(p.texture, p.blend, quads, r.count, clip, r.opaque, r.mesh);
      at += r.count;
    }
  }
  pending_.clear();
  pendingQuads_.clear();
}

void GLRenderer::submit(const TexturePtr& texture, BlendFunc blend, const Quad* quads, size_t count,
                        const PixelRect& clip, bool core, bool ownProgram) {
  Target* t = currentTarget();
  if (count == 0) return;
  if (!(clip == glClip_)) {
    flushBatch();
    applyClip(clip);
  }
  // Opaque texels drawn "over" at full opacity replace the target: blending would only cost
  // llvmpipe a read of every pixel it covers.
  bool opaque = core || (texture->isOpaque() && blend == BlendFunc::premultiplied());
  bool small = multi_[2].id != 0 && !ownProgram;
  for (size_t i = 0; i < count && (opaque || small); ++i) {
    opaque = opaque && quads[i].bl.color.a == 255 && quads[i].br.color.a == 255 &&
             quads[i].tl.color.a == 255 && quads[i].tr.color.a == 255;
    small = small && quadArea(quads[i]) <= kSmallQuadArea;
  }
  size_t unit = 0;
  if (colourless(quads, count)) {
    // Its texture is never sampled, so colourless quads of any texture share a draw.
    if (batchTextures_.empty() || !batchColourless_ || !(blend == batchBlend_)) {
      flushBatch();
      batchTextures_.assign(1, texture);
      batchBlend_ = blend;
      batchOpaque_ = false;
      batchCore_ = false;
      batchSmall_ = false;
      batchColourless_ = true;
    }
  } else {
    if (!appendState(texture, blend, opaque, small, core, count, unit)) return;
  }
  const TargetPixels px = t->pixels();
  for (size_t i = 0; i < count; ++i) stats_.pixels += coveredPixels(quads[i], px, clip);
  while (count > 0) {
    if (batch_.size() == kMaxQuadsPerBatch) {
      flushBatch();  // too long for 16-bit indices: go on in a draw of this texture alone
      batchTextures_.assign(1, texture);
      batchSmall_ = small;
      unit = 0;
    }
    size_t n = std::min(count, kMaxQuadsPerBatch - batch_.size());
    batch_.insert(batch_.end(), quads, quads + n);
    slots_.insert(slots_.end(), n * 4, static_cast<float>(unit));
    quads += n;
    count -= n;
  }
}

void GLRenderer::submitFan(const TexturePtr& texture, BlendFunc blend, const Quad* triangles,
                           size_t count, const PixelRect& clip, const Quad& whole) {
  const Target* t = currentTarget();
  static_assert(Coverage::kFanSectors * 8 <= kMaxQuadsPerBatch, "a fan fits one draw");
  if (count == 0 || !upload(texture)) return;
  flushBatch();
  if (!(clip == glClip_)) applyClip(clip);
  // Where the whole quad samples, as a function of the window pixel: design units from the
  // pixel, the quad's parameters from design units, texture coordinates from those.
  const double sx = t->pixelsWide / t->designWide, sy = t->pixelsHigh / t->designHigh;
  const double e1x = whole.br.x - whole.bl.x, e1y = whole.br.y - whole.bl.y;
  const double e2x = whole.tl.x - whole.bl.x, e2y = whole.tl.y - whole.bl.y;
  const double det = e1x * e2y - e1y * e2x;
  auto uv = [&](double fx, double fy, double& u, double& v) {
    const double dx = (fx - t->originX) / sx - whole.bl.x, dy = (fy - t->originY) / sy - whole.bl.y;
    u = whole.bl.u + (dx * e2y - dy * e2x) / det * (whole.br.u - whole.bl.u);
    v = whole.bl.v + (e1x * dy - e1y * dx) / det * (whole.tl.v - whole.bl.v);
  };
  double u0, v0, ux, vx, uy, vy;
  uv(0, 0, u0, v0);
  uv(1, 0, ux, vx);
  uv(0, 1, uy, vy);
  batchTextures_.assign(1, texture);
  batchBlend_ = blend;
  batchOpaque_ = batchCore_ = batchSmall_ = batchColourless_ = false;
  batchFan_ = true;
  batchMap_[0] = static_cast<float>(ux - u0);
  batchMap_[1] = static_cast<float>(uy - u0);
  batchMap_[2] = static_cast<float>(u0);
  batchMap_[3] = static_cast<float>(vx - v0);
  batchMap_[4] = static_cast<float>(vy - v0);
  batchMap_[5] = static_cast<float>(v0);
  const TargetPixels px = t->pixels();
  for (size_t i = 0; i < count; ++i) stats_.pixels += coveredPixels(triangles[i], px, clip);
  batch_.insert(batch_.end(), triangles, triangles + count);
  slots_.insert(slots_.end(), count * 4, 0.0f);
  flushBatch();
}

bool GLRenderer::appendState(const TexturePtr& texture, BlendFunc blend, bool opaque, bool small,
                             bool core, size_t count, size_t& unit) {
  // Opaque quads blend to the same result, so they join a blended batch; a batch draws
  // without blending only while all its quads are opaque. A core is cut out of its picture to
  // be drawn unblended, so it starts a batch of its own unless the open one is unblended too,
  // and keeps blended quads out of it.
  const bool sameState = !batchTextures_.empty() && !batchColourless_ && blend == batchBlend_ &&
                         (!core || batchOpaque_) && (opaque || !batchCore_);
  auto found = std::find(batchTextures_.begin(), batchTextures_.end(), texture);
  const bool shareable = small && batchSmall_ && batch_.size() + count <= kMaxSharedQuads;
  if (sameState && found != batchTextures_.end() && (batchTextures_.size() == 1 || shareable)) {
    unit = static_cast<size_t>(found - batchTextures_.begin());
  } else if (sameState && found == batchTextures_.end() && shareable &&
             batchTextures_.size() < kMaxUnits) {
    if (!upload(texture)) return false;
    unit = batchTextures_.size();
    batchTextures_.push_back(texture);
  } else {
    flushBatch();
    if (!upload(texture)) return false;
    batchTextures_.assign(1, texture);
    batchBlend_ = blend;
    batchOpaque_ = opaque;
    batchCore_ = false;
    batchSmall_ = true;
    batchColourless_ = false;
  }
  batchCore_ = batchCore_ || core;
  batchSmall_ = batchSmall_ && small;
  batchOpaque_ = batchOpaque_ && opaque;
  return true;
}

void GLRenderer::flush() {
  drawPending();
  flushBatch();
}

void GLRenderer::flushBatch() {
  if (batch_.empty()) return;
  const size_t units = batchTextures_.size();
  if (batchFan_) {
    useProgram(fan_);
    glUniform3f(fan_.mapULoc, batchMap_[0], batchMap_[1], batchMap_[2]);
    glUniform3f(fan_.mapVLoc, batchMap_[3], batchMap_[4], batchMap_[5]);
    glDisableVertexAttribArray(kSlot);
    if (boundTexture_ != batchTextures_[0]->glName()) {
      boundTexture_ = batchTextures_[0]->glName();
      glBindTexture(GL_TEXTURE_2D, boundTexture_);
    }
    batchFan_ = false;
  } else if (batchColourless_) {
    useProgram(colour_);
    glDisableVertexAttribArray(kSlot);
  } else if (units == 1) {
    useProgram(single_);
    glDisableVertexAttribArray(kSlot);
    if (boundTexture_ != batchTextures_[0]->glName()) {
      boundTexture_ = batchTextures_[0]->glName();
      glBindTexture(GL_TEXTURE_2D, boundTexture_);
    }
  } else {
    useProgram(units <= 2 ? multi_[0] : units <= 4 ? multi_[1] : multi_[2]);
    for (size_t i = units; i-- > 0;) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
      glBindTexture(GL_TEXTURE_2D, batchTextures_[i]->glName());
    }
    boundTexture_ = batchTextures_[0]->glName();  // unit 0 is active again
    glBindBuffer(GL_ARRAY_BUFFER, slotVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(slots_.size() * sizeof(float)),
                 slots_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(kSlot);
    glVertexAttribPointer(kSlot, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  }
  // Writing the source over the target is what drawing without blending does.
  const int blendOn = (batchOpaque_ || batchBlend_ == BlendFunc::replace()) ? 0 : 1;
  if (glBlendOn_ != blendOn) {
    glBlendOn_ = blendOn;
    if (blendOn)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
  }
  if (blendOn && !(glBlend_ == batchBlend_)) {
    glBlend_ = batchBlend_;
    glBlendFunc(glBlend_.src, glBlend_.dst);
  }
  // Orphaning the buffer lets the driver keep drawing from the old storage meanwhile.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Quad)),
               batch_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch_.size() * 6), GL_UNSIGNED_SHORT, nullptr);
  ++stats_.drawCalls;
  batch_.clear();
  slots_.clear();
  batchTextures_.clear();
}

void GLRenderer::pushScissor(const Rect& world) {
  Target* t = currentTarget();
  if (!t) return;
  const float sx = t->pixelsWide / t->designWide, sy = t->pixelsHigh / t->designHigh;
  int x0 = static_cast<int>(std::lround(world.minX() * sx));
  int y0 = static_cast<int>(std::lround(world.minY() * sy));
  int x1 = static_cast<int>(std::lround(world.maxX() * sx));
  int y1 = static_cast<int>(std::lround(world.maxY() * sy));
  const PixelRect e = t->clip();
  x0 = std::clamp(x0, e.x0, e.x1);
  x1 = std::clamp(x1, x0, e.x1);
  y0 = std::clamp(y0, e.y0, e.y1);
  y1 = std::clamp(y1, y0, e.y1);
  // Queued draws carry their own clip, so nothing needs drawing yet.
  t->scissors.push_back({x0, y0, x1, y1});
}

void GLRenderer::popScissor() {
  Target* t = currentTarget();
  if (!t || t->scissors.empty()) return;
  t->scissors.pop_back();
}

void GLRenderer::beginRenderTexture(RenderTarget& target) {
  flush();
  Target t;
  t.usable = prepare(target);
  t.renderTarget = &target;
  t.fbo = target.glFramebuffer_;
  t.pixelsWide = target.width_;
  t.pixelsHigh = target.height_;
  t.designWide = static_cast<float>(target.width_);
  t.designHigh = static_cast<float>(target.height_);
  targets_.push_back(std::move(t));
  if (targets_.back().usable) bindTarget(targets_.back());
}

void GLRenderer::endRenderTexture() {
  flush();
  // The frame target is popped by endFrame only; an unmatched end changes nothing.
  if (targets_.empty() || targets_.back().isFrame) return;
  targets_.pop_back();
  if (const Target* t = currentTarget())
    bindTarget(*t);
  else
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
}

void GLRenderer::clear(Color4F c) {
  flush();
  const Target* t = currentTarget();
  if (t && !t->usable) return;
  glBindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo : frameFbo_);
  if (t) {
    // Only the target's own pixels: a letterboxed frame keeps its black bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(t->originX, t->originY, t->pixelsWide, t->pixelsHigh);
    glClip_ = {0, 0, t->pixelsWide, t->pixelsHigh};
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
  glClear(GL_COLOR_BUFFER_BIT);
  if (RenderTarget* rt = t ? t->renderTarget : nullptr) {
    texelsChanged(*rt, {0, 0, rt->width_, rt->height_});
    rt->painted_.clear(rt->width_, rt->height_, c.a <= 0, c.a >= 1);
    rt->texture_->setCoverage(rt->painted_.coverage());
  }
}

bool GLRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  flush();
  const Target* t = currentTarget();
  if (t && !t->usable) return false;
  const PixelRect r =
      t ? PixelRect{t->originX, t->originY, t->originX + t->pixelsWide, t->originY + t->pixelsHigh}
        : lastFrame_;
  glBindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo : frameFbo_);
  Image img;
  if (!readBoundFramebuffer(r.x1 - r.x0, r.y1 - r.y0, img, !t || t->isFrame, r.x0, r.y0))
    return false;
  width = img.width;
  height = img.height;
  rgba = std::move(img.rgba);
  return true;
}

}  // namespace zw
