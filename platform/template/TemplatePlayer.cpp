#include "platform/template/TemplatePlayer.h"

#include <random>

#include "engine/base/Log.h"
#include "platform/common/ViewMapping.h"

namespace zw {
namespace {

// The game's view: its frame stays the size the view had at the start (the game measured its
// layout against it); a resized view shows that frame letterboxed.
class TemplateView : public GLView {
 public:
  TemplateView(TemplatePlatform& platform, Size frame)
      : GLView("Zorbelwick", frame), platform_(platform) {}
  void swapBuffers() override { platform_.present(); }

 private:
  TemplatePlatform& platform_;
};

// Where the frame shows in a view of `view` pixels: the renderer's viewport (from the lower-left
// corner) and the box touches are mapped through.
Rect fit(GameSession& session, TemplatePlatform& platform, Size view) {
  const Size frame = session.director().frameSize();
  const Rect box = letterbox(view, frame);
  if (GLRenderer* r = session.renderer()) {
    r->setFrameFramebuffer(platform.framebuffer());
    r->setFrameViewport(static_cast<int>(box.minX()), static_cast<int>(view.height - box.maxY()),
                        static_cast<int>(box.size.width), static_cast<int>(box.size.height));
  }
  session.setPixelsPerDp(framePixelsPerDp(frame, box));
  return box;
}

}  // namespace

int runTemplatePlayer(TemplatePlatform& platform, const TemplateRun& run) {
  // The game asks for its context bits before any view exists, as the engine would.
  Size view;
  if (!platform.openView(launchGame(), view)) {
    log("template: no view to draw in");
    return 1;
  }
  SessionConfig c;
  c.frame = view;
  c.assetsDir = run.assetsDir;
  c.writableDir = run.writableDir;
  c.seed = std::random_device{}();
  c.traceFile = run.traceFile;
  c.keepTrace = false;
  c.contextMayBeLost = true;
  GameSession session(c, platform.audio(), std::make_unique<TemplateView>(platform, view));
  if (!session.surfaceCreated() || !session.start()) return 1;
  Rect box = fit(session, platform, view);

  for (double last = platform.seconds();;) {
    using Kind = TemplatePlatform::Event::Kind;
    TemplatePlatform::Event e;
    while (platform.pollEvent(e)) {
      switch (e.kind) {
        case Kind::Touch:
          session.touch(e.phase, viewToDesign(e.point, box, session.director().winSize()), e.id);
          break;
        case Kind::Back:
          session.backKey();
          break;
        case Kind::Hidden:
          session.background();
          break;
        case Kind::Shown:
          session.foreground();
          break;
        case Kind::SurfaceLost:
          session.surfaceLost();
          break;
        case Kind::SurfaceCreated:
          session.surfaceCreated();
          box = fit(session, platform, view);
          break;
        case Kind::Resized:
          view = e.size;
          box = fit(session, platform, view);
          break;
        case Kind::Quit:
          return 0;
      }
    }
    const double now = platform.seconds();
    session.advance(now - last);
    last = now;
  }
}

}  // namespace zw
