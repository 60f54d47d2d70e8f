/*
 * Keeps a pointer to the latest constructed Application, cleared only by that object's own
 * destructor.
 */
#include "engine/scene/Application.h"

namespace zw {
namespace {
Application* gApp = nullptr;
}

Application::Application() { gApp = this; }
Application::~Application() {
  if (gApp == this) gApp = nullptr;
}
Application* Application::instance() { return gApp; }

}  // namespace zw
