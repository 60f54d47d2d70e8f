#include "engine/render/Image.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace zw {
namespace {
// Deflate expands data at most 1032-fold, and every row holds a filter byte and at least one bit
// a pixel. A file too short for that cannot be complete, so it is refused before its pixels are
// allocated: a broken 40-byte file must not ask for hundreds of megabytes.
bool couldHoldPixels(const png_image& img, size_t fileBytes) {
  const uint64_t rowBytes = 1 + (uint64_t{img.width} + 7) / 8;
  return rowBytes * img.height <= uint64_t{fileBytes} * 1032;
}

bool finishRead(png_image& img, size_t fileBytes, Image& out) {
  img.format = PNG_FORMAT_RGBA;
  if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384 ||
      !couldHoldPixels(img, fileBytes)) {
    png_image_free(&img);
    return false;
  }
  std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgba = std::move(buf);
  return true;
}
}  // namespace

bool loadPng(const std::string& path, Image& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  return finishRead(img, static_cast<size_t>(st.st_size), out);
}

bool decodePng(const uint8_t* data, size_t size, Image& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, data, size)) return false;
  return finishRead(img, size, out);
}

bool savePng(const std::string& path, const Image& img, int zlibLevel) {
  std::vector<uint8_t> bytes;
  if (!encodePng(img, bytes, zlibLevel)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

void premultiply(std::vector<uint8_t>& p) {
  for (size_t i = 0; i + 3 < p.size(); i += 4) {
    unsigned a = p[i + 3];
    if (a == 255) continue;
    p[i] = static_cast<uint8_t>((p[i] * a + 127) / 255);
    p[i + 1] = static_cast<uint8_t>((p[i + 1] * a + 127) / 255);
    p[i + 2] = static_cast<uint8_t>((p[i + 2] * a + 127) / 255);
  }
}

void unpremultiply(std::vector<uint8_t>& p) {
  // One division per (alpha, value) pair, once: a screenshot has millions of pixels.
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(256 * 256, 0);
    for (unsigned a = 1; a < 256; ++a)
      for (unsigned v = 0; v < 256; ++v) {
        unsigned u = (v * 255u + a / 2) / a;
        t[a * 256 + v] = static_cast<uint8_t>(u > 255 ? 255 : u);
      }
    return t;
  }();
  for (size_t i = 0; i + 3 < p.size(); i += 4) {
    unsigned a = p[i + 3];
    if (a == 255) continue;
    const uint8_t* row = &table[a * 256];
    p[i] = row[p[i]];
    p[i + 1] = row[p[i + 1]];
    p[i + 2] = row[p[i + 2]];
  }
}

}  // namespace zw
