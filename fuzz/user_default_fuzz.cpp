// Key-value store text: read as the store reads its file. What it accepts must survive a write
// and a second read unchanged, or the next start would lose it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (zw::setLogToStderr(false), true);
  (void)quiet;
  zw::UserDefault& store = zw::UserDefault::instance();
  if (!store.loadFromText(std::string(reinterpret_cast<const char*>(data), size))) {
    if (store.toText() != "zw-userdefault 1\nend 0\n") std::abort();  // damaged reads as empty
    return 0;
  }
  const std::string written = store.toText();
  if (!store.loadFromText(written)) std::abort();
  if (store.toText() != written) std::abort();
  return 0;
}
