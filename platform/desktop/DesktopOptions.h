// The desktop player's command line. Defaults need no flag: the build's assets, sound on, ads
// online, the parental gate on, a 576 x 768 window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace zw::desktop {

struct DesktopOptions {
  Size frame{576, 768};          ///< window size in screen pixels
  std::string assetsDir;         ///< "" means the build's asset folder
  std::string writableDir;       ///< "" means the user's data folder
  std::string traceFile;         ///< also write the event trace here
  std::string scriptFile;        ///< play this input script at real frame times
  std::string shotsDir = ".";    ///< where `shot` lines of a script save the frame
  std::optional<uint64_t> seed;  ///< unset: a new seed every run
  bool adsOnline = true;
  bool parentalGate = true;
  bool mute = false;
  bool autotest = false;  ///< scripted run without dialogs, exits when the script ends
  bool help = false;
};

/// Parses argv (argv[0] is skipped). False with `error` naming the bad argument.
bool parseOptions(int argc, const char* const* argv, DesktopOptions& out, std::string& error);

/// True when the arguments ask for the headless player.
bool wantsHeadless(int argc, const char* const* argv);

/// The --help text.
const char* usageText();

}  // namespace zw::desktop
