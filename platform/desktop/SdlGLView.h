// The game's view on an SDL window with a current GL context. Its frame size is the window's
// drawable size at launch and stays so: a resized window shows the same frame letterboxed, so
// everything the game measured against its frame (the banner's share of it) stays right. It can
// also keep the next frame it shows as a picture. The window and context must outlive the view.
#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/scene/GLView.h"

struct SDL_Window;

namespace zw::desktop {

class SdlGLView : public GLView {
 public:
  explicit SdlGLView(SDL_Window* window);
  /// The window's size in drawable pixels now.
  Size drawableSize() const;
  void swapBuffers() override;

  /// The next frame shown (the whole window, bars included) is saved as a PNG at `path`.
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
