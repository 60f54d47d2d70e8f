/*
 * Creates views through an installed factory, or as plain GLViews when none is set.
 */
#include "engine/scene/GLView.h"

namespace zw {
namespace {
// Built on first use, so installing a factory works even during static initialisation.
std::function<std::unique_ptr<GLView>(const std::string&)>& factory() {
  static std::function<std::unique_ptr<GLView>(const std::string&)> f;
  return f;
}
}  // namespace

void GLView::setFactory(std::function<std::unique_ptr<GLView>(const std::string&)> f) {
  factory() = std::move(f);
}

std::unique_ptr<GLView> GLView::create(const std::string& name) {
  if (factory()) return factory()(name);
  return std::make_unique<GLView>(name);
}

}  // namespace zw
