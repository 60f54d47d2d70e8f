// Decoding of pictures embedded in particle files: base64 text, optionally gzip- or
// zlib-compressed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zw {

/// Standard base64; whitespace is skipped. False on any other character or a bad length.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out);
/// Inflates gzip or zlib data, or copies the bytes unchanged when they are not compressed.
/// False when compressed data is corrupt or inflates beyond `maxOutput` bytes.
bool decompressIfNeeded(const std::vector<uint8_t>& in, std::vector<uint8_t>& out,
                        size_t maxOutput = 64u << 20);

}  // namespace zw
