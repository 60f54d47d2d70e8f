// The window's size and icon: a requested frame that does not fit the display is shrunk to fit,
// keeping its proportions, and the icon comes from the asset pack when it has one.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

struct SDL_Window;

namespace zw::desktop {

/// A window size and whether the command line asked for it (--frame) or it is the usual one.
struct FrameRequest {
  Size frame;
  bool byOption = false;
};

/// The requested frame shrunk, its proportions kept, so that it and the window manager's
/// `border` around it (left + right, top + bottom; zero when not known) fit `display`; `note`
/// says what was changed ("" when it fits as it is).
Size fitFrameToDisplay(const FrameRequest& asked, Size display, Size border, std::string& note);

/// The first of <assets>/app-icon/icon-<size>.png that exists, "" when none does.
std::string windowIconFile(const std::string& assetsDir);

/// Gives the window the picture as its icon; false (with a log line) when it cannot be read.
bool setWindowIcon(SDL_Window* window, const std::string& png);

}  // namespace zw::desktop
