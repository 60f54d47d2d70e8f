// Everything a test (or the headless player) needs to draw real pixels without a display: an
// EGL surfaceless context, its offscreen frame and a GLRenderer attached to the Director.
//
//   zw::test::EngineHarness h({576, 768});        // Director with a 576 x 768 view
//   auto gl = zw::HeadlessGL::create();          // frame size taken from the Director's view
//   ASSERT_TRUE(gl);
//   ... h.frames(1); zw::Image shot; gl->readFrame(shot);   // rows from the top, RGBA8
//
// Create it after the Director (or call attach() later). Destroying it detaches the renderer
// from the Director, if still attached, and frees every GL object; it may go before or after
// the Director. One at a time per process.
#pragma once

#include <memory>

#include "engine/render/GLRenderer.h"
#include "platform/headless/EglContext.h"

namespace zw {

class Director;

class HeadlessGL {
 public:
  /// Frame of the Director's view size (768 x 1024 when there is none); attaches to the
  /// Director if one exists. Null (with a log line) when no GL context can be made.
  static std::unique_ptr<HeadlessGL> create();
  static std::unique_ptr<HeadlessGL> create(Size frame);
  ~HeadlessGL();
  HeadlessGL(const HeadlessGL&) = delete;
  HeadlessGL& operator=(const HeadlessGL&) = delete;

  /// Makes the Director draw its frames with this renderer.
  void attach(Director& d);
  void detach();

  GLRenderer& renderer() { return *renderer_; }
  EglContext& context() { return *context_; }
  /// The last drawn frame as a screen shows it: RGBA8, opaque, rows from the top.
  bool readFrame(Image& out) { return context_->readFrame(out); }
  /// Resizes the frame buffer (and the Director's view, when attached).
  bool resize(Size frame);

 private:
  HeadlessGL() = default;
  std::unique_ptr<EglContext> context_;
  std::unique_ptr<GLRenderer> renderer_;
  Director* attached_ = nullptr;
};

}  // namespace zw
