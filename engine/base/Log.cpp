/*
 * Formats a message into a stack buffer, or a second time into a string sized to fit, then sends
 * the same text to stderr and to the current trace.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/Trace.h"

namespace zw {
namespace {
bool gToStderr = true;
}

void setLogToStderr(bool on) {
  gToStderr = on;
}

void log(const char* format, ...) {
  char stackBuf[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, args);
  va_end(args);
  std::string line;
  // n leaves out the terminator: 511 characters fit the buffer, 512 do not.
  if (n >= static_cast<int>(sizeof stackBuf)) {
    line.resize(static_cast<size_t>(n) + 1);
    // The first pass used up the argument list, so it is started again.
    va_start(args, format);
    std::vsnprintf(line.data(), line.size(), format, args);
    va_end(args);
    line.resize(static_cast<size_t>(n));
  } else {
    line = n > 0 ? std::string(stackBuf, static_cast<size_t>(n)) : std::string();
  }
  if (gToStderr) std::fprintf(stderr, "%s\n", line.c_str());
  if (Trace* t = Trace::current()) t->record(TraceEvent("log").str("text", line));
}

}  // namespace zw
