// Opens a URL with the system (browser or store).
#pragma once

#include <string>

namespace zw {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// False when the system could not be asked.
  virtual bool openURL(const std::string& url) = 0;
};

}  // namespace zw
