// Input scripts: a rejection names its line; an accepted command holds values the
// player can act on.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/InputScript.h"

using zw::ScriptCommand;

// Aborts when the parser breaks its contract; a rejected script is a normal result as long as it
// carries a line and a message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<ScriptCommand> cmds;
  zw::ScriptError error;
  if (!zw::parseScript(std::string(reinterpret_cast<const char*>(data), size), cmds,
                                 error)) {
    if (error.line < 1 || error.message.empty()) std::abort();
    return 0;
  }
  int last = 0;
  for (const ScriptCommand& c : cmds) {
    // Lines must strictly rise, so two commands cannot share one; starting from 0 also demands a
    // first line of at least 1.
    if (c.line <= last) std::abort();
    last = c.line;
    if (!std::isfinite(c.seconds) || c.seconds < 0) std::abort();
    if (!std::isfinite(c.point.x) || !std::isfinite(c.point.y)) std::abort();
    // "end" passes, while "", ".end" and "a/end" abort.
    if (c.kind == ScriptCommand::Kind::Shot &&
        (c.name.empty() || c.name[0] == '.' || c.name.find('/') != std::string::npos))
      std::abort();
  }
  return 0;
}
