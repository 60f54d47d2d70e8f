// `zorbelwick --headless`: plays an input script frame by frame at 1/60 s without a display,
// saving shots and the event trace. With no script it plays the built-in demo visit and writes a
// contact sheet of its shots. Exit codes: 0 done, 1 could not run, 2 bad script (the message
// names the line).
#pragma once

#include <string>

namespace zw::headless {

int runHeadless(int argc, char** argv);

/// The built-in demo visit, in the script format.
const std::string& demoScript();

}  // namespace zw::headless
