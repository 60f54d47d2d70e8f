// The pack's PNG writer: the same pixels in as few bytes as a plain PNG reader takes. Each
// picture is stored in the smallest colour type that holds it exactly (a palette when it has at
// most 256 colours, grey or without alpha when it can), with the row filters and deflate
// settings that come out smallest of a few tried. Slower than the engine's screenshot writer;
// the generator runs once a build.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace zw::assets {

bool encodeSmallPng(const Image& img, std::vector<uint8_t>& out);

}  // namespace zw::assets
