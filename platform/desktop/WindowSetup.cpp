/*
 * Works out how large the desktop window's frame may be and gives the window its icon. Sizing is
 * arithmetic on the sizes passed in, with a note handed back as text. The icon takes two steps:
 * one function picks a file, the other decodes it and passes the pixels to SDL.
 */
#include "platform/desktop/WindowSetup.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "platform/common/PlayerOptions.h"

namespace zw::desktop {

Size fitFrameToDisplay(const FrameRequest& asked, Size display, Size border, std::string& note) {
  note.clear();
  const Size frame = asked.frame;
  const Size room{display.width - border.width, display.height - border.height};
  // With no usable display size there is nothing to fit to, so the request stands and the note
  // stays empty.
  if (display.width <= 0 || display.height <= 0 || room.width <= 0 || room.height <= 0)
    return frame;
  if (frame.width <= room.width && frame.height <= room.height) return frame;
  // The tighter side sets the scale: 768x1024 in a room of 1366x738 gives 738/1024, so 553x738
  // after rounding down.
  float s = std::min(room.width / frame.width, room.height / frame.height);
  Size fitted{std::floor(frame.width * s), std::floor(frame.height * s)};
  // The minimum is applied to each side separately and wins over the fit.
  fitted.width = std::max(fitted.width, kMinWindowFrame.width);
  fitted.height = std::max(fitted.height, kMinWindowFrame.height);
  note = (asked.byOption ? "--frame " : "the window's usual ") + frameText(frame) +
         " is larger than the display (" + frameText(display) + ")";
  if (border.width > 0 || border.height > 0) note += " with the window's title bar and edges";
  note += "; the window is " + frameText(fitted);
  return fitted;
}

std::string windowIconFile(const std::string& assetsDir) {
  // Large enough to scale down well in a task bar, small enough to hand over quickly.
  for (int size : {128, 64, 192, 48, 512}) {
    std::string path = assetsDir + "/app-icon/icon-" + std::to_string(size) + ".png";
    std::error_code ec;
    // The error code overload returns false on a failed lookup instead of throwing, so the next
    // size is tried.
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return "";
}

bool setWindowIcon(SDL_Window* window, const std::string& png) {
  Image img;
  if (!loadPng(png, img)) {
    zw::log("desktop: cannot read the window icon %s", png.c_str());
    return false;
  }
  // The surface borrows img's pixels, so img must outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                      img.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    zw::log("desktop: cannot make the window icon (%s)", SDL_GetError());
    return false;
  }
  SDL_SetWindowIcon(window, s);  // copies the pixels
  SDL_FreeSurface(s);
  return true;
}

}  // namespace zw::desktop
