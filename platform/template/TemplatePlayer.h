// The smallest complete player, to start a new platform from: copy this folder, write the
// platform's half (a class like TemplatePlatform, over the platform's window, clock and events),
// keep the loop. Everything the game needs beyond those is GameSession's: the steps at any screen
// rate, the view mapping, pause, a lost GL context. The platform's services (sound, ads, the
// host app's dialogs) are optional extras: see docs/extending.md, "A backend".
//
// A test drives it with a stand-in platform (tests/template/), so it stays a working example.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Geometry.h"
#include "engine/scene/GLView.h"
#include "platform/common/GameSession.h"

namespace zw {

/// What a platform gives the player.
class TemplatePlatform {
 public:
  struct Event {
    enum class Kind {
      Touch,           ///< a finger: phase, id, view point (pixels, origin top-left)
      Back,            ///< the device's back key, released
      Hidden,          ///< the app left the screen
      Shown,           ///< ... and came back
      SurfaceLost,     ///< the GL context went
      SurfaceCreated,  ///< a new one is current
      Resized,         ///< the view is now `size` pixels
      Quit,
    };
    Kind kind = Kind::Quit;
    GameSession::TouchPhase phase = GameSession::TouchPhase::Began;
    int id = 0;
    Vec2 point;
    Size size;
  };

  virtual ~TemplatePlatform() = default;
  /// A window (or surface) with an OpenGL ES 2.0 context of these bits, current on this thread;
  /// `view` gets its size in pixels. False when there is none.
  virtual bool openView(const GLContextAttrs& attrs, Size& view) = 0;
  /// The framebuffer a frame is drawn into (0: the window's own).
  virtual uint32_t framebuffer() { return 0; }
  /// Shows the frame just drawn (swap buffers).
  virtual void present() = 0;
  /// A monotonic clock, in seconds.
  virtual double seconds() = 0;
  /// The next event that came in, if any (false when none is waiting).
  virtual bool pollEvent(Event& out) = 0;
  /// The platform's sound (null: none).
  virtual std::unique_ptr<AudioBackend> audio() { return nullptr; }
};

struct TemplateRun {
  std::string assetsDir;
  std::string writableDir;
  std::string traceFile;  ///< "" for none
};

/// Plays the game until the platform says Quit. 0 then; 1 when there is no view or the game
/// cannot start.
int runTemplatePlayer(TemplatePlatform& platform, const TemplateRun& run);

}  // namespace zw
