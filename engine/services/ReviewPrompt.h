// The rate-the-app prompt plug-in.
#pragma once

namespace zw {

class ReviewPrompt {
 public:
  virtual ~ReviewPrompt() = default;
  /// Initialises without configuration.
  virtual void init() = 0;
  /// Shows the prompt; `force` shows it even when the plug-in's own rules would not.
  virtual void show(bool force) = 0;
};

}  // namespace zw
