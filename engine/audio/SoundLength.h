// How long a sound file plays, read from its headers without decoding it: MPEG audio (the
// pack's MP3s, frames counted) and PCM WAV. For a backend that does not play sound but keeps
// time as if it did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zw {

/// Seconds of sound in these bytes; 0 when they are neither MP3 nor PCM WAV.
double soundSeconds(const std::vector<uint8_t>& bytes);
/// The same for a file; 0 when it cannot be read.
double soundFileSeconds(const std::string& path);

}  // namespace zw
