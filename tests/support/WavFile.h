// Small mono 16-bit PCM WAV files for the audio tests, so they need no asset pack.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"

namespace zw::test {

/// `seconds` of sound at `rate`, sample i being wave(i) (-1..1); true when written.
inline bool writeWav(const std::string& path, double seconds, int rate,
                     const std::function<double(int)>& wave) {
  const int samples = static_cast<int>(rate * seconds);
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  u32(36 + samples * 2);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(samples * 2);
  for (int i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767 * wave(i)))));
  return FileUtils::writeFileAtomic(path, b.data(), b.size());
}

}  // namespace zw::test
