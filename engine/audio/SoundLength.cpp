/*
 * Works out playing time from headers alone. soundSeconds picks the format: RIFF/WAVE data is
 * divided by its byte rate, and anything else is tried as MP3. There the frame count comes from an
 * encoder's summary if the first frame holds one, otherwise from stepping header to header. Zero
 * stands for a length that could not be found.
 */
#include "engine/audio/SoundLength.h"

#include <cstring>

#include "engine/services/FileUtils.h"

namespace zw {
namespace {

uint32_t le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint32_t be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

double wavSeconds(const std::vector<uint8_t>& b) {
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = le32(&b[at + 4]);
    // The byte rate has to be known before the data chunk is reached, or the result is 0. With
    // 88200 data bytes at 44100 bytes per second the answer is 2 s.
    if (!std::memcmp(&b[at], "fmt ", 4) && at + 20 <= b.size()) byteRate = le32(&b[at + 16]);
    if (!std::memcmp(&b[at], "data", 4)) {
      const size_t have = std::min<size_t>(size, b.size() - at - 8);  // a cut file plays less
      return byteRate ? static_cast<double>(have) / byteRate : 0;
    }
    at += 8 + size + (size & 1);
  }
  return 0;
}

struct Frame {
  int rate = 0, samples = 0, bytes = 0, sideInfo = 0;
};

// MPEG audio layer III frame header at p (4 bytes); false when it is not one.
bool frameAt(const uint8_t* p, Frame& f) {
  if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) return false;
  const int version = (p[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  const int layer = (p[1] >> 1) & 3;    // 1: layer III
  const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3;
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return false;
  static constexpr int kMpeg1[15] = {0,   32,  40,  48,  56,  64,  80, 96,
                                     112, 128, 160, 192, 224, 256, 320};
  static constexpr int kMpeg2[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static constexpr int kRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const bool mono = (p[3] >> 6) == 3;
  // MPEG-2 halves the base rate and MPEG-2.5 quarters it: 44100 becomes 22050 or 11025.
  f.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  f.samples = mpeg1 ? 1152 : 576;
  const int kbps = (mpeg1 ? kMpeg1 : kMpeg2)[bitrateIndex];
  // The division truncates and the padding bit adds one byte: 128 kbps at 44100 Hz gives 417, or
  // 418 when padded. The result is never 0, so the frame loop in mp3Seconds always moves on.
  f.bytes = (mpeg1 ? 144 : 72) * kbps * 1000 / f.rate + ((p[2] >> 1) & 1);
  f.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  return true;
}

double mp3Seconds(const std::vector<uint8_t>& b) {
  size_t at = 0;
  if (b.size() >= 10 && !std::memcmp(b.data(), "ID3", 3)) {
    // The tag size holds seven bits per byte, so 0, 0, 2, 1 means 257. It leaves out the 10-byte
    // header and the optional footer, which are added below.
    const size_t tag =
        (b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f);
    at = 10 + tag + ((b[5] & 0x10) ? 10 : 0);
  }
  Frame first;
  if (at + 4 > b.size() || !frameAt(&b[at], first)) return 0;
  // An encoder's summary in place of the first frame's sound: the frame count, and the
  // encoder's delay and padding, which a gapless decoder leaves out.
  const size_t x = at + 4 + static_cast<size_t>(first.sideInfo);
  if (x + 12 <= b.size() && (!std::memcmp(&b[x], "Xing", 4) || !std::memcmp(&b[x], "Info", 4))) {
    const uint32_t flags = be32(&b[x + 4]);
    if (flags & 1) {
      const double frames = be32(&b[x + 8]);
      // Optional fields follow the flags in fixed order, each present only if its bit is set. With
      // all four set, the encoder's part starts at x + 120.
      size_t ext =
          x + 8 + 4 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
      double trimmed = 0;
      // Delay and padding are 12 bits each, packed into three bytes: 0x24 0x05 0x4C gives 576 and
      // 1356, so 1932 samples are trimmed.
      if (ext + 24 <= b.size() &&
          (!std::memcmp(&b[ext], "LAME", 4) || !std::memcmp(&b[ext], "Lav", 3)))
        trimmed =
            ((b[ext + 21] << 4) | (b[ext + 22] >> 4)) + (((b[ext + 22] & 0xf) << 8) | b[ext + 23]);
      const double samples = frames * first.samples - trimmed;
      return samples > 0 ? samples / first.rate : 0;
    }
  }
  double samples = 0;
  // Counting ends at the first bytes that are no frame header, such as a trailing tag, or at a
  // change of rate. Bitrate may vary between frames, since each gives its own length.
  for (Frame f; at + 4 <= b.size() && frameAt(&b[at], f) && f.rate == first.rate; at += f.bytes)
    samples += f.samples;
  return samples / first.rate;
}

}  // namespace

double soundSeconds(const std::vector<uint8_t>& bytes) {
  if (bytes.size() >= 12 && !std::memcmp(bytes.data(), "RIFF", 4) &&
      !std::memcmp(bytes.data() + 8, "WAVE", 4))
    return wavSeconds(bytes);
  return mp3Seconds(bytes);
}

double soundFileSeconds(const std::string& path) {
  std::vector<uint8_t> bytes;
  return FileUtils::readFile(path, bytes) ? soundSeconds(bytes) : 0;
}

}  // namespace zw
