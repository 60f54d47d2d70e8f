// `zorbelwick`: the desktop player, or with --headless the headless player (and its bench).
#include <cstdio>
#include <string>

#include "platform/common/PlayerOptions.h"
#include "platform/desktop/DesktopPlayer.h"
#include "platform/headless/BenchMode.h"
#include "platform/headless/HeadlessPlayer.h"

// Parses the options, then hands the whole run to one player, whose result becomes the exit code.
// Bad options give 2.
int main(int argc, char** argv) {
  zw::PlayerOptions options;
  std::string error;
  // Window is the mode passed in; the choice below goes by options.mode after parsing.
  if (!zw::parsePlayerOptions(argc, argv, zw::PlayerMode::Window, options, error)) {
    std::fprintf(stderr, "zorbelwick: %s\n%s", error.c_str(),
                 zw::playerUsage(options.mode).c_str());
    return 2;
  }
  // Requested help goes to stdout and counts as success, unlike the usage printed after an error.
  if (options.help) {
    std::fputs(zw::playerUsage(options.mode).c_str(), stdout);
    return 0;
  }
  if (options.mode == zw::PlayerMode::Window) return zw::desktop::runDesktop(options);
  if (options.mode == zw::PlayerMode::Bench) return zw::headless::runBench(options);
  return zw::headless::runHeadless(options);
}
