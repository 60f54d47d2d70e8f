// The window the game draws into: its frame size in pixels and the design canvas shown on it.
// Backends derive from it (SDL window, EGL surface); a plain GLView has sizes only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace zw {

struct GLContextAttrs {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

enum class ResolutionPolicy { ExactFit };

class GLView {
 public:
  explicit GLView(std::string name, Size frame = {768, 1024})
      : name_(std::move(name)), frame_(frame) {}
  virtual ~GLView() = default;

  const std::string& name() const { return name_; }
  Size frameSize() const { return frame_; }
  virtual void setFrameSize(Size s) { frame_ = s; }
  /// Shows the design canvas on the whole frame, stretched on each axis independently.
  void setDesignResolutionSize(float w, float h, ResolutionPolicy) { design_ = {w, h}; }
  bool hasDesignResolution() const { return design_.width > 0; }
  /// The design size once set, else the frame size.
  Size designSize() const { return hasDesignResolution() ? design_ : frame_; }
  virtual void swapBuffers() {}

  /// Context bits the game asks for, read by backends when they create their context.
  static void setGLContextAttrs(GLContextAttrs a) { attrs_ = a; }
  static GLContextAttrs glContextAttrs() { return attrs_; }

  /// How GLView::create makes a view when the game asks for one (backends install theirs).
  static void setFactory(std::function<std::unique_ptr<GLView>(const std::string&)> f);
  static std::unique_ptr<GLView> create(const std::string& name);

 private:
  std::string name_;
  Size frame_;
  Size design_;
  static inline GLContextAttrs attrs_{};
};

}  // namespace zw
