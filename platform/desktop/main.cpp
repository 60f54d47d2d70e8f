// `zorbelwick`: the desktop player, or with --headless the headless player.
#include <cstdio>
#include <string>

#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/DesktopPlayer.h"
#ifdef ZW_HAVE_HEADLESS_PLAYER
#include "platform/headless/HeadlessPlayer.h"
#endif

int main(int argc, char** argv) {
  using namespace zw::desktop;
  if (wantsHeadless(argc, argv)) {
#ifdef ZW_HAVE_HEADLESS_PLAYER
    return zw::headless::runHeadless(argc, argv);
#else
    std::fputs("zorbelwick: this build has no headless player\n", stderr);
    return 1;
#endif
  }
  DesktopOptions options;
  std::string error;
  if (!parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "zorbelwick: %s\n%s", error.c_str(), usageText());
    return 2;
  }
  if (options.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  return runDesktop(options);
}
