// `zorbelwick --headless`: plays an input script frame by frame at 1/60 s without a display,
// saving shots and the event trace. With no script it plays the built-in demo visit and writes a
// contact sheet of its shots. Exit codes: 0 done, 1 could not run, 2 bad command line, set-up
// or script (the message names the line).
#pragma once

#include <string>

#include "platform/common/PlayerOptions.h"

namespace zw::headless {

/// The whole program: parses the command line, then the headless player or the bench.
int runHeadless(int argc, char** argv);
/// The headless player with options already parsed (mode Headless).
int runHeadless(const PlayerOptions& options);

/// The built-in demo visit, in the script format.
const std::string& demoScript();

}  // namespace zw::headless
