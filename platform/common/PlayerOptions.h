// The command line of every player mode, parsed in one place: the window (`zorbelwick`), the
// headless player (`zorbelwick --headless`, `zorbelwick-headless`) and the bench
// (`... --bench`). Each flag means the same in every mode that takes it; a flag no mode knows,
// or one the chosen mode does not take, is refused with a line naming it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace zw {

/// The smallest window the game can be played in, and so the smallest --frame of the window
/// (a frame below it is refused, never quietly made larger).
inline constexpr Size kMinWindowFrame{96, 128};

/// A frame size as the command line writes it: "576x768".
std::string frameText(Size frame);

enum class PlayerMode {
  Window,    ///< the desktop window
  Headless,  ///< a script played at 1/60 s without a display
  Bench,     ///< the whole-game figures
};

struct PlayerOptions {
  PlayerMode mode = PlayerMode::Window;
  std::string assetsDir;    ///< "" means the build's asset pack
  std::string writableDir;  ///< --data; "" means the mode's default
  std::string traceFile;    ///< also write the event trace here (JSON lines)
  std::string scriptFile;   ///< "" : the window plays by hand, headless plays the demo
  std::string shotsDir = "shots";
  std::optional<uint64_t> seed;  ///< unset: a new seed each run (window) or 1 (headless)
  std::optional<Size> frame;     ///< unset: the mode's default size
  bool adsOnline = true;
  double interstitialCap = 60;  ///< seconds of play between two interstitials (0: no cap)
  // The window.
  bool parentalGate = true;
  bool mute = false;
  bool autotest = false;  ///< scripted run without dialogs, exits when the script ends
  // Headless.
  std::optional<uint64_t> frames;  ///< play exactly this many frames
  // The bench.
  bool shortRun = false;
  bool framesOnly = false;       ///< only the frame figures (first frame and round trips left out)
  bool firstFrameProbe = false;  ///< the bench's own child process (not for people)

  bool help = false;

  /// The frame size asked for, or the mode's default (576 x 768 window, 768 x 1024 headless).
  Size frameOr() const;
};

/// Parses argv (argv[0] is skipped) for a program that runs in `defaultMode` unless
/// --headless or --bench says otherwise. False with `error` naming the bad argument.
bool parsePlayerOptions(int argc, const char* const* argv, PlayerMode defaultMode,
                        PlayerOptions& out, std::string& error);

/// The --help text of a mode.
std::string playerUsage(PlayerMode mode);

}  // namespace zw
