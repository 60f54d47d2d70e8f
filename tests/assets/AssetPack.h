// Helpers for the asset tests: where the pack is, and small readers for its files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "tools/assetgen/Catalog.h"
#include "tools/assetgen/Centroid.h"

namespace zw::test {

inline std::string assetPath(const std::string& name) {
  return std::string(ZW_ASSET_DIR) + "/" + name;
}

using assets::designCentroid;

/// Alpha (0-255) of the picture at a design point, or -1 when the point is outside it.
inline int alphaAt(const Image& img, Vec2 spriteCentre, Vec2 design) {
  const int x = static_cast<int>(design.x - (spriteCentre.x - img.width / 2.0));
  const int y = static_cast<int>((spriteCentre.y + img.height / 2.0) - design.y);
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return -1;
  return img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
}

struct Mp3Info {
  int frames = 0;
  int sampleRate = 0;
  double seconds = 0;
  /// From the info frame at the start (when there is one): the encoder's delay and end padding
  /// in samples, which a gapless decoder drops, and what is left to play.
  bool tagged = false;
  int delay = 0, padding = 0;
  long playedSamples = 0;
};

/// Reads the info frame's gapless fields, if the frame at `b` (of `length` bytes) is one.
inline void readInfoFrame(const uint8_t* b, size_t length, bool mpeg1, bool mono, Mp3Info& info) {
  size_t at = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
  if (at + 8 > length || (std::memcmp(b + at, "Info", 4) != 0 && std::memcmp(b + at, "Xing", 4)))
    return;
  const uint32_t flags = (b[at + 4] << 24) | (b[at + 5] << 16) | (b[at + 6] << 8) | b[at + 7];
  at += 8;
  at += (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  // The encoder's extension: a 9-byte name, then 12 bytes of settings, then delay and padding
  // as two 12-bit numbers.
  if (at + 24 > length) return;
  const uint8_t* d = b + at + 21;
  info.tagged = true;
  info.delay = (d[0] << 4) | (d[1] >> 4);
  info.padding = ((d[1] & 15) << 8) | d[2];
}

/// Walks the MPEG audio Layer III frames from the start of the file; false when the first
/// bytes are not a frame header or the frame chain breaks before the end.
inline bool readMp3(const std::vector<uint8_t>& b, Mp3Info& info) {
  static const int kRates[4][3] = {
      {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  static const int kBitrate1[15] = {0,   32,  40,  48,  56,  64,  80, 96,
                                    112, 128, 160, 192, 224, 256, 320};
  static const int kBitrate2[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  size_t pos = 0;
  info = {};
  while (pos + 4 <= b.size()) {
    if (b[pos] != 0xFF || (b[pos + 1] & 0xE0) != 0xE0) return false;
    const int version = (b[pos + 1] >> 3) & 3, layer = (b[pos + 1] >> 1) & 3;
    const int bitrateIndex = b[pos + 2] >> 4, rateIndex = (b[pos + 2] >> 2) & 3;
    const int padding = (b[pos + 2] >> 1) & 1;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
      return false;
    const int rate = kRates[version][rateIndex];
    const bool mpeg1 = version == 3;
    const int kbps = (mpeg1 ? kBitrate1 : kBitrate2)[bitrateIndex];
    const size_t length = static_cast<size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
    const int samples = mpeg1 ? 1152 : 576;
    if (info.frames == 0) {
      info.sampleRate = rate;
      readInfoFrame(b.data() + pos, std::min(length, b.size() - pos), mpeg1, (b[pos + 3] >> 6) == 3,
                    info);
    }
    // The info frame decodes to silence and is not played.
    if (info.frames > 0 || !info.tagged) info.playedSamples += samples;
    ++info.frames;
    info.seconds += double(samples) / rate;
    pos += length;
  }
  info.playedSamples -= info.delay + info.padding;
  return info.frames > 0 && pos == b.size();
}

}  // namespace zw::test
