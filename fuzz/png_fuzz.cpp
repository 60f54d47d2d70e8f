// PNG bytes through the picture path of the texture cache: decode, then premultiply. Each input
// is also decoded with its chunk checksums repaired, since nearly every mutation breaks one and
// the decoder would stop there without looking at the data.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/Image.h"

namespace {

void decodeAndCheck(const uint8_t* data, size_t size) {
  zw::Image img;
  if (!zw::decodePng(data, size, img)) {
    if (img.width != 0 || img.height != 0 || !img.rgba.empty()) std::abort();  // left untouched
    return;
  }
  if (img.width <= 0 || img.height <= 0 ||
      img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4)
    std::abort();
  zw::premultiply(img.rgba);
  // Premultiplied colour never exceeds its alpha.
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (img.rgba[i + c] > img.rgba[i + 3]) std::abort();
}

uint32_t readBE(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Rewrites the checksum of every whole chunk after the signature; false when nothing changed.
bool repairChecksums(std::vector<uint8_t>& png) {
  bool changed = false;
  size_t at = 8;
  while (at + 12 <= png.size()) {
    uint32_t len = readBE(&png[at]);
    if (len > png.size() - at - 12) break;
    uint8_t* crcAt = &png[at + 8 + len];
    uint32_t crc = static_cast<uint32_t>(crc32(0, &png[at + 4], len + 4));
    uint8_t want[4] = {static_cast<uint8_t>(crc >> 24), static_cast<uint8_t>(crc >> 16),
                       static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)};
    if (std::memcmp(crcAt, want, 4) != 0) {
      std::memcpy(crcAt, want, 4);
      changed = true;
    }
    at += 12 + len;
  }
  return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decodeAndCheck(data, size);
  std::vector<uint8_t> repaired(data, data + size);
  if (repairChecksums(repaired)) decodeAndCheck(repaired.data(), repaired.size());
  return 0;
}
