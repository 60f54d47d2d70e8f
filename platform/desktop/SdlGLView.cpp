/*
 * Shows finished frames on the window and saves one as a PNG when asked. The request is just a
 * stored path: the next swap reads the pixels, records the outcome and clears the path, so one
 * request gives at most one picture.
 */
#include "platform/desktop/SdlGLView.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/GLRenderer.h"

namespace zw::desktop {
namespace {
Size drawableOf(SDL_Window* w) {
  int pw = 0, ph = 0;
  SDL_GL_GetDrawableSize(w, &pw, &ph);
  return {static_cast<float>(pw), static_cast<float>(ph)};
}
}  // namespace

SdlGLView::SdlGLView(SDL_Window* window)
    : GLView("Zorbelwick", drawableOf(window)), window_(window) {}

Size SdlGLView::drawableSize() const {
  return drawableOf(window_);
}

void SdlGLView::captureNextFrame(std::string path) {
  capturePath_ = std::move(path);
}

void SdlGLView::swapBuffers() {
  if (!capturePath_.empty()) {
    // After the swap the back buffer's content is undefined, so read it now.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Image img;
    // The size is asked for again here, so a window resized since launch is still captured whole.
    Size d = drawableSize();
    lastCaptureOk_ =
        readBoundFramebuffer(static_cast<int>(d.width), static_cast<int>(d.height), img, true) &&
        savePng(capturePath_, img, 6);
    lastCapture_ = capturePath_;
    traceRecord(TraceEvent("file").str("path", capturePath_).boolean("ok", lastCaptureOk_));
    if (!lastCaptureOk_) zw::log("desktop: could not save the frame as %s", capturePath_.c_str());
    // Cleared after a failure too, or each later frame would try the save again.
    capturePath_.clear();
  }
  SDL_GL_SwapWindow(window_);
}

}  // namespace zw::desktop
