// PNG decoding (libpng) and encoding (zlib, in parallel row bands). Pixels are RGBA8, rows from the
// top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zw {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  ///< straight (not premultiplied) alpha
};

/// Decodes a PNG file; false (and `out` untouched) when it is missing or broken.
bool loadPng(const std::string& path, Image& out);
/// Decodes PNG bytes held in memory.
bool decodePng(const uint8_t* data, size_t size, Image& out);
/// Writes a PNG with alpha; zlibLevel 0 stores, 1-9 deflate (run-length matching, so they
/// differ little). False when the file cannot be written.
bool savePng(const std::string& path, const Image& img, int zlibLevel = 6);
/// Encodes a PNG with alpha into `out`; false when the image is empty or inconsistent.
bool encodePng(const Image& img, std::vector<uint8_t>& out, int zlibLevel = 6);

void premultiply(std::vector<uint8_t>& rgba);
void unpremultiply(std::vector<uint8_t>& rgba);

}  // namespace zw
