// PNG bytes through the picture path of the texture cache: decode, then premultiply.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zw::Image img;
  if (!zw::decodePng(data, size, img)) {
    if (img.width != 0 || img.height != 0 || !img.rgba.empty()) std::abort();  // left untouched
    return 0;
  }
  if (img.width <= 0 || img.height <= 0 ||
      img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4)
    std::abort();
  zw::premultiply(img.rgba);
  // Premultiplied colour never exceeds its alpha.
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (img.rgba[i + c] > img.rgba[i + 3]) std::abort();
  return 0;
}
