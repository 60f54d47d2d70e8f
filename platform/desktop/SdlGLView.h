// The game's view on an SDL window with a current GL context: the frame size follows the
// window's drawable size (pixels), and swapping shows the frame. It can also keep the next frame
// it shows as a picture. The window and context must outlive the view.
#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/scene/GLView.h"

struct SDL_Window;

namespace zw::desktop {

class SdlGLView : public GLView {
 public:
  explicit SdlGLView(SDL_Window* window);
  /// Takes the drawable size again (after the window was resized).
  void refreshFrameSize();
  void swapBuffers() override;

  /// The next frame shown is read back into `out` before it is swapped; `done` reports the result.
  void captureNextFrame(std::string path);
  bool capturePending() const { return !capturePath_.empty(); }
  /// Path and result of the last capture ("" when none).
  const std::string& lastCapturePath() const { return lastCapture_; }
  bool lastCaptureOk() const { return lastCaptureOk_; }

 private:
  SDL_Window* window_;
  std::string capturePath_;
  std::string lastCapture_;
  bool lastCaptureOk_ = false;
};

}  // namespace zw::desktop
