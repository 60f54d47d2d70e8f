// A system message box with one button; returns at once (it does not wait for the user).
#pragma once

#include <string>

namespace zw {

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void show(const std::string& message, const std::string& title) = 0;
};

}  // namespace zw
