/*
 * Checks a bare file name by its characters alone; even "a..png" is refused for its two dots.
 */
#include "platform/common/PlainFileName.h"

namespace zw {

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace zw
