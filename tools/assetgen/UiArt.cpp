// Buttons, panels, backgrounds, the title art and the particle pictures.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "tools/assetgen/Painters.h"

namespace zw::assets {
namespace {

// ---- Backgrounds -----------------------------------------------------------------------------

void gradient(cairo_t* cr, Rgb top, Rgb bottom) {
  // The axis runs from y = 1024 down to y = 0, so stop 0 is the top edge. All the painters here
  // take y as growing upwards, and the backgrounds fill a canvas 768 wide and 1024 high.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 1024, 0, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  // The context holds its own reference to the source, so the pattern can be released as soon as
  // the paint is done.
  cairo_pattern_destroy(g);
}

// Scatters n soft spots over the whole canvas. The generator is built anew from the seed on each
// call, so the layout depends on the arguments alone and not on what was painted earlier.
void bokeh(cairo_t* cr, const char* seed, int n, double rMin, double rMax, double alpha) {
  Rng rng(seed);
  for (int k = 0; k < n; ++k) {
    // The order of the draws is part of the picture: x, y and r come first and the strength of the
    // spot last. Adding or swapping a draw moves every spot after it.
    const double x = rng.uniform(0, 768), y = rng.uniform(0, 1024), r = rng.uniform(rMin, rMax);
    // Each spot gets between half and the whole of alpha, so 0.5 for the title gives strengths
    // from 0.25 to 0.5.
    shine(cr, x, y, r, r, alpha * rng.uniform(0.5, 1));
  }
}

// Scatters small shapes from a seeded sequence. With hearts set, odd rounds give hearts and even
// rounds stars. A star draws one more random number than a heart, for its angle, so switching
// hearts on or off also moves the shapes that follow.
void sprinkle(cairo_t* cr, const char* seed, int n, Rgb c, double alpha, bool hearts) {
  Rng rng(seed);
  for (int k = 0; k < n; ++k) {
    const double x = rng.uniform(20, 748), y = rng.uniform(40, 1000), s = rng.uniform(8, 18);
    if (hearts && k % 2)
      heart(cr, x, y, s);
    else
      star(cr, x, y, s, s * 0.45, 5, rng.uniform(0, 90));
    // The shape calls only add a path. The fill colours it and empties it, so the next round
    // starts clean.
    setColor(cr, c, alpha);
    cairo_fill(cr);
  }
}

// Builds a cloud from four overlapping ellipses reaching 1.8 * s to each side of x: with s = 60 at
// x = 130 it spans 22 to 238.
void cloud(cairo_t* cr, double x, double y, double s) {
  for (Vec2 p : {Vec2(-1.0f, 0), Vec2(0, 0.5f), Vec2(1.0f, 0.1f), Vec2(0.3f, -0.2f)})
    ellipse(cr, x + p.x * s, y + p.y * s, s * 0.8, s * 0.6);
  // All four puffs are filled as one path. Filling them one by one would let the 0.85 alpha build
  // up and show the overlaps as brighter patches.
  setColor(cr, pal::kWhite, 0.85);
  cairo_fill(cr);
}

void bgTitle(cairo_t* cr) {
  gradient(cr, hex(0xffd6ea), hex(0xd9c8ff));
  bokeh(cr, "title-bokeh", 26, 20, 70, 0.5);
  sprinkle(cr, "title-stars", 24, pal::kWhite, 0.7, true);
  // The ellipse is wider than the canvas, from x = -136 to 904, so only its gently curved top, up
  // to y = 160, is seen as a floor.
  ellipse(cr, 384, 40, 520, 120);
  setColor(cr, hex(0xc8b0f0), 0.8);
  cairo_fill(cr);
}

void bgSelect(cairo_t* cr) {
  gradient(cr, hex(0xcfe8ff), hex(0xffe0f0));
  cloud(cr, 130, 880, 60);
  cloud(cr, 640, 930, 50);
  cloud(cr, 600, 250, 44);
  cloud(cr, 110, 200, 40);
  sprinkle(cr, "select-hearts", 20, pal::kPink, 0.7, true);
  ellipse(cr, 384, 60, 480, 110);
  setColor(cr, hex(0xb8e8d0), 0.9);
  cairo_fill(cr);
}

void bgSpa(cairo_t* cr) {
  setColor(cr, hex(0xd8f4ee));
  cairo_paint(cr);
  // Tiles of 58 on a grid of 64 leave joints 6 wide. Even rows start at x = -32 and odd ones at 0,
  // which shifts neighbouring rows by half a tile as in brickwork. The start left of the canvas
  // keeps the even rows from showing a gap there.
  for (int y = 0; y < 1024; y += 64)
    for (int x = (y / 64 % 2) * 32 - 32; x < 768; x += 64) {
      roundRect(cr, x + 3, y + 3, 58, 58, 10);
      setColor(cr, (x / 64 + y / 64) % 2 ? hex(0xc4ece4) : hex(0xe4faf4));
      cairo_fill(cr);
    }
  // Mirror glow behind the face, a shelf with bottles and a plant.
  shine(cr, 393, 560, 330, 380, 0.55);
  roundRect(cr, 560, 760, 190, 16, 6);
  fillStroke(cr, hex(0xf4d8b0), 4);
  const Rgb bottles[] = {pal::kPink, pal::kSky, pal::kLilac};
  for (int k = 0; k < 3; ++k) {
    // The bottles stand on y = 776, the top of the shelf (760 + 16), and are 70, 60 and 50 high.
    // The cap starts 6 below the top of its bottle, 840 against 846 for the first, so the two join
    // without a gap; the same k * 10 must stay in both lines.
    roundRect(cr, 580 + k * 55, 776, 36, 70 - k * 10, 10);
    fillStroke(cr, bottles[k], 4);
    roundRect(cr, 588 + k * 55, 840 - k * 10, 20, 18, 5);
    fillStroke(cr, pal::kWhite, 3);
  }
  roundRect(cr, 30, 760, 80, 70, 14);
  fillStroke(cr, pal::kCoral, 4);
  for (int k = -2; k <= 2; ++k) {
    // The cosine arches the leaves: the middle one is centred at y = 880 and the outer two at
    // about 867.
    ellipse(cr, 70 + k * 16, 860 + 20 * std::cos(k * 0.6), 14, 34);
    fillStroke(cr, pal::kGreen, 3);
  }
  bokeh(cr, "spa-bubbles", 12, 14, 30, 0.7);
}

void bgMakeover(cairo_t* cr) {
  setColor(cr, hex(0xffe0ec));
  cairo_paint(cr);
  for (int x = 0; x < 768; x += 48) {
    cairo_rectangle(cr, x, 0, 24, 1024);
    setColor(cr, hex(0xffd0e2));
    cairo_fill(cr);
  }
  // A lit vanity mirror behind the character.
  ellipse(cr, 393, 600, 300, 390);
  fillStroke(cr, hex(0xfff4c8), 14, hex(0xe8b860));
  ellipse(cr, 393, 600, 276, 366);
  // The gradient is set while the ellipse is still the current path. Changing the source leaves
  // the path alone, so the fill below colours just the glass.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 960, 0, 240);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.88, 0.95, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.96, 0.9, 1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (int k = 0; k < 14; ++k) {
    // Spreads 14 bulbs evenly from 0.1 pi (18 degrees) at k = 0 to 1.7 pi (306 degrees) at k = 13,
    // leaving the rest of the ring bare at the lower right.
    const double a = M_PI * (0.1 + k * 0.8 / 13) * 2 - M_PI * 0.1;
    // The centre and the radii 300 and 390 are those of the mirror's frame above, which is what
    // keeps the bulbs on its rim. Change them together.
    const double x = 393 + 300 * std::cos(a), y = 600 + 390 * std::sin(a);
    if (y < 200) continue;
    ellipse(cr, x, y, 14, 14);
    fillStroke(cr, pal::kLemon, 3, hex(0xe8b860));
    shine(cr, x, y, 26, 26, 0.5);
  }
}

void bgDressup(cairo_t* cr) {
  gradient(cr, hex(0xe8dcff), hex(0xfde4f2));
  Rng rng("dress-wall");
  // Rows are 90 apart and y / 90 goes up by one per row, so every other row moves right by 45,
  // half the spacing.
  for (int y = 60; y < 1000; y += 90)
    for (int x = (y / 90 % 2) * 45 + 20; x < 768; x += 90) {
      flower(cr, x, y, 16, 5);
      setColor(cr, pal::kWhite, 0.5);
      cairo_fill(cr);
    }
  // Curtains at the top and a round rug under the figure.
  for (int side = -1; side <= 1; side += 2) {
    // Each x is measured from the centre line and multiplied by side, so one outline gives both
    // curtains: the left runs from x = 0 to 204 along the top and the right from 768 back to 564.
    cairo_move_to(cr, 384 + side * 384, 1024);
    cairo_line_to(cr, 384 + side * 180, 1024);
    cairo_curve_to(cr, 384 + side * 250, 900, 384 + side * 330, 860, 384 + side * 384, 700);
    cairo_close_path(cr);
    fillShaded(cr, pal::kRose, 0, 1024, 0, 700, 5);
  }
  // The rail is painted after the curtains so that it covers their straight top edge.
  cairo_rectangle(cr, 0, 990, 768, 34);
  fillStroke(cr, pal::kGold, 4);
  ellipse(cr, 378, 90, 220, 46);
  fillStroke(cr, hex(0xffc4dc), 6);
  ellipse(cr, 378, 92, 170, 30);
  fillStroke(cr, hex(0xffe4ee), 4);
}

// ---- Round buttons -----------------------------------------------------------------------------

void roundButton(cairo_t* cr, double r, Rgb c) {
  // The shadow reaches down to -r - 3 while the face above it ends at -r + 4, so a dark rim shows
  // only below and the button looks raised. At the top the face reaches r and covers the shadow.
  ellipse(cr, 0, -3, r, r);
  setColor(cr, darker(c, 0.6), 0.6);
  cairo_fill(cr);
  ellipse(cr, 0, 2, r - 2, r - 2);
  // The outline is 8% of the radius but at least 4: r = 100 gives 8, while r = 40 would give 3.2
  // and is held at 4.
  fillShaded(cr, c, 0, r, 0, -r, std::max(4.0, r * 0.08));
  ellipse(cr, 0, 2, r * 0.78, r * 0.78);
  setColor(cr, lighter(c, 0.25));
  cairo_fill(cr);
  shine(cr, -r * 0.3, r * 0.4, r * 0.35, r * 0.2, 0.7);
}

// Draws the cone in both states, then sound waves when on or a red cross when off. Sizes are
// fractions of s, so it fits any button.
void speaker(cairo_t* cr, double s, bool on) {
  cairo_move_to(cr, -s * 0.55, -s * 0.22);
  cairo_line_to(cr, -s * 0.25, -s * 0.22);
  cairo_line_to(cr, s * 0.1, -s * 0.55);
  cairo_line_to(cr, s * 0.1, s * 0.55);
  cairo_line_to(cr, -s * 0.25, s * 0.22);
  cairo_line_to(cr, -s * 0.55, s * 0.22);
  cairo_close_path(cr);
  fillStroke(cr, pal::kWhite, s * 0.08, pal::kInk);
  if (on) {
    for (int k = 1; k <= 2; ++k) {
      // Without a new sub-path, cairo_arc would draw a straight line from the end of the first
      // wave to the start of the second.
      cairo_new_sub_path(cr);
      // The waves are centred on the mouth of the cone, with radii of 0.27 * s and 0.49 * s, and
      // open 0.8 radians above and below the axis.
      cairo_arc(cr, s * 0.1, 0, s * 0.22 * k + s * 0.05, -0.8, 0.8);
    }
    setColor(cr, pal::kWhite);
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, s * 0.25, -s * 0.25);
    cairo_line_to(cr, s * 0.65, s * 0.25);
    cairo_move_to(cr, s * 0.25, s * 0.25);
    cairo_line_to(cr, s * 0.65, -s * 0.25);
    setColor(cr, pal::kRed);
    cairo_set_line_width(cr, s * 0.13);
    cairo_stroke(cr);
  }
}

void gear(cairo_t* cr, double s) {
  cairo_new_sub_path(cr);
  // Sixteen arcs of 22.5 degrees alternate between radius 0.66 * s and 0.5 * s, making eight
  // teeth. cairo_arc joins each arc to the one before with a line, and those lines are the sides
  // of the teeth.
  for (int k = 0; k < 16; ++k) {
    const double a0 = k * M_PI / 8, a1 = a0 + M_PI / 8;
    const double r = k % 2 ? s * 0.5 : s * 0.66;
    cairo_arc(cr, 0, 0, r, a0, a1);
  }
  cairo_close_path(cr);
  ellipse(cr, 0, 0, s * 0.22, s * 0.22);
  // The hole belongs to the same path as the rim. Under the even-odd rule the area inside both
  // outlines is left empty, whichever way each of them winds.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillStroke(cr, pal::kWhite, s * 0.07, pal::kInk);
  // The fill rule stays in the context, so it is set back for later shapes. Overlapping parts in
  // one path, as in cloud, would otherwise get holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void house(cairo_t* cr, double s) {
  cairo_move_to(cr, -s * 0.6, s * 0.05);
  cairo_line_to(cr, 0, s * 0.6);
  cairo_line_to(cr, s * 0.6, s * 0.05);
  cairo_line_to(cr, s * 0.42, s * 0.05);
  cairo_line_to(cr, s * 0.42, -s * 0.5);
  cairo_line_to(cr, -s * 0.42, -s * 0.5);
  cairo_line_to(cr, -s * 0.42, s * 0.05);
  cairo_close_path(cr);
  fillStroke(cr, pal::kWhite, s * 0.08, pal::kInk);
  // The door starts at -0.5 * s, the same line as the foot of the walls.
  roundRect(cr, -s * 0.14, -s * 0.5, s * 0.28, s * 0.4, s * 0.06);
  fillStroke(cr, pal::kCoral, s * 0.05, pal::kInk);
}

// The characters' button: a round smiling face like the characters', big shiny eyes.
void girlFace(cairo_t* cr, double s) {
  // Painted from back to front: a disc of hair, the smaller face on it, the fringe over the
  // forehead, then the features.
  ellipse(cr, 0, s * 0.05, s * 0.62, s * 0.6);
  fillStroke(cr, look(1).hair, s * 0.06, pal::kInk);
  ellipse(cr, 0, -s * 0.06, s * 0.47, s * 0.44);
  fillStroke(cr, look(1).skin, s * 0.05, pal::kInk);
  // The fringe starts and ends at 0.47 * s from the middle, the half width of the face. The first
  // curve follows the top of the head and the second comes back lower down as the hairline.
  cairo_move_to(cr, -s * 0.47, s * 0.02);
  cairo_curve_to(cr, -s * 0.42, s * 0.5, s * 0.42, s * 0.5, s * 0.47, s * 0.02);
  cairo_curve_to(cr, s * 0.22, s * 0.18, -s * 0.22, s * 0.18, -s * 0.47, s * 0.02);
  fillStroke(cr, look(1).hair, s * 0.04, pal::kInk);
  for (int side = -1; side <= 1; side += 2) {
    ellipse(cr, side * s * 0.17, -s * 0.06, s * 0.075, s * 0.095);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
    // The shift of 0.025 * s isn't multiplied by side, so the glint is on the left of both eyes,
    // as from one light, instead of being mirrored.
    ellipse(cr, side * s * 0.17 - s * 0.025, -s * 0.03, s * 0.03, s * 0.03);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    ellipse(cr, side * s * 0.3, -s * 0.2, s * 0.08, s * 0.05);
    setColor(cr, pal::kRose, 0.45);
    cairo_fill(cr);
  }
  // An open smile.
  cairo_move_to(cr, -s * 0.13, -s * 0.2);
  // Both curves join the same two corners. The second dips further, to control points at -0.34 *
  // s, and the space between them is the open mouth.
  cairo_curve_to(cr, -s * 0.05, -s * 0.22, s * 0.05, -s * 0.22, s * 0.13, -s * 0.2);
  cairo_curve_to(cr, s * 0.1, -s * 0.34, -s * 0.1, -s * 0.34, -s * 0.13, -s * 0.2);
  cairo_close_path(cr);
  fillStroke(cr, hex(0x8a2a44), s * 0.03, pal::kInk);
}

void arrow(cairo_t* cr, double s, int dir) {
  cairo_save(cr);
  // The shape below points right; dir = 1 keeps it and dir = -1 mirrors it. A dir of 0 would give
  // a matrix that can't be inverted and put the context into an error state.
  cairo_scale(cr, dir, 1);
  cairo_move_to(cr, s * 0.55, 0);
  cairo_line_to(cr, -s * 0.05, s * 0.5);
  cairo_line_to(cr, -s * 0.05, s * 0.2);
  cairo_line_to(cr, -s * 0.5, s * 0.2);
  cairo_line_to(cr, -s * 0.5, -s * 0.2);
  cairo_line_to(cr, -s * 0.05, -s * 0.2);
  cairo_line_to(cr, -s * 0.05, -s * 0.5);
  cairo_close_path(cr);
  fillStroke(cr, pal::kWhite, s * 0.07, pal::kInk);
  cairo_restore(cr);
}

void shareIcon(cairo_t* cr, double s) {
  // Braced initialisers refuse to narrow a double to a float, so the size is converted once here.
  const float f = static_cast<float>(s);
  const Vec2 p[3] = {{-f * 0.32f, 0}, {f * 0.3f, f * 0.32f}, {f * 0.3f, -f * 0.32f}};
  cairo_move_to(cr, p[1].x, p[1].y);
  cairo_line_to(cr, p[0].x, p[0].y);
  cairo_line_to(cr, p[2].x, p[2].y);
  setColor(cr, pal::kInk);
  cairo_set_line_width(cr, s * 0.16);
  // The same path is stroked twice, ink at 0.16 * s and then white at 0.08 * s, which leaves an
  // ink edge of 0.04 * s on each side. The preserving call keeps the path for the second stroke.
  cairo_stroke_preserve(cr);
  setColor(cr, pal::kWhite);
  cairo_set_line_width(cr, s * 0.08);
  cairo_stroke(cr);
  // The dots come after the links so that they cover the line ends.
  for (Vec2 q : p) {
    ellipse(cr, q.x, q.y, s * 0.16, s * 0.16);
    fillStroke(cr, pal::kWhite, s * 0.06, pal::kInk);
  }
}

// Back to the activities: a list of three lines, each led by an activity's colour.
void menuIcon(cairo_t* cr, double s) {
  // These match the card colours in activityIcon, in the same order, so a change there belongs
  // here too.
  const Rgb activities[] = {pal::kMint, pal::kPink, pal::kLilac};
  for (int k = 0; k < 3; ++k) {
    // The rows lie at 0.36 * s, 0 and -0.36 * s, from the top down.
    const double y = s * (0.36 - k * 0.36);
    ellipse(cr, -s * 0.4, y, s * 0.13, s * 0.13);
    fillStroke(cr, activities[k], s * 0.06, pal::kInk);
    roundRect(cr, -s * 0.18, y - s * 0.1, s * 0.7, s * 0.2, s * 0.1);
    fillStroke(cr, pal::kWhite, s * 0.06, pal::kInk);
  }
}

// Other apps to get: a stack of app tiles, the front one with a plus.
void moreAppsIcon(cairo_t* cr, double s) {
  // The back tile goes first, moved 0.2 * s right and 0.28 * s up from the front one, so a strip
  // of it stays visible along the top and right.
  roundRect(cr, -s * 0.3, -s * 0.22, s * 0.72, s * 0.72, s * 0.18);
  fillStroke(cr, pal::kSky, s * 0.06, pal::kInk);
  roundRect(cr, -s * 0.5, -s * 0.5, s * 0.72, s * 0.72, s * 0.18);
  fillStroke(cr, pal::kWhite, s * 0.06, pal::kInk);
  // The plus is centred on (-0.14 * s, -0.14 * s), the middle of the front tile: -0.5 + 0.72 / 2 =
  // -0.14.
  cairo_move_to(cr, -s * 0.14, -s * 0.3);
  cairo_line_to(cr, -s * 0.14, s * 0.02);
  cairo_move_to(cr, -s * 0.3, -s * 0.14);
  cairo_line_to(cr, s * 0.02, -s * 0.14);
  setColor(cr, pal::kRose);
  cairo_set_line_width(cr, s * 0.12);
  cairo_stroke(cr);
}

// A small padlock on a soft white glow, so it reads over any item it dims.
void lock(cairo_t* cr) {
  shine(cr, 0, -2, 27, 30, 0.85);
  cairo_new_sub_path(cr);
  // With y upwards, the arc from 0 to pi goes from the right side over the top to the left. The
  // left leg continues it and the right leg is added as a separate piece.
  cairo_arc(cr, 0, 2, 10, 0, M_PI);
  cairo_line_to(cr, -10, -4);
  cairo_move_to(cr, 10, -4);
  cairo_line_to(cr, 10, 2);
  setColor(cr, pal::kInk);
  cairo_set_line_width(cr, 9);
  // Ink 9 wide under grey 4.5 wide leaves a dark edge of 2.25 on both sides of the shackle.
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xd8dce8));
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  // The body reaches up to y = 3, above the ends of the shackle at -4, so painting it later hides
  // them.
  roundRect(cr, -17, -23, 34, 26, 8);
  fillShaded(cr, pal::kGold, 0, 3, 0, -23, 3.5);
  ellipse(cr, 0, -8, 4.5, 4.5);
  setColor(cr, pal::kInk);
  cairo_fill(cr);
  cairo_move_to(cr, 0, -9);
  cairo_line_to(cr, 0, -17);
  // The slot of the keyhole uses the ink still set from the round part: a fill empties the path
  // but keeps the colour.
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  shine(cr, -8, -2, 5, 3, 0.8);
}

// ---- Panels ------------------------------------------------------------------------------------

void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
  roundRect(cr, x, y, w, h, r);
  fillShaded(cr, c, 0, y + h, 0, y, 6);
  roundRect(cr, x + 12, y + 12, w - 24, h - 24, r * 0.7);
  setColor(cr, lighter(c, 0.45), 0.9);
  // Keeping the path lets the dashed stitching run exactly along the edge of the inner sheet.
  cairo_fill_preserve(cr);
  setColor(cr, pal::kWhite, 0.8);
  cairo_set_line_width(cr, 3);
  const double dash[] = {10, 8};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  // The dash pattern stays in the context, so it is cleared here; otherwise later strokes would
  // come out dashed as well.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// ---- Title art ---------------------------------------------------------------------------------

void rays(cairo_t* cr, double r) {
  // Sixteen wedges of 11.25 degrees start every 22.5 degrees, so rays and gaps are equally wide.
  // They form one path and share a single fill.
  for (int k = 0; k < 16; ++k) {
    const double a0 = k * M_PI / 8, a1 = a0 + M_PI / 16;
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, r, a0, a1);
    cairo_close_path(cr);
  }
  // The opacity falls from 0.9 at the centre to 0 at r, so the rays fade out with no visible rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.95, 0.8, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void title(cairo_t* cr) {
  // A puffy ribbon plaque with the game's name.
  cairo_move_to(cr, -270, -30);
  cairo_curve_to(cr, -290, 60, -200, 100, -120, 80);
  cairo_curve_to(cr, -60, 120, 60, 120, 120, 80);
  cairo_curve_to(cr, 200, 100, 290, 60, 270, -30);
  cairo_curve_to(cr, 260, -100, 160, -90, 120, -70);
  cairo_curve_to(cr, 60, -110, -60, -110, -120, -70);
  cairo_curve_to(cr, -160, -90, -260, -100, -270, -30);
  cairo_close_path(cr);
  fillShaded(cr, pal::kRose, 0, 110, 0, -100, 8);
  // The name is drawn twice in the same place, first with an outline of 12 and then with one of 0
  // in pale yellow. Text, position and size have to stay equal in both calls.
  label(cr, "Zorbelwick", 0, 2, 84, pal::kWhite, pal::kInk, 12);
  label(cr, "Zorbelwick", 0, 2, 84, hex(0xfff4a0), pal::kInk, 0);
  for (Vec2 s : {Vec2(-240, 70), Vec2(250, 60), Vec2(-200, -80), Vec2(210, -84)}) {
    star(cr, s.x, s.y, 20, 9, 5);
    fillStroke(cr, pal::kLemon, 3);
  }
  heart(cr, 0, -82, 16);
  fillStroke(cr, pal::kPink, 3);
}

// A frilled sleeve's cuff, round end outwards: the hands float in, whole, with no arm cut off.
void cuff(cairo_t* cr, double x, double y, double w, double h, bool vertical) {
  roundRect(cr, x, y, w, h, std::min(w, h) * 0.4);
  fillShaded(cr, pal::kPink, 0, y + h, 0, y, 4);
  const int n = 5;
  for (int k = 0; k < n; ++k) {
    const double t = (k + 0.5) / n;
    // A vertical cuff has its frill on the left edge, any other on the top edge. The frills' half
    // length is one tenth of that edge plus 1, so neighbours overlap by 2: for w = 88 they are
    // 17.6 apart and 19.6 long.
    if (vertical)
      ellipse(cr, x - 2, y + h * t, 7, h / (2 * n) + 1);
    else
      ellipse(cr, x + w * t, y + h + 2, w / (2 * n) + 1, 7);
  }
  fillStroke(cr, pal::kWhite, 3, pal::kRose);
}

// A lipstick standing up, its case from y = -6 to 64 and its slanted tip to 114.
void lipstick(cairo_t* cr) {
  roundRect(cr, -24, -6, 48, 70, 8);
  fillShaded(cr, pal::kGold, 0, 64, 0, -6, 4);
  // The colour stick rises from the top of the case at y = 64 and is a little narrower. Its left
  // side stops at 94 and its right at 114, which makes the slant.
  cairo_move_to(cr, -19, 64);
  cairo_line_to(cr, -19, 94);
  cairo_curve_to(cr, -12, 104, 8, 112, 19, 114);
  cairo_line_to(cr, 19, 64);
  cairo_close_path(cr);
  fillShaded(cr, pal::kRed, 0, 114, 0, 64, 4);
  shine(cr, -10, 84, 4, 12, 0.7);
}

void titleHand(cairo_t* cr, int which) {
  // The outline is a darkened skin tone mixed with some ink, so hands get a softer edge than the
  // plain ink used on the symbols.
  const Rgb skin = look(1).skin, line = mix(darker(skin, 0.55), pal::kInk, 0.35);
  if (which == 1) {
    // A hand holding up a big lipstick.
    lipstick(cr);
    // The lipstick is already painted, so the palm and fingers that follow lie over its case and
    // seem to grip it.
    roundRect(cr, -30, -108, 60, 40, 14);
    fillStroke(cr, skin, 5, line);
    cuff(cr, -44, -122, 88, 26, false);
    roundRect(cr, -44, -82, 88, 74, 34);
    fillStroke(cr, skin, 5, line);
    for (int k = 0; k < 3; ++k) {
      // The fingers are 22 high but only 20 apart, so they overlap by 2 and no case shows between
      // them.
      roundRect(cr, -40, -2 - k * 20, 64, 22, 11);
      fillStroke(cr, skin, 4, line);
    }
    ellipse(cr, 34, -22, 15, 26);
    fillStroke(cr, skin, 4, line);
  } else {
    // A hand from the right holding a round mirror.
    ellipse(cr, -58, 24, 56, 56);
    fillStroke(cr, pal::kLilac, 6);
    ellipse(cr, -58, 24, 43, 43);
    fillShaded(cr, hex(0xdff0ff), 0, 67, 0, -19, 3);
    shine(cr, -74, 40, 12, 20, 0.9);
    // The top of the handle at y = -28 overlaps the foot of the mirror at -32, which joins the
    // two.
    roundRect(cr, -68, -84, 20, 56, 8);
    fillStroke(cr, pal::kLilac, 5);
    roundRect(cr, -46, -80, 134, 44, 22);
    fillStroke(cr, skin, 5, line);
    cuff(cr, 86, -86, 30, 56, true);
    for (int k = 0; k < 3; ++k) {
      // These fingers cover x = -78 to -36 and cross the handle at -68 to -48, so they have to be
      // painted after it.
      roundRect(cr, -78, -76 + k * 15, 42, 16, 8);
      fillStroke(cr, skin, 4, line);
    }
    ellipse(cr, -30, -36, 22, 12);
    fillStroke(cr, skin, 4, line);
  }
}

// A character's portrait in the makeover's stack: the eye whites and eyeballs under the face,
// then `over` (category, item) drawn over it in turn.
void madeUpPortrait(cairo_t* cr, int character, int eyeball,
                    std::initializer_list<std::pair<int, int>> over) {
  paintEyeWhite(cr, kEyeLeft);
  paintEyeWhite(cr, kEyeRight);
  paintMakeoverItem(cr, 1, eyeball);
  paintPortrait(cr, character, true);
  // The order of the list is the order of painting: a later item covers an earlier one where they
  // meet.
  for (auto [c, v] : over) paintMakeoverItem(cr, c, v);
}

// The whole dress-up stack of one character, in the order the game draws it.
void dressedFigure(cairo_t* cr, int n, int dress, int shoes, int hair, int bag) {
  // The eyes are placed through toFigureEyes. That change is undone before paintFigure, which
  // works in the figure's own coordinates.
  cairo_save(cr);
  toFigureEyes(cr);
  paintEyeWhite(cr, kEyeLeft);
  paintEyeWhite(cr, kEyeRight);
  paintMakeoverItem(cr, 1, 0);
  cairo_restore(cr);
  paintFigure(cr, n);
  for (auto [c, v] : {std::pair{3, 0}, std::pair{2, 1}, std::pair{4, 0}}) {
    // Each face item gets its own placement by category. Without the save and restore, the
    // placements would pile up from one item to the next.
    cairo_save(cr);
    toFigureFace(cr, c);
    paintMakeoverItem(cr, c, v);
    cairo_restore(cr);
  }
  // The order sets what covers what: the dress over the shoes, the arms over the dress, and the
  // bag between the arms and the front of the hand.
  paintDressUpItem(cr, 5, shoes);
  paintDressUpItem(cr, 1, dress);
  paintArms(cr, n);
  paintDressUpItem(cr, 0, hair);
  paintDressUpItem(cr, 4, bag);
  paintHandFront(cr, n);
}

void titleCharacter(cairo_t* cr, double w, double h) {
  (void)w;
  cairo_save(cr);
  // Fits 880 figure units into the height less 24, so h = 904 gives a scale of 1. The height must
  // not be 24, since a scale of 0 puts the context into an error state.
  const double s = (h - 24) / 880;
  cairo_scale(cr, s, s);
  // Called after the scale, so the offset is in figure units: the figure's point (378, 506) lands
  // on the origin.
  cairo_translate(cr, -378, -506);
  dressedFigure(cr, 1, 1, 1, 1, 0);
  cairo_restore(cr);
}

void selectCharacter(cairo_t* cr, int n, double w, double h) {
  (void)w;
  // The stand follows the height, 40 above the lower edge, while the figure keeps a fixed scale of
  // 0.92. A picture of another height therefore needs the figure's offset checked against the
  // stand.
  ellipse(cr, 0, -h / 2 + 40, 170, 34);
  fillStroke(cr, pal::kWhite, 5, pal::kLilac);
  shine(cr, 0, 60, 200, 380, 0.6);
  cairo_save(cr);
  cairo_scale(cr, 0.92, 0.92);
  cairo_translate(cr, -378, -480);
  dressedFigure(cr, n, 0, 0, 0, 0);
  cairo_restore(cr);
}

// The activity cards show what the activity is, whichever character the child picked: a towel
// roll and cucumber slices, a lipstick and a brush, a dress on a hanger. Drawn around (0, 0).
void spaCard(cairo_t* cr) {
  const Rgb towel = hex(0xffc4dc);
  roundRect(cr, -130, -40, 230, 120, 56);
  fillShaded(cr, towel, 0, 80, 0, -40, 6);
  // The stripes are longer than the towel, -140 to 120 against -130 to 100, and the clip trims
  // them to its rounded ends. The restore then lifts the clip for the rest of the card.
  cairo_save(cr);
  roundRect(cr, -130, -40, 230, 120, 56);
  cairo_clip(cr);
  for (double y : {-8.0, 48.0}) cairo_rectangle(cr, -140, y, 260, 12);
  setColor(cr, pal::kWhite, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
  ellipse(cr, 96, 20, 40, 60);
  fillShaded(cr, lighter(towel, 0.3), 0, 80, 0, -40, 6);
  cairo_new_sub_path(cr);
  for (int k = 0; k <= 40; ++k) {
    // The spiral makes 16.8 radians in 40 steps, about 2.7 turns, while r grows from 3 to 35.
    // Squeezing x by 0.68 gives it nearly the proportions of the 40 by 60 roll end.
    const double a = k * 0.42, r = 3 + k * 0.8;
    const double x = 96 + r * 0.68 * std::cos(a), y = 20 + r * std::sin(a);
    if (k == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  setColor(cr, darker(towel, 0.75));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (Vec2 c : {Vec2(-70, -82), Vec2(30, -96)}) {
    // An Entry is filled in here so that the spa painter's own cucumber picture serves for the
    // card as well.
    Entry slice;
    slice.group = "cucumber";
    slice.width = slice.height = 108;
    slice.centre = c;
    paintSpaPicture(cr, slice);
  }
  for (Vec2 b : {Vec2(-120, 120), Vec2(-86, 150), Vec2(120, 130), Vec2(150, 100)}) {
    ellipse(cr, b.x, b.y, 16, 16);
    fillStroke(cr, pal::kWhite, 3, pal::kSky);
    shine(cr, b.x - 5, b.y + 5, 5, 4, 0.9);
  }
}

void makeoverCard(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, -44, -60);
  // With y upwards a positive angle turns anticlockwise, so the lipstick leans left by about 18
  // degrees. The brush below gets a negative angle and leans right by about 23.
  cairo_rotate(cr, 0.32);
  cairo_scale(cr, 1.5, 1.5);
  lipstick(cr);
  cairo_restore(cr);
  // A blusher brush, leaning the other way.
  cairo_save(cr);
  cairo_translate(cr, 70, -10);
  cairo_rotate(cr, -0.4);
  // The brush is built along its own y axis from the joint at 0: handle below, metal band over the
  // joint, bristles from 24. Each part overlaps the one before, so no gap opens when it is turned.
  roundRect(cr, -13, -150, 26, 150, 13);
  fillShaded(cr, pal::kPurple, 0, 0, 0, -150, 5);
  roundRect(cr, -18, -8, 36, 34, 8);
  fillShaded(cr, hex(0xd8dce8), 0, 26, 0, -8, 4);
  cairo_move_to(cr, -18, 24);
  cairo_curve_to(cr, -44, 70, -30, 130, 0, 136);
  cairo_curve_to(cr, 30, 130, 44, 70, 18, 24);
  cairo_close_path(cr);
  fillShaded(cr, hex(0xfff0e8), 0, 136, 0, 24, 4);
  cairo_move_to(cr, -28, 80);
  cairo_curve_to(cr, -26, 124, 26, 124, 28, 80);
  cairo_curve_to(cr, 20, 140, -20, 140, -28, 80);
  fillStroke(cr, hex(0xff8cc0), 0);
  cairo_restore(cr);
  for (Vec2 p : {Vec2(-120, 110), Vec2(130, 140), Vec2(0, 142)}) {
    star(cr, p.x, p.y, 18, 7, 4);
    fillStroke(cr, pal::kLemon, 3, hex(0xd8a020));
  }
}

void dressUpCard(cairo_t* cr) {
  // The hanger: hook, shoulders and bar.
  cairo_move_to(cr, 0, 118);
  cairo_curve_to(cr, 0, 150, 30, 158, 34, 134);
  setColor(cr, darker(hex(0xd8dce8), 0.55));
  cairo_set_line_width(cr, 9);
  // Hook and shoulders are each stroked twice, dark and wide, then light and narrow. This leaves
  // edges of 2 on the hook (9 against 5) and 3 on the shoulders (14 against 8).
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xd8dce8));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_move_to(cr, -110, 66);
  cairo_line_to(cr, 0, 118);
  cairo_line_to(cr, 110, 66);
  cairo_close_path(cr);
  setColor(cr, darker(hex(0xe8b878), 0.55));
  cairo_set_line_width(cr, 14);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xe8b878));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // A dress hung from it.
  cairo_save(cr);
  const double s = 0.62;
  // Points go through these transforms from the last to the first: the dress's point (378, 712)
  // moves to the origin, shrinks to 0.62 and ends up at (0, 84), between the ends of the shoulders
  // and their peak.
  cairo_translate(cr, 0, 84);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -378, -712);
  paintDressUpItem(cr, 1, 3);
  cairo_restore(cr);
}

void activityIcon(cairo_t* cr, int n, double w, double h) {
  // Both tables are read at n - 1, so n must be 1, 2 or 3.
  const Rgb colours[] = {pal::kMint, pal::kPink, pal::kLilac};
  const char* names[] = {"Spa", "Makeover", "Dress Up"};
  roundRect(cr, -w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 48);
  fillShaded(cr, colours[n - 1], 0, h / 2, 0, -h / 2, 8);
  // The window leaves 30 at the sides and top but 100 at the bottom, where the name goes.
  roundRect(cr, -w / 2 + 30, -h / 2 + 100, w - 60, h - 130, 34);
  setColor(cr, pal::kWhite, 0.85);
  cairo_fill(cr);
  cairo_save(cr);
  // The fill above used up the path, so the same shape is built again as a clip that keeps the art
  // inside the window.
  roundRect(cr, -w / 2 + 30, -h / 2 + 100, w - 60, h - 130, 34);
  cairo_clip(cr);
  // The middle of the window is at y = 35 because of the name strip; moving up by 40 brings the
  // art's centre close to it.
  cairo_translate(cr, 0, 40);
  if (n == 1)
    spaCard(cr);
  else if (n == 2)
    makeoverCard(cr);
  else
    dressUpCard(cr);
  cairo_restore(cr);
  // The name lies below the window, so it can only be drawn once the clip is gone.
  label(cr, names[n - 1], 0, -h / 2 + 56, 50, pal::kWhite, pal::kInk, 10);
  label(cr, names[n - 1], 0, -h / 2 + 56, 50, pal::kWhite, pal::kInk, 0);
}

// ---- App icon -----------------------------------------------------------------------------------

// The character in her makeover on a pink tile, drawn on a 512 grid and scaled to each size. The
// maskable variant fills the whole square and keeps the face inside the central circle that
// launchers leave visible whatever mask they cut.
void appIcon(cairo_t* cr, double size, bool maskable) {
  // This scale is not undone here; the save and restore around the call in paintUiPicture take
  // care of it.
  cairo_scale(cr, size / 512, size / 512);
  // The outline is needed twice, for the clip and for the border, and clipping uses up the path.
  auto tile = [&] {
    if (maskable)
      cairo_rectangle(cr, -256, -256, 512, 512);
    else
      roundRect(cr, -248, -248, 496, 496, 112);
  };
  cairo_save(cr);
  tile();
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 256, 0, -256);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.78, 0.88);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.70, 1.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  shine(cr, 0, 20, 230, 210, 0.75);
  for (Vec2 s : {Vec2(-172, 140), Vec2(175, 110), Vec2(-165, -110)}) {
    star(cr, s.x, s.y, 32, 13, 5);
    fillStroke(cr, pal::kLemon, 5);
  }
  const double s = maskable ? 0.46 : 0.56;
  // The scale and offset bring the portrait's point (393, 610) to the middle of the tile. They
  // stay inside the save so that the border below keeps its width on the 512 grid.
  cairo_scale(cr, s, s);
  cairo_translate(cr, -393, -610);
  madeUpPortrait(cr, 1, 6, {{3, 1}, {2, 2}, {4, 2}, {5, 1}, {0, 1}});
  cairo_restore(cr);
  if (!maskable) {
    // Drawn after the restore, since the clip would cut off the outer half of the border. At 10
    // wide it reaches 253, still inside the grid's edge at 256.
    tile();
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
  }
}

// ---- Particle pictures (white, so the emitters can tint them)
// ------------------------------------

void particle(cairo_t* cr, const std::string& g, double w, double h) {
  // A new particle needs a branch of its own here, because paintUiPicture counts any group
  // starting with "p_" as painted.
  if (g == "p_star") {
    star(cr, 0, 0, w * 0.48, w * 0.2, 5);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    shine(cr, 0, 0, w * 0.3, w * 0.3, 1);
  } else if (g == "p_confetti") {
    roundRect(cr, -w / 2 + 1, -h / 2 + 1, w - 2, h - 2, 3);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  } else if (g == "p_bubble") {
    ellipse(cr, 0, 0, w * 0.46, w * 0.46);
    setColor(cr, pal::kWhite, 0.25);
    // The faint body keeps its path so that the brighter rim follows the same circle.
    cairo_fill_preserve(cr);
    setColor(cr, pal::kWhite, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    shine(cr, -w * 0.15, w * 0.15, w * 0.12, w * 0.1, 1);
  } else if (g == "p_drop") {
    drop(cr, 0, -h * 0.15, w * 0.4);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  } else if (g == "p_steam") {
    // A white core with a pale blue rim: white alone vanishes on light skin.
    cairo_pattern_t* puff = cairo_pattern_create_radial(0, 0, 0, 0, 0, w * 0.48);
    cairo_pattern_add_color_stop_rgba(puff, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(puff, 0.45, 0.9, 0.94, 1, 0.92);
    // The blue rim is strongest in colour here and then fades to nothing at the edge with the same
    // blue, so the puff has no hard border.
    cairo_pattern_add_color_stop_rgba(puff, 0.8, 0.64, 0.76, 0.95, 0.65);
    cairo_pattern_add_color_stop_rgba(puff, 1, 0.64, 0.76, 0.95, 0);
    cairo_set_source(cr, puff);
    ellipse(cr, 0, 0, w * 0.48, h * 0.48);
    cairo_fill(cr);
    cairo_pattern_destroy(puff);
  } else if (g == "p_glow") {
    shine(cr, 0, 0, w * 0.5, h * 0.5, 1);
    shine(cr, 0, 0, w * 0.2, h * 0.2, 1);
  }
}

}  // namespace

// Picks the painter by the group name and returns false for a name it doesn't know, so the caller
// can tell that nothing was drawn.
bool paintUiPicture(cairo_t* cr, const Entry& e) {
  const std::string& g = e.group;
  // The backgrounds come first because they use canvas coordinates and must run before the origin
  // is moved. The comma lets a painter without a result share a line with the returned true.
  if (g == "bg_title") return bgTitle(cr), true;
  if (g == "bg_select") return bgSelect(cr), true;
  if (g == "bg_spa") return bgSpa(cr), true;
  if (g == "bg_makeover") return bgMakeover(cr), true;
  if (g == "bg_dressup") return bgDressup(cr), true;
  // A placed entry is drawn around its given centre, any other around the middle of its own
  // picture: 200 by 100 gives (100, 50).
  const Vec2 c = e.placed() ? e.centre : Vec2(e.width / 2.0f, e.height / 2.0f);
  // The margin of 6 leaves room for the button's shadow, which reaches r + 3. A picture of 120 by
  // 100 gives r = 44.
  const double w = e.width, h = e.height, r = std::min(w, h) / 2 - 6;
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  bool done = true;
  if (g == "round_sound" || g == "set_sound") {
    // Here e.a is the state of the switch: zero gives the grey button with the crossed speaker.
    // Other groups read it as a direction, a number or a variant.
    roundButton(cr, r, e.a ? pal::kBlue : pal::kGrey);
    speaker(cr, r * 0.9, e.a != 0);
  } else if (g == "round_rate") {
    roundButton(cr, r, pal::kGold);
    star(cr, 0, 6, r * 0.55, r * 0.25, 5);
    fillStroke(cr, pal::kWhite, 4, pal::kInk);
    label(cr, "RATE", 0, -r * 0.55, r * 0.3, pal::kWhite, pal::kInk, 4);
    label(cr, "RATE", 0, -r * 0.55, r * 0.3, pal::kWhite, pal::kInk, 0);
  } else if (g == "play") {
    roundButton(cr, r, pal::kGreen);
    cairo_move_to(cr, -r * 0.3, -r * 0.45);
    cairo_line_to(cr, r * 0.5, 0);
    cairo_line_to(cr, -r * 0.3, r * 0.45);
    cairo_close_path(cr);
    fillStroke(cr, pal::kWhite, 8, pal::kInk);
  } else if (g == "round_more") {
    roundButton(cr, r, pal::kPurple);
    moreAppsIcon(cr, r * 1.1);
  } else if (g == "big_arrow") {
    roundButton(cr, r, pal::kRose);
    // e.a goes in as the direction, so it has to be 1 or -1 for an undistorted arrow.
    arrow(cr, r * 1.1, e.a);
  } else if (g == "small_arrow") {
    roundButton(cr, r, pal::kRose);
    arrow(cr, r * 1.2, e.a);
  } else if (g == "round_home") {
    roundButton(cr, r, pal::kSky);
    house(cr, r * 0.9);
  } else if (g == "round_char") {
    roundButton(cr, r, pal::kPink);
    girlFace(cr, r * 1.05);
  } else if (g == "set_gear") {
    roundButton(cr, r, pal::kPurple);
    gear(cr, r * 1.0);
  } else if (g == "set_share") {
    roundButton(cr, r, pal::kTeal);
    shareIcon(cr, r * 1.0);
  } else if (g == "set_menu") {
    roundButton(cr, r, pal::kCoral);
    menuIcon(cr, r * 0.85);
  } else if (g == "lock") {
    lock(cr);
  } else if (g == "bottom_panel") {
    // This panel is laid out from its lower left corner, so the centred origin is dropped and a
    // new one set. The fresh save pairs with the restore at the end of the function.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, c.x - w / 2, c.y - h / 2);
    // Whole along its top; its sides and bottom run off the screen.
    panel(cr, 3, -40, w - 6, h + 35, 40, pal::kPink);
  } else if (g == "side_panel" || g == "tall_panel") {
    // The makeover's side panel is the narrowest: tighter corners leave its lists more room.
    // Inset by half the outline, so the outline shows whole.
    panel(cr, -w / 2 + 4, -h / 2 + 4, w - 8, h - 8, g == "side_panel" ? 28 : 40,
          g == "side_panel" ? pal::kLilac
          : e.a             ? pal::kSky
                            : pal::kPink);
  } else if (g == "rays") {
    rays(cr, w / 2);
  } else if (g == "title") {
    title(cr);
  } else if (g == "title_hand") {
    titleHand(cr, e.a);
  } else if (g == "title_character") {
    titleCharacter(cr, w, h);
  } else if (g == "select_character") {
    selectCharacter(cr, e.a, w, h);
  } else if (g == "activity_icon") {
    activityIcon(cr, e.a, w, h);
  } else if (g == "app_icon") {
    // The size comes from the width alone, so icon entries need to be square.
    appIcon(cr, w, e.a != 0);
  } else if (g.rfind("p_", 0) == 0) {
    particle(cr, g, w, h);
  } else {
    // An unknown group still passes through the restore below, which keeps saves and restores in
    // balance.
    done = false;
  }
  cairo_restore(cr);
  return done;
}

}  // namespace zw::assets
