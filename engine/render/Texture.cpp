/*
 * Numbers textures as they are made, finds out from their pixels whether they are opaque, and on
 * destruction passes their GL name to one deleter shared by the whole process.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace zw {
namespace {
void (*gGlDeleter)(uint32_t) = nullptr;
// Incremented before it is read, so the first serial is 1.
std::atomic<uint64_t> gSerials{0};
}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, std::vector<uint8_t> pixels)
    : name_(std::move(name)),
      serial_(++gSerials),
      width_(width),
      height_(height),
      original_{static_cast<float>(width), static_cast<float>(height)},
      stored_{0, 0, original_.width, original_.height},
      pixels_(std::move(pixels)) {
  const size_t n = static_cast<size_t>(width_) * height_;
  // Too few pixels would be read past their end, and a picture of none would count as opaque.
  if (n == 0 || pixels_.size() < n * 4) return;
  opaque_ = true;
  // Checks alpha bytes only (3 and 7 for a 2 x 1 picture), stopping at the first below 255.
  for (size_t i = 0; i < n && opaque_; ++i) opaque_ = pixels_[i * 4 + 3] == 255;
}

Texture2D::Texture2D(std::string name, int width, int height)
    : name_(std::move(name)),
      serial_(++gSerials),
      width_(width),
      height_(height),
      original_{static_cast<float>(width), static_cast<float>(height)},
      stored_{0, 0, original_.width, original_.height} {}

Texture2D::~Texture2D() {
  // The name is 0 before upload and again once the backend has shut down, so nothing is deleted
  // twice.
  if (glName_ && gGlDeleter) gGlDeleter(glName_);
}

void Texture2D::setGlDeleter(void (*deleter)(uint32_t)) {
  gGlDeleter = deleter;
}

TexturePtr whiteTexture() {
  static TexturePtr white;
  // Uploaded, it keeps no pixels; once its GL copy has gone with a renderer it cannot draw.
  if (!white || (white->glName() == 0 && white->pixels().empty()))
    white = std::make_shared<Texture2D>("<white>", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  return white;
}

}  // namespace zw
