// Plays an input script frame by frame, the same way in every player: the player calls
// beforeFrame(), draws one frame of the game, then afterFrame(dt). Script time is the game time
// handed to the frames, so a fixed 1/60 s step and a window's real frame times both play
// `wait 1.5` as the frames it takes for 1.5 s of game time to pass (at 1/60 s, 90 frames).
//
// One finger: `tap` and `down` lift a finger that is still down before touching again; `move`
// slides a held finger one step a frame, the last step on the target; `up` lifts it where it is.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "platform/common/InputScript.h"

namespace zw {

/// What a script asks of the player. Points are design coordinates (y up).
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual void touchDown(Vec2 design) = 0;
  virtual void touchMove(Vec2 design) = 0;
  virtual void touchUp(Vec2 design) = 0;
  /// Press and release.
  virtual void backKey() = 0;
  virtual void setAdsOnline(bool online) = 0;
  /// The app leaves the screen (true) or comes back (false).
  virtual void setInBackground(bool away) = 0;
  /// Save the frame on show as NAME.png (which frame is the player's to say).
  virtual void shot(const std::string& name) = 0;
};

class ScriptDriver {
 public:
  /// `target` must outlive the driver.
  ScriptDriver(std::vector<ScriptCommand> commands, ScriptTarget& target);

  /// Replaces what is left to play with `commands`; the finger stays where (and as) it is.
  void load(std::vector<ScriptCommand> commands);

  /// Runs every command due now, up to the first one that needs a frame to pass.
  void beforeFrame();
  /// A frame of dt game seconds has been played.
  void afterFrame(double dt);
  bool done() const { return next_ >= commands_.size(); }
  /// Game time the script has played so far.
  double seconds() const { return played_; }

 private:
  const ScriptCommand& current() const { return commands_[next_]; }
  void goTo(size_t command);
  void lift();

  std::vector<ScriptCommand> commands_;
  ScriptTarget& target_;
  size_t next_ = 0;
  double played_ = 0;
  double lastDt_ = 1.0 / 60;  // what the coming frame is expected to last
  // The command in progress.
  bool started_ = false;
  double elapsed_ = 0;
  Vec2 from_;
  bool lastStep_ = false;
  // The finger.
  bool held_ = false;
  Vec2 at_{384, 512};
};

/// Plays the whole script: before each frame the due commands, then `frame()`, which plays one
/// frame of `dt` seconds and returns false to stop early.
void playScript(ScriptDriver& driver, double dt, const std::function<bool()>& frame);

}  // namespace zw
