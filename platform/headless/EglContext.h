// A GLES2 context without a window: EGL surfaceless (Mesa; llvmpipe is enough) and an offscreen
// frame buffer the renderer draws frames into. The context is current on the creating thread for
// the object's lifetime; GL objects made while it lives die with it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/scene/GLView.h"

namespace zw {

class EglContext {
 public:
  /// A current context with a frame buffer of `frame` pixels; null (and one log line) on failure.
  static std::unique_ptr<EglContext> create(Size frame,
                                            GLContextAttrs attrs = GLView::glContextAttrs());
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  /// GL name of the frame buffer object that stands in for the window.
  uint32_t framebuffer() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Reallocates the frame buffer (contents are lost); false when the size is unusable.
  bool resize(Size frame);
  /// Makes this context current again (after another one was used on this thread).
  bool makeCurrent();
  /// The frame as a screen shows it: RGBA8, opaque, rows from the top.
  bool readFrame(Image& out);
  /// Waits until every queued GL command has run (for timing).
  void finish();

 private:
  EglContext() = default;
  bool createFrameBuffer(int w, int h);
  void destroyFrameBuffer();

  void* display_ = nullptr;
  void* context_ = nullptr;
  uint32_t fbo_ = 0, colour_ = 0, depthStencil_ = 0;
  bool colourIsTexture_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace zw
