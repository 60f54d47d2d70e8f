/*
 * Matches the lowercase scheme only at the start, then scans bytes as unsigned, so UTF-8 passes.
 */
#include "platform/common/WebUrl.h"

namespace zw {

bool isWebUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace zw
