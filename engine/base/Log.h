// printf-style diagnostics: one line to stderr and, when a trace is attached, to the trace.
#pragma once

namespace zw {

/// Writes one line (no newline needed). Lines are plain, without levels, as the game writes them.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Silences stderr output (the trace still records); tests switch it off to keep output short.
void setLogToStderr(bool on);

}  // namespace zw
