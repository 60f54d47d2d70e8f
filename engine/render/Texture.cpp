#include "engine/render/Texture.h"

namespace zw {
namespace {
void (*gGlDeleter)(uint32_t) = nullptr;
}

Texture2D::Texture2D(std::string name, int width, int height, std::vector<uint8_t> pixels)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      original_{static_cast<float>(width), static_cast<float>(height)},
      stored_{0, 0, original_.width, original_.height},
      pixels_(std::move(pixels)) {
  opaque_ = !pixels_.empty();
  for (size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
}

Texture2D::Texture2D(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      original_{static_cast<float>(width), static_cast<float>(height)},
      stored_{0, 0, original_.width, original_.height} {}

Texture2D::~Texture2D() {
  if (glName_ && gGlDeleter) gGlDeleter(glName_);
}

void Texture2D::setGlDeleter(void (*deleter)(uint32_t)) {
  gGlDeleter = deleter;
}

}  // namespace zw
