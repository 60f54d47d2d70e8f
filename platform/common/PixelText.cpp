/*
 * Draws text as solid rectangles taken from a small table of letter bitmaps. Each character, known
 * or not, takes a cell five pixels wide plus a gap of one, and pixelTextSize and addPixelText
 * share that step, so measured and drawn text agree. A caller can ask hasPixelGlyphs first, since
 * drawing passes over unknown characters without reporting them.
 */
#include "platform/common/PixelText.h"

#include <array>

#include "platform/common/SolidQuad.h"

namespace zw {
namespace {

constexpr int kW = 5, kH = 7;

struct Glyph {
  char c;
  // Each string must hold kW characters, as addPixelText indexes them without checking their
  // length.
  std::array<const char*, kH> rows;  // top row first, '#' lit
};

constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###."}},
    {'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"}},
    {'h', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'n', {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'t', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
};

const Glyph* glyph(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

}  // namespace

bool hasPixelGlyphs(std::string_view text) {
  for (char c : text)
    if (c != ' ' && !glyph(c)) return false;
  return true;
}

Size pixelTextSize(std::string_view text, float pixel) {
  // Without this, the formula below would give a width of minus one pixel.
  if (text.empty()) return {0, 0};
  // A one-pixel gap between letters.
  return {(static_cast<float>(text.size()) * (kW + 1) - 1) * pixel, kH * pixel};
}

void addPixelText(std::vector<Quad>& out, std::string_view text, Vec2 at, float pixel, Color4B c) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* g = glyph(text[i]);
    if (!g) continue;
    const float left = at.x + static_cast<float>(i) * (kW + 1) * pixel;
    for (int row = 0; row < kH; ++row) {
      // Row 0 is the top one and y points up, so its lower edge sits 6 pixels above `at.y`.
      const float y0 = at.y + static_cast<float>(kH - 1 - row) * pixel;
      // One quad for each run of lit pixels in the row.
      for (int x = 0; x < kW;) {
        if (g->rows[row][x] != '#') {
          ++x;
          continue;
        }
        // For "##.##" this gives two quads, x 0 to 2 and x 3 to 5.
        int end = x;
        while (end < kW && g->rows[row][end] == '#') ++end;
        out.push_back(solidQuad({left + x * pixel, y0, (end - x) * pixel, pixel}, c));
        x = end;
      }
    }
  }
}

}  // namespace zw
