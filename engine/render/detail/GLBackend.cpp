#include "engine/render/detail/GLBackend.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/GLRenderer.h"

namespace zw {
namespace {

// The vertex layout is the engine's Vertex, uploaded as is.
static_assert(sizeof(Vertex) == 20, "Vertex must be 4 floats and 4 bytes");
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "Quad must be four packed vertices");
static_assert(GLBackend::kMaxQuadsPerBatch * 4 <= 65536, "indices are 16-bit");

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

// A quad of colour zero (an eraser stamp) or of one white texel (a plain colour) draws its
// vertex colour: no sampling.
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

void drainGlErrors() {
  // One flag a kind of error; a lost context may report itself every time, so it is bounded.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

bool readBoundFramebuffer(int width, int height, Image& out, bool asDisplayed, int x, int y) {
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> px(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  drainGlErrors();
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

bool GLBackend::buildProgram(size_t units, Program& out) {
  const std::string fragment = units == 0   ? kColourFragmentShader
                               : units == 1 ? kFragmentShader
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
  glUseProgram(program);
  for (size_t i = 0; i < units; ++i)
    glUniform1i(glGetUniformLocation(program, ("u_tex" + std::to_string(i)).c_str()),
                static_cast<GLint>(i));
  return true;
}

void GLBackend::useProgram(const Program& p) {
  if (currentProgram_ == p.id) return;
  glUseProgram(p.id);
  currentProgram_ = p.id;
}

bool GLBackend::init() {
  // An error someone else left is not this one's: it would fail a renderer that works.
  drainGlErrors();
  if (!buildProgram(1, single_) || !buildProgram(0, colour_)) return false;
  // Without the shared-draw programs every picture simply gets its own draw.
  size_t units = 2;
  for (Program& m : multi_) {
    if (!buildProgram(units, m)) m = {};
    units *= 2;
  }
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

void GLBackend::flushBatch() {
  if (batch_.empty()) return;
  const size_t units = batchTextures_.size();
  if (batchFlat_) {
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
  if (stats_) ++stats_->drawCalls;
  batch_.clear();
  slots_.clear();
  batchTextures_.clear();
}

void GLBackend::destroy() {
  batch_.clear();
  batchTextures_.clear();
  for (auto& [name, tex] : live_) {
    GLuint n = name;
    glDeleteTextures(1, &n);
    tex->setGlName(0);
  }
  live_.clear();
  white_.clear();
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (slotVbo_) glDeleteBuffers(1, &slotVbo_);
  for (const Program* p : {&single_, &colour_, &multi_[0], &multi_[1], &multi_[2]})
    if (p->id) glDeleteProgram(p->id);
  abandon();
}

void GLBackend::abandon() {
  batch_.clear();
  slots_.clear();
  batchTextures_.clear();
  for (auto& [name, tex] : live_) tex->setGlName(0);
  live_.clear();
  white_.clear();
  vbo_ = ibo_ = slotVbo_ = 0;
  single_ = colour_ = Program{};
  for (Program& m : multi_) m = Program{};
  currentProgram_ = boundTexture_ = 0;
  glBlendOn_ = -1;
}

uint64_t GLBackend::deleteTexture(uint32_t name) {
  auto it = live_.find(name);
  if (it == live_.end()) return 0;  // not ours (a renderer that has gone)
  const uint64_t serial = it->second->serial();
  live_.erase(it);
  white_.erase(name);
  GLuint n = name;
  glDeleteTextures(1, &n);
  if (boundTexture_ == name) boundTexture_ = 0;
  return serial;
}

size_t GLBackend::textureBytes() const {
  size_t total = 0;
  for (const auto& [name, tex] : live_) total += tex->byteSize();
  return total;
}

uint32_t GLBackend::makeTexture(int w, int h, const uint8_t* pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  boundTexture_ = name;
  white_.erase(name);  // a name used again
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return name;
}

bool GLBackend::upload(Texture2D& tex) {
  if (tex.glName()) return true;
  if (tex.pixels().empty()) return false;  // GPU-only, and its GPU copy is gone
  drainGlErrors();                         // only what this upload raises counts against it
  GLuint name = makeTexture(tex.pixelsWide(), tex.pixelsHigh(), tex.pixels().data());
  if (glGetError() != GL_NO_ERROR) {
    // Kept with its pixels: a later frame tries again (memory may have been freed by then).
    if (failed_.insert(tex.serial()).second)
      log("renderer: cannot upload \"%s\" (%d x %d)", tex.name().c_str(), tex.pixelsWide(),
          tex.pixelsHigh());
    glDeleteTextures(1, &name);
    boundTexture_ = 0;
    return false;
  }
  failed_.erase(tex.serial());
  tex.setGlName(name);
  live_[name] = &tex;
  const std::vector<uint8_t>& px = tex.pixels();
  if (px.size() == 4 && px[0] == 255 && px[1] == 255 && px[2] == 255 && px[3] == 255)
    white_.insert(name);
  return true;
}

bool GLBackend::createFramebuffer(RenderTarget& rt, const std::vector<uint8_t>* pixels) {
  const int w = rt.width_, h = rt.height_;
  const bool restoring = pixels && pixels->size() == static_cast<size_t>(w) * h * 4;
  drainGlErrors();
  GLuint tex = makeTexture(w, h, restoring ? pixels->data() : nullptr), fbo = 0, rb = 0;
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
  return true;
}

void GLBackend::deleteFramebuffer(RenderTarget& rt) {
  if (rt.glFramebuffer_) glDeleteFramebuffers(1, &rt.glFramebuffer_);
  if (rt.glDepthStencil_) glDeleteRenderbuffers(1, &rt.glDepthStencil_);
  rt.glFramebuffer_ = rt.glDepthStencil_ = 0;
  // The colour texture goes with its last holder, through the texture deleter.
}

bool GLBackend::readFramebuffer(const RenderTarget& rt, std::vector<uint8_t>& out) {
  if (!rt.glFramebuffer_) return false;
  out.resize(static_cast<size_t>(rt.width_) * rt.height_ * 4);
  drainGlErrors();
  glBindFramebuffer(GL_FRAMEBUFFER, rt.glFramebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, rt.width_, rt.height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  if (glGetError() == GL_NO_ERROR) return true;
  std::vector<uint8_t>().swap(out);
  return false;
}

void GLBackend::bind(const Target& t) {
  bound_ = t;
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(t.originX, t.originY, t.pixelsWide, t.pixelsHigh);
  // Others may have touched GL state between targets (a backend's read-back, a test), so the
  // whole pipeline is set again; it is a handful of calls per target, not per quad.
  for (const Program* p : {&multi_[0], &multi_[1], &multi_[2], &colour_, &single_}) {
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
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendOn_ = 1;
  glBlend_ = {0xffffffffu, 0xffffffffu};
  boundTexture_ = 0;
  glDisable(GL_SCISSOR_TEST);
  glClip_ = t.whole();
}

void GLBackend::applyClip(const PixelRect& clip) {
  glClip_ = clip;
  if (clip == bound_.whole()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(bound_.originX + clip.x0, bound_.originY + clip.y0, clip.x1 - clip.x0,
            clip.y1 - clip.y0);
}

void GLBackend::clear(const std::vector<PixelRect>& rects, Color4F c) {
  glClearColor(c.r, c.g, c.b, c.a);
  if (rects.empty()) {
    // Only the target's own pixels: a letterboxed frame keeps its black bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(bound_.originX, bound_.originY, bound_.pixelsWide, bound_.pixelsHigh);
    glClip_ = bound_.whole();  // the scissor is that box: drawing as with none
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  for (const PixelRect& r : rects) {
    applyClip(r);
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

void GLBackend::clearFramebuffer(Color4F c) {
  // Nothing tests depth or stencil, so clearing them would only cost a pass over memory.
  glDisable(GL_SCISSOR_TEST);
  glClip_ = bound_.whole();
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GLBackend::bindFramebuffer(uint32_t fbo) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

uint32_t GLBackend::boundFramebuffer() const {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  return static_cast<uint32_t>(bound);
}

bool GLBackend::read(const Target& t, Image& out, bool asDisplayed) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  return readBoundFramebuffer(t.pixelsWide, t.pixelsHigh, out, asDisplayed, t.originX, t.originY);
}

void GLBackend::execute(const DrawList& list, FrameStats& stats) {
  stats_ = &stats;
  for (const Draw& d : list.draws)
    if (d.count > 0) submit(d.texture, d.blend, list.quadsOf(d), d.count, d.clip, d.unblended);
  flushBatch();
  stats_ = nullptr;
}

void GLBackend::submit(const Texture2D* texture, BlendFunc blend, const Quad* quads, size_t count,
                       const PixelRect& clip, bool core) {
  if (!(clip == glClip_)) {
    flushBatch();
    applyClip(clip);
  }
  // Opaque texels drawn "over" at full opacity replace the target: blending would only cost
  // llvmpipe a read of every pixel it covers.
  bool opaque = core || (texture->isOpaque() && blend == BlendFunc::premultiplied());
  bool small = multi_[2].id != 0;
  for (size_t i = 0; i < count && (opaque || small); ++i) {
    opaque = opaque && quads[i].bl.color.a == 255 && quads[i].br.color.a == 255 &&
             quads[i].tl.color.a == 255 && quads[i].tr.color.a == 255;
    small = small && quadArea(quads[i]) <= kSmallQuadArea;
  }
  size_t unit = 0;
  // A quad of colour zero draws zero whatever its texels, and one of a plain colour samples a
  // single white texel, so its colour is the vertex colour: neither needs its texture sampled,
  // and such quads of any texture share a draw of the colour program.
  if (colourless(quads, count) || white_.contains(texture->glName())) {
    if (batchTextures_.empty() || !batchFlat_ || !(blend == batchBlend_)) {
      flushBatch();
      batchTextures_.assign(1, texture);
      batchBlend_ = blend;
      batchOpaque_ = opaque;
      batchCore_ = false;
      batchSmall_ = false;
      batchFlat_ = true;
    }
    batchOpaque_ = batchOpaque_ && opaque;
  } else {
    appendState(texture, blend, opaque, small, core, count, unit);
  }
  const TargetPixels px = bound_.pixels();
  for (size_t i = 0; i < count; ++i) stats_->pixels += coveredPixels(quads[i], px, clip);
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

void GLBackend::appendState(const Texture2D* texture, BlendFunc blend, bool opaque, bool small,
                            bool core, size_t count, size_t& unit) {
  // Opaque quads blend to the same result, so they join a blended batch; a batch draws
  // without blending only while all its quads are opaque. A core is cut out of its picture to
  // be drawn unblended, so it starts a batch of its own unless the open one is unblended too,
  // and keeps blended quads out of it.
  const bool sameState = !batchTextures_.empty() && !batchFlat_ && blend == batchBlend_ &&
                         (!core || batchOpaque_) && (opaque || !batchCore_);
  auto found = std::find(batchTextures_.begin(), batchTextures_.end(), texture);
  const bool shareable = small && batchSmall_ && batch_.size() + count <= kMaxSharedQuads;
  if (sameState && found != batchTextures_.end() && (batchTextures_.size() == 1 || shareable)) {
    unit = static_cast<size_t>(found - batchTextures_.begin());
  } else if (sameState && found == batchTextures_.end() && shareable &&
             batchTextures_.size() < kMaxUnits) {
    unit = batchTextures_.size();
    batchTextures_.push_back(texture);
  } else {
    flushBatch();
    batchTextures_.assign(1, texture);
    batchBlend_ = blend;
    batchOpaque_ = opaque;
    batchCore_ = false;
    batchSmall_ = true;
    batchFlat_ = false;
  }
  batchCore_ = batchCore_ || core;
  batchSmall_ = batchSmall_ && small;
  batchOpaque_ = batchOpaque_ && opaque;
}

}  // namespace zw
