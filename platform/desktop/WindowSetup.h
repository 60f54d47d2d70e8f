// The window's size and icon: a requested frame that does not fit the display is shrunk to fit,
// keeping its proportions, and the icon comes from the asset pack when it has one.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

struct SDL_Window;

namespace zw::desktop {

/// `frame` shrunk to fit `display` with its proportions kept; `note` says what was changed
/// ("" when it fits as it is).
Size fitFrameToDisplay(Size frame, Size display, std::string& note);

/// The first of <assets>/app-icon/icon-<size>.png that exists, "" when none does.
std::string windowIconFile(const std::string& assetsDir);

/// Gives the window the picture as its icon; false (with a log line) when it cannot be read.
bool setWindowIcon(SDL_Window* window, const std::string& png);

}  // namespace zw::desktop
