// What a dialog shows, where its parts sit on the design canvas, and its picture. Text is laid
// out and drawn with Pango (UTF-8, with the system's font fallback, so emoji show in colour).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace zw::desktop {

struct DialogCard {
  std::string title;
  std::string text;
  std::string question;              ///< a large line under the text ("" for none)
  bool keypad = false;               ///< an answer field over keys 0-9, erase and OK
  std::string typed;                 ///< what the answer field shows
  std::string note;                  ///< a warning line in red ("" for none)
  std::vector<std::string> buttons;  ///< the row at the bottom, left to right
  bool operator==(const DialogCard&) const = default;
};

/// The keypad's keys in the order CardLayout::keys holds them: three rows of digits, then
/// erase, 0 and OK.
inline constexpr std::array<const char*, 12> kKeypadLabels = {"1", "2", "3", "4",      "5", "6",
                                                              "7", "8", "9", "\u232b", "0", "OK"};
inline constexpr int kKeyErase = 9, kKeyZero = 10, kKeyOk = 11;

/// Boxes on the design canvas (y up). Keys come first in a hit index, then buttons.
struct CardLayout {
  Rect panel;
  std::vector<Rect> keys;     ///< empty without a keypad
  std::vector<Rect> buttons;  ///< one for each of the card's buttons
  // Tops of the text parts, in design units down from the panel's top edge.
  float textTop = 0, questionTop = 0, fieldTop = 0, noteTop = 0;
  Rect field;  ///< the answer field (empty without a keypad)

  /// Index of the key or button under a design point (keys first), -1 for none.
  int hit(Vec2 p) const;
};

/// Lays the card out in the middle of a canvas of `design` size.
CardLayout layoutCard(const DialogCard& card, Size design);

/// Paints the panel at `scale` pixels a design unit: premultiplied RGBA, rows from the top.
/// `pressed` (a hit index, -1 for none) is drawn held down.
Image paintCard(const DialogCard& card, const CardLayout& layout, float scale, int pressed);

}  // namespace zw::desktop
