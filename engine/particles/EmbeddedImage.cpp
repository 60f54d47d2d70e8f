#include "engine/particles/EmbeddedImage.h"

#include <zlib.h>

#include <array>

namespace zw {
namespace {

constexpr std::array<int8_t, 256> makeBase64Table() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kBase64 = makeBase64Table();

bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool looksCompressed(const std::vector<uint8_t>& d) {
  if (d.size() < 2) return false;
  if (d[0] == 0x1f && d[1] == 0x8b) return true;  // gzip
  // zlib: deflate method, and the header check bits make the first two bytes a multiple of 31.
  return (d[0] & 0x0f) == 8 && ((d[0] << 8) | d[1]) % 31 == 0;
}

}  // namespace

bool decodeBase64(std::string_view text, std::vector<uint8_t>& out) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0, padding = 0, symbols = 0;
  for (char c : text) {
    if (isSpace(c)) continue;
    if (c == '=') {
      ++padding;
      ++symbols;
      continue;
    }
    int v = kBase64[static_cast<uint8_t>(c)];
    if (v < 0 || padding > 0) return false;  // nothing may follow the padding
    ++symbols;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  if (padding > 2) return false;
  // Unpadded input is accepted, but a single dangling symbol cannot encode a byte.
  if (padding > 0 ? symbols % 4 != 0 : symbols % 4 == 1) return false;
  out = std::move(bytes);
  return true;
}

bool decompressIfNeeded(const std::vector<uint8_t>& in, std::vector<uint8_t>& out,
                        size_t maxOutput) {
  if (!looksCompressed(in)) {
    out = in;
    return true;
  }
  z_stream zs{};
  // 15 + 32: the largest window, with gzip or zlib headers detected automatically.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
  std::vector<uint8_t> result;
  std::array<uint8_t, 16384> chunk;
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    result.insert(result.end(), chunk.data(), chunk.data() + (chunk.size() - zs.avail_out));
    if (result.size() > maxOutput) {
      rc = Z_MEM_ERROR;
      break;
    }
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      rc = Z_DATA_ERROR;  // the input ended before the stream did
      break;
    }
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return false;
  out = std::move(result);
  return true;
}

}  // namespace zw
