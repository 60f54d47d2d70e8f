/*
 * Brings up OpenGL ES 2 with no window and gives it an offscreen frame buffer to draw into.
 * Creation goes in a fixed order: shared display, extension check, API, config, context, make
 * current, frame buffer; a step that fails logs one line and yields null. The GL calls for
 * resizing, reading and freeing act on whichever context is current, so this one must be current
 * first. Each object owns its context and GL names, while the display belongs to the whole
 * process.
 */
#include "platform/headless/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLRenderer.h"

namespace zw {
namespace {

// Matches whole names only: a space or an end of the list must stand on both sides, so a name that
// is just the front part of a longer one does not count. A null list, as a failed query returns,
// counts as having no extensions.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// One display for the whole process, never terminated: terminating it while another context
// still lives would pull that context down.
EGLDisplay sharedDisplay() {
  static EGLDisplay display = [] {
    EGLDisplay d = EGL_NO_DISPLAY;
    // Asking without a display lists the client extensions. Where EGL does not support that the
    // result is null, and the default display below is used.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
      auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
          eglGetProcAddress("eglGetPlatformDisplayEXT"));
      if (getPlatformDisplay)
        d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return d;
  }();
  // Initialising again is harmless, and revives the display if another EGL user in this
  // process (a second backend, a benchmark) terminated it.
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) return EGL_NO_DISPLAY;
  return display;
}

EGLConfig chooseConfig(EGLDisplay d, const GLContextAttrs& a) {
  // The frame buffer object carries its own depth and stencil, so a config without them will do.
  for (int withDepth = 1; withDepth >= 0; --withDepth) {
    // Surface type 0 asks for no surface support; left out, EGL would demand window support, which
    // a surfaceless display need not offer. The sizes are minimums, so the second pass, with 0 for
    // depth and stencil, accepts configs that lack them.
    const EGLint attribs[] = {EGL_RED_SIZE,
                              a.red,
                              EGL_GREEN_SIZE,
                              a.green,
                              EGL_BLUE_SIZE,
                              a.blue,
                              EGL_ALPHA_SIZE,
                              a.alpha,
                              EGL_DEPTH_SIZE,
                              withDepth ? a.depth : 0,
                              EGL_STENCIL_SIZE,
                              withDepth ? a.stencil : 0,
                              EGL_RENDERABLE_TYPE,
                              EGL_OPENGL_ES2_BIT,
                              EGL_SURFACE_TYPE,
                              0,
                              EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(d, attribs, &config, 1, &count) && count > 0) return config;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(Size frame, GLContextAttrs attrs) {
  EGLDisplay d = sharedDisplay();
  if (d == EGL_NO_DISPLAY) {
    log("egl: no display (is Mesa's EGL installed?)");
    return nullptr;
  }
  if (!hasExtension(eglQueryString(d, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    log("egl: the display cannot make a context current without a surface");
    return nullptr;
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    log("egl: OpenGL ES is not available");
    return nullptr;
  }
  EGLConfig config = chooseConfig(d, attrs);
  if (!config) {
    log("egl: no RGBA8 OpenGL ES 2 config");
    return nullptr;
  }
  const EGLint ctxAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext ctx = eglCreateContext(d, config, EGL_NO_CONTEXT, ctxAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    log("egl: cannot create an OpenGL ES 2 context (error 0x%x)", eglGetError());
    return nullptr;
  }
  std::unique_ptr<EglContext> c(new EglContext());
  c->display_ = d;
  c->context_ = ctx;
  // The object owns the context by now, so an early return destroys it through the destructor.
  if (!c->makeCurrent()) {
    log("egl: cannot make the context current (error 0x%x)", eglGetError());
    return nullptr;
  }
  if (!c->resize(frame)) {
    log("egl: cannot create a %.0f x %.0f frame buffer", frame.width, frame.height);
    return nullptr;
  }
  return c;
}

EglContext::~EglContext() {
  if (!context_) return;
  // Another context may have become current since, and the GL names must be deleted in this one.
  // It is released afterwards because EGL puts off destroying a context that is still current.
  makeCurrent();
  destroyFrameBuffer();
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
}

bool EglContext::makeCurrent() {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

// Fractions are cut off, so 576.9 becomes 576. An unusable size returns false and leaves the old
// frame buffer alone; an unchanged size keeps the buffer and its contents. Otherwise the old
// buffer is freed first, so a failure to create the new one leaves none.
bool EglContext::resize(Size frame) {
  int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (w <= 0 || h <= 0 || w > maxSize || h > maxSize) return false;
  if (w == width_ && h == height_ && fbo_) return true;
  destroyFrameBuffer();
  return createFrameBuffer(w, h);
}

// On success the new buffer stays bound, cleared to opaque black, with the viewport covering all
// of it.
bool EglContext::createFrameBuffer(int w, int h) {
  const bool rgba8 =
      hasExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_OES_rgb8_rgba8");
  const bool packed = hasExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                                   "GL_OES_packed_depth_stencil");
  GLuint fbo = 0, rb[2] = {0, 0};
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(2, rb);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
  // Without the RGBA8 extension a renderbuffer holds 4 bits a channel; a texture keeps 8.
  GLuint tex = 0;
  if (rgba8) {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
  } else {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
  if (packed) {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
  } else {
    // This branch attaches depth alone, so the frame has no stencil.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The names are stored before the result is acted on, so that destroyFrameBuffer can free them
  // if the buffer is incomplete.
  fbo_ = fbo;
  colour_ = tex ? tex : rb[0];
  colourIsTexture_ = tex != 0;
  // With a texture as colour this renderbuffer got no storage and no member keeps its name, so it
  // is freed here.
  if (tex) glDeleteRenderbuffers(1, &rb[0]);
  depthStencil_ = rb[1];
  width_ = w;
  height_ = h;
  if (ok) {
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    destroyFrameBuffer();
  }
  return ok;
}

// Zeroing the names makes a second call do nothing, and zeroing the size makes resize build a new
// buffer even for the same dimensions.
void EglContext::destroyFrameBuffer() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colour_) {
    if (colourIsTexture_)
      glDeleteTextures(1, &colour_);
    else
      glDeleteRenderbuffers(1, &colour_);
  }
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  fbo_ = colour_ = depthStencil_ = 0;
  width_ = height_ = 0;
}

bool EglContext::readFrame(Image& out) {
  if (!fbo_) return false;
  // Drawing may have left another frame buffer bound, and the read takes its pixels from the bound
  // one.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return readBoundFramebuffer(width_, height_, out, true);
}

void EglContext::finish() {
  glFinish();
}

}  // namespace zw
