#include "platform/headless/HeadlessGL.h"

#include "engine/scene/Director.h"

namespace zw {

std::unique_ptr<HeadlessGL> HeadlessGL::create() {
  Director* d = Director::instance();
  return create(d ? d->frameSize() : Size{768, 1024});
}

std::unique_ptr<HeadlessGL> HeadlessGL::create(Size frame) {
  std::unique_ptr<HeadlessGL> h(new HeadlessGL());
  h->context_ = EglContext::create(frame);
  if (!h->context_) return nullptr;
  h->renderer_ = GLRenderer::create();
  if (!h->renderer_) return nullptr;
  h->renderer_->setFrameFramebuffer(h->context_->framebuffer());
  // Its offscreen framebuffer keeps the last frame, so only what changed is drawn again.
  h->renderer_->setFrameKeepsPixels(true);
  if (Director* d = Director::instance()) h->attach(*d);
  return h;
}

HeadlessGL::~HeadlessGL() {
  detach();
  // The renderer's GL objects must go while its context is still current.
  if (context_) context_->makeCurrent();
  renderer_.reset();
  context_.reset();
}

void HeadlessGL::attach(Director& d) {
  d.setRenderer(renderer_.get());
  attached_ = &d;
}

void HeadlessGL::detach() {
  // The Director may already be gone; only the live one is touched.
  Director* d = Director::instance();
  if (d && d == attached_ && d->renderer() == renderer_.get()) d->setRenderer(nullptr);
  attached_ = nullptr;
}

bool HeadlessGL::resize(Size frame) {
  if (!context_->resize(frame)) return false;
  renderer_->setFrameFramebuffer(context_->framebuffer());
  Director* d = Director::instance();
  if (d && d == attached_ && d->openGLView()) d->openGLView()->setFrameSize(frame);
  return true;
}

}  // namespace zw
