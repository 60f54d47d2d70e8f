/*
 * Gives each target a GPU-only texture up front; destruction notifies the owning renderer, if
 * glOwner_ is set.
 */
#include "engine/render/RenderTarget.h"

#include <memory>

#include "engine/render/Renderer.h"

namespace zw {

RenderTarget::RenderTarget(int width, int height)
    : width_(width),
      height_(height),
      texture_(std::make_shared<Texture2D>("<render texture>", width, height)) {}

RenderTarget::~RenderTarget() {
  if (glOwner_) glOwner_->releaseRenderTexture(*this);
}

}  // namespace zw
