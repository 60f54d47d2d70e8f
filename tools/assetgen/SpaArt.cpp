// The spa's pictures: the dirt, pimples and stray hairs on the portrait, the creams, the head
// towel, and the tools of the panel as the child holds them.
#include <cmath>

#include "tools/assetgen/Painters.h"

namespace zw::assets {
namespace {

constexpr Rgb kDirt = hex(0x7a6040);
constexpr Rgb kMetal = hex(0xd8dce8);

// Only builds a path: the caller still has to clip to it or stroke it. It also changes the fill
// rule, so dirtFilm, dirtDots and cream call it inside cairo_save and cairo_restore. They widen
// the eye holes by 4, 6 and 10 points, which keeps the cream furthest from the eyes.
void faceWithoutEyes(cairo_t* cr, double eyeRx, double eyeRy, bool mouth) {
  faceOutline(cr);
  ellipse(cr, kEyeLeft.x, kEyeLeft.y, eyeRx, eyeRy);
  ellipse(cr, kEyeRight.x, kEyeRight.y, eyeRx, eyeRy);
  if (mouth) ellipse(cr, 393, 403, 58, 30);
  // Under the even-odd rule a point inside both the face and an eye counts twice and so lies
  // outside, which turns the ellipses into holes. With the default winding rule the eyes could be
  // covered.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

// The seed fixes the picture. The draws come in the order x, y, radius, squash, opacity, so adding
// or moving one shifts the later blotches as well. Only the centres stay within `area`; a blotch
// can reach up to rMax beyond it, so callers set a clip first.
void blotches(cairo_t* cr, const char* seed, int n, Rect area, double rMin, double rMax, Rgb c,
              double aMin, double aMax) {
  Rng rng(seed);
  for (int k = 0; k < n; ++k) {
    const double x = rng.uniform(area.minX(), area.maxX());
    const double y = rng.uniform(area.minY(), area.maxY());
    const double r = rng.uniform(rMin, rMax);
    ellipse(cr, x, y, r, r * rng.uniform(0.7, 1.0));
    setColor(cr, c, rng.uniform(aMin, aMax));
    // Filling inside the loop lets translucent blotches build up where they overlap. One fill for
    // the whole path would give a flat tone.
    cairo_fill(cr);
  }
}

void headTowel(cairo_t* cr) {
  const Rgb towel = hex(0xffc4dc);
  // The towel's outline: filled once, then used again as the clip of its stripes.
  auto outline = [cr] {
    // Y grows upwards here. The path climbs from the left side over the top at y 975 and down to
    // the right side, then returns along the lower edge near y 760, leaving the face below
    // uncovered.
    cairo_move_to(cr, 208, 600);
    cairo_curve_to(cr, 200, 860, 300, 975, 393, 975);
    cairo_curve_to(cr, 486, 975, 586, 860, 578, 600);
    cairo_curve_to(cr, 560, 650, 548, 720, 520, 760);
    cairo_curve_to(cr, 480, 800, 306, 800, 266, 760);
    cairo_curve_to(cr, 238, 720, 226, 650, 208, 600);
    cairo_close_path(cr);
  };
  outline();
  fillShaded(cr, towel, 0, 970, 0, 620, 6);
  // Stripes and folds, clipped to the towel.
  cairo_save(cr);
  outline();
  cairo_clip(cr);
  for (int k = 0; k < 3; ++k) {
    // The stripes start at y 800, 830 and 860. They run from x 180 to 610, past the towel's own
    // 208 to 578, so the clip trims their ends flush with the edge.
    cairo_move_to(cr, 180, 800 + k * 30);
    cairo_curve_to(cr, 300, 850 + k * 30, 480, 850 + k * 30, 610, 800 + k * 30);
  }
  setColor(cr, pal::kWhite, 0.8);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  setColor(cr, darker(towel, 0.8));
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, 260, 900);
  cairo_curve_to(cr, 330, 860, 380, 900, 440, 880);
  cairo_move_to(cr, 240, 700);
  cairo_curve_to(cr, 250, 760, 300, 800, 330, 795);
  cairo_stroke(cr);
  // The clip must go before the twist is drawn. The towel's edge has already dropped to about y
  // 885 at x 523, while the twist reaches x 518 at y 930, so its right end would be cut off.
  cairo_restore(cr);
  // The twist on top.
  ellipse(cr, 460, 930, 58, 34);
  fillShaded(cr, towel, 0, 964, 0, 896, 6);
  setColor(cr, darker(towel, 0.8));
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, 420, 925);
  cairo_curve_to(cr, 450, 945, 480, 945, 505, 925);
  cairo_stroke(cr);
}

void darkCircle(cairo_t* cr) {
  // The crescent under the left eye; the right one is this picture mirrored.
  ellipse(cr, 292, 556, 46, 22);
  ellipse(cr, 292, 579, 52, 37);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColor(cr, hex(0x7a5a8a), 0.55);
  cairo_fill(cr);
}

// Clips to a ring around the eye: the outer ellipse is 68 by 48, and the inner one leaves the eye
// and 2 points around it untouched. The blotches can then be scattered over a plain box.
void eyeDirt(cairo_t* cr, Vec2 eye) {
  cairo_save(cr);
  ellipse(cr, eye.x, eye.y, 68, 48);
  ellipse(cr, eye.x, eye.y, kEyeRx + 2, kEyeRy + 2);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  // The two eyes use different seeds, so their dirt doesn't look copied. The box reaches 2 points
  // past the ring on every side (70 against 68, 50 against 48), so the dirt runs right up to its
  // edge.
  blotches(cr, eye.x < 390 ? "eye-dirt-l" : "eye-dirt-r", 40,
           Rect(eye.x - 70, eye.y - 50, 140, 100), 6, 16, kDirt, 0.25, 0.5);
  cairo_restore(cr);
}

void noseDirt(cairo_t* cr) {
  // A faint tint ties the specks together. They are scattered over a box, not the ellipse, so one
  // near a corner, such as 26 across and 20 up, lands just outside the tint.
  ellipse(cr, 396, 505, 30, 24);
  setColor(cr, kDirt, 0.25);
  cairo_fill(cr);
  Rng rng("nose");
  for (int k = 0; k < 16; ++k) {
    ellipse(cr, 396 + rng.uniform(-26, 26), 505 + rng.uniform(-20, 20), 2.5, 2.5);
    setColor(cr, hex(0x3a2a20), 0.8);
    cairo_fill(cr);
  }
}

void dirtFilm(cairo_t* cr) {
  cairo_save(cr);
  faceWithoutEyes(cr, kEyeRx + 4, kEyeRy + 4, true);
  cairo_clip(cr);
  setColor(cr, hex(0x8a7a50), 0.22);
  // Painting fills the whole clip, so the film follows the face and its holes without another
  // path. The blotches then deepen it unevenly.
  cairo_paint(cr);
  blotches(cr, "film", 60, Rect(220, 320, 350, 490), 18, 46, hex(0x6a5a38), 0.08, 0.2);
  cairo_restore(cr);
}

void dirtDots(cairo_t* cr) {
  cairo_save(cr);
  faceWithoutEyes(cr, kEyeRx + 6, kEyeRy + 6, true);
  cairo_clip(cr);
  Rng rng("dots");
  for (int k = 0; k < 55; ++k) {
    // Centres stop at y 645, so with the largest radius of 7 no dot rises above 652. The film's
    // blotches go much higher, up the forehead.
    const double x = rng.uniform(225, 560), y = rng.uniform(335, 645);
    const double r = rng.uniform(3, 7);
    ellipse(cr, x, y, r, r);
    setColor(cr, hex(0x5a4028), rng.uniform(0.55, 0.85));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Both kinds use the same clip and the same rim; only the filling and the rim's colour differ.
// Pink is a smooth gradient with three highlights, the other a pale foam of outlined bubbles.
void cream(cairo_t* cr, bool pink) {
  cairo_save(cr);
  faceWithoutEyes(cr, kEyeRx + 10, kEyeRy + 10, true);
  cairo_clip(cr);
  if (pink) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 800, 0, 300);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.78, 0.88);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.6, 0.78);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context keeps its own reference to the pattern while it is the source, so this gives up
    // just the one held here. Leaving it out would leak a pattern.
    cairo_pattern_destroy(g);
    shine(cr, 300, 700, 60, 30, 0.6);
    shine(cr, 480, 470, 40, 60, 0.5);
    shine(cr, 330, 440, 30, 20, 0.5);
  } else {
    setColor(cr, hex(0xfbfdff));
    cairo_paint(cr);
    Rng rng("foam");
    for (int k = 0; k < 70; ++k) {
      const double x = rng.uniform(225, 560), y = rng.uniform(320, 800);
      const double r = rng.uniform(6, 20);
      ellipse(cr, x, y, r, r);
      setColor(cr, hex(0xd6ecff));
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      // The highlight scales with its bubble: at radius 20 it sits 7 left and 7 up from the
      // centre, with a radius of 6.
      shine(cr, x - r * 0.35, y + r * 0.35, r * 0.3, r * 0.3, 0.9);
    }
  }
  cairo_restore(cr);
  // A soft rim so the cream reads as a layer on the skin.
  cairo_save(cr);
  // The path is built again because the painting above used it up. It is stroked after the clip is
  // gone, since inside the clip the outer half of the 5-point line would be lost. The stroke also
  // runs round the eye and mouth holes.
  faceWithoutEyes(cr, kEyeRx + 10, kEyeRy + 10, true);
  setColor(cr, pink ? hex(0xf08ab8) : hex(0xb8d8f0));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- Tools, drawn around their picture's centre
// --------------------------------------------------

void soapStand(cairo_t* cr) {
  ellipse(cr, 0, -6, 68, 24);
  fillShaded(cr, pal::kMint, 0, 18, 0, -30, 4);
  ellipse(cr, 0, 0, 54, 14);
  fillStroke(cr, lighter(pal::kMint, 0.5), 3);
}

void soap(cairo_t* cr) {
  roundRect(cr, -48, -26, 96, 52, 22);
  fillShaded(cr, pal::kPink, 0, 26, 0, -26, 4);
  heart(cr, 0, -2, 13);
  setColor(cr, lighter(pal::kPink, 0.55));
  cairo_fill(cr);
  // The bubbles sit around y 26, the soap's top edge, and are drawn last so that they overlap it.
  for (Vec2 b : {Vec2(-34, 24), Vec2(-20, 30), Vec2(30, 26)}) {
    ellipse(cr, b.x, b.y, 7, 7);
    fillStroke(cr, pal::kWhite, 2, pal::kSky);
  }
}

void towel(cairo_t* cr) {
  const Rgb c = pal::kSky;
  roundRect(cr, -66, -44, 132, 70, 20);
  fillShaded(cr, c, 0, 26, 0, -44, 4);
  // The lighter front fold is drawn over the back one, covering it from y -10 upwards and rising
  // to 40. The order makes the towel look folded.
  roundRect(cr, -66, -10, 132, 50, 20);
  fillShaded(cr, lighter(c, 0.3), 0, 40, 0, -10, 4);
  cairo_rectangle(cr, -62, 8, 124, 10);
  setColor(cr, pal::kWhite, 0.9);
  cairo_fill(cr);
  // Five fringe threads from x -48 to 48 hang 8 points below the lower edge. They share one path
  // and one stroke.
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, k * 24, -44);
    cairo_line_to(cr, k * 24 - 3, -52);
  }
  setColor(cr, darker(c, 0.6));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void shower(cairo_t* cr, double w, double h) {
  // Head at the top-left corner, handle down to the right.
  const double hx = -w / 2 + 26, hy = h / 2 - 22;
  cairo_move_to(cr, hx + 10, hy - 14);
  cairo_curve_to(cr, hx + 40, hy - 60, w / 2 - 40, -h / 2 + 60, w / 2 - 24, -h / 2 + 12);
  setColor(cr, darker(pal::kBlue, 0.5));
  cairo_set_line_width(cr, 30);
  // The same path is stroked twice, 30 wide in dark and 22 in blue, which leaves a 4-point border
  // on both sides. The path has to be preserved for the second stroke.
  cairo_stroke_preserve(cr);
  setColor(cr, pal::kBlue);
  cairo_set_line_width(cr, 22);
  cairo_stroke(cr);
  cairo_save(cr);
  // Moving first and turning second tilts the head about its own centre, by 0.6 radians or roughly
  // 34 degrees. The other way round would swing it away from the handle.
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, 0.6);
  ellipse(cr, 0, 0, 34, 22);
  fillShaded(cr, kMetal, 0, 22, 0, -22, 4);
  ellipse(cr, -4, -8, 24, 10);
  fillStroke(cr, pal::kSky, 3);
  for (int k = -2; k <= 2; ++k) ellipse(cr, -4 + k * 8, -8, 2, 2);
  setColor(cr, pal::kBlue);
  cairo_fill(cr);
  cairo_restore(cr);
  // Drawn after the restore, so the position is again measured from the picture's centre and
  // follows the handle at any size.
  shine(cr, w / 2 - 50, -h / 2 + 80, 5, 12, 0.6);
}

void pinkBox(cairo_t* cr) {
  roundRect(cr, -56, -44, 112, 70, 14);
  fillShaded(cr, pal::kLilac, 0, 26, 0, -44, 4);
  ellipse(cr, 0, 26, 56, 16);
  fillStroke(cr, lighter(pal::kLilac, 0.3), 4);
  ellipse(cr, 0, 28, 46, 11);
  fillStroke(cr, hex(0xff9cc8), 3);
  heart(cr, 0, -12, 14);
  fillStroke(cr, pal::kPink, 3);
}

void pinkBrush(cairo_t* cr) {
  roundRect(cr, -9, -84, 18, 110, 9);
  fillShaded(cr, pal::kPurple, 0, 26, 0, -84, 3.5);
  // The metal band spans y 14 to 36. It hides the handle's end at 26, and the bristles start at
  // 34, so no gap shows at either joint.
  roundRect(cr, -13, 14, 26, 22, 5);
  fillShaded(cr, kMetal, 0, 36, 0, 14, 3);
  cairo_move_to(cr, -13, 34);
  cairo_curve_to(cr, -18, 60, -8, 82, 0, 84);
  cairo_curve_to(cr, 8, 82, 18, 60, 13, 34);
  cairo_close_path(cr);
  fillStroke(cr, hex(0xfff4f8), 3);
  cairo_move_to(cr, -12, 56);
  cairo_curve_to(cr, -8, 76, 8, 76, 12, 56);
  cairo_curve_to(cr, 10, 78, -2, 86, -12, 56);
  fillStroke(cr, hex(0xff8cc0), 0);
}

void plate(cairo_t* cr) {
  ellipse(cr, 0, -4, 104, 36);
  fillShaded(cr, pal::kWhite, 0, 32, 0, -40, 4);
  ellipse(cr, 0, 0, 76, 22);
  fillStroke(cr, hex(0xeef4ff), 3, hex(0xb0c4e0));
}

// The parts scale with the radius, apart from the 4-point outline. paintSpaPicture passes half the
// width less 4, which leaves room for it: a width of 124 gives a radius of 58.
void cucumber(cairo_t* cr, double r) {
  ellipse(cr, 0, 0, r, r);
  fillStroke(cr, hex(0x3f9a48), 4, hex(0x2a5a2a));
  ellipse(cr, 0, 0, r * 0.84, r * 0.84);
  fillStroke(cr, hex(0xd8f4b8), 0);
  ellipse(cr, 0, 0, r * 0.5, r * 0.5);
  setColor(cr, hex(0xb8e08a));
  cairo_fill(cr);
  for (int k = 0; k < 8; ++k) {
    // Eight seeds, 45 degrees apart, on a ring at 0.32 of the radius. They are moved but not
    // turned, so they all stand upright.
    const double a = k * M_PI / 4;
    ellipse(cr, std::cos(a) * r * 0.32, std::sin(a) * r * 0.32, r * 0.06, r * 0.1);
  }
  setColor(cr, hex(0x8ab85a));
  cairo_fill(cr);
  shine(cr, -r * 0.35, r * 0.35, r * 0.25, r * 0.18, 0.6);
}

void steamer(cairo_t* cr, double w, double h) {
  // Nozzle at (71, 181) from the lower-left corner, where the steam comes out.
  const double nx = 71 - w / 2, ny = 181 - h / 2;
  roundRect(cr, -64, -h / 2 + 4, 128, 96, 26);
  fillShaded(cr, pal::kWhite, 0, -h / 2 + 100, 0, -h / 2 + 4, 4);
  roundRect(cr, -44, -h / 2 + 30, 88, 34, 12);
  fillStroke(cr, pal::kSky, 3);
  ellipse(cr, 36, -h / 2 + 80, 8, 8);
  fillStroke(cr, pal::kRose, 2.5);
  // The hose starts 2 points below the tank's lower edge at 100, inside the tank, and ends 20
  // below `ny`, where the metal nozzle drawn later covers its end.
  cairo_move_to(cr, 20, -h / 2 + 98);
  cairo_curve_to(cr, 30, 20, nx + 10, ny - 60, nx, ny - 20);
  setColor(cr, darker(pal::kLilac, 0.55));
  cairo_set_line_width(cr, 24);
  cairo_stroke_preserve(cr);
  setColor(cr, pal::kLilac);
  cairo_set_line_width(cr, 17);
  cairo_stroke(cr);
  cairo_move_to(cr, nx - 22, ny - 24);
  cairo_line_to(cr, nx + 22, ny - 24);
  cairo_line_to(cr, nx + 16, ny);
  cairo_line_to(cr, nx - 16, ny);
  cairo_close_path(cr);
  fillShaded(cr, kMetal, 0, ny, 0, ny - 24, 3.5);
}

void pimpleRemover(cairo_t* cr) {
  roundRect(cr, 10, -12, 86, 24, 12);
  fillShaded(cr, pal::kPink, 0, 12, 0, -12, 3.5);
  roundRect(cr, -80, -4, 94, 8, 4);
  fillShaded(cr, kMetal, 0, 4, 0, -4, 2.5);
  // Begins a fresh subpath, so that the arc isn't joined by a line to an earlier point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, -88, 0, 9, 0, 2 * M_PI);
  setColor(cr, darker(kMetal, 0.55));
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  setColor(cr, kMetal);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void tweezers(cairo_t* cr, bool closed) {
  // Half the distance between the tips: they are 3 points apart when closed and 24 when open. The
  // other end at x 86 is the same in both, so the handle stays still when one picture replaces the
  // other.
  const double gap = closed ? 1.5 : 12;
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 86, side * 4);
    cairo_curve_to(cr, 40, side * 24, -20, side * (gap + 14), -82, side * gap);
    cairo_line_to(cr, -82, side * (gap + 4));
    cairo_curve_to(cr, -20, side * (gap + 22), 40, side * 32, 86, side * 12);
    cairo_close_path(cr);
    fillShaded(cr, side > 0 ? pal::kRose : pal::kPink, 0, 32 * side, 0, 0, 3);
  }
  // The cap is drawn last, over the arms' ends. It reaches 16 points up and down, enough to cover
  // their outer edges at 12.
  roundRect(cr, 74, -16, 16, 32, 6);
  fillStroke(cr, kMetal, 3);
}

void circleRemover(cairo_t* cr) {
  roundRect(cr, -60, -10, 150, 20, 10);
  fillShaded(cr, pal::kLilac, 0, 10, 0, -10, 3.5);
  for (double x : {0.0, 30.0, 60.0}) {
    star(cr, x, 0, 7, 3, 4);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  }
  cairo_move_to(cr, -60, 0);
  cairo_line_to(cr, -78, 8);
  setColor(cr, darker(kMetal, 0.6));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_save(cr);
  // The glow's pattern is given around the origin and takes the transform in force when it is set
  // as the source, so the move to the tip has to come first.
  cairo_translate(cr, -88, 10);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 22);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.9, 0.5, 0.9);
  // Fully transparent at radius 22, the radius of the filled circle, so the glow fades out with no
  // visible edge.
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.4, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  ellipse(cr, 0, 0, 10, 10);
  fillStroke(cr, pal::kLemon, 2.5, hex(0xd8a020));
  cairo_restore(cr);
}

void waterDrop(cairo_t* cr) {
  drop(cr, 0, -6, 11);
  fillShaded(cr, pal::kSky, 0, 16, 0, -16, 2.5);
  shine(cr, -3, -4, 3.5, 5, 0.9);
}

void probe(cairo_t* cr) {
  ellipse(cr, 0, 0, 18, 18);
  fillStroke(cr, pal::kWhite, 3, pal::kGrey);
}

void hintArrow(cairo_t* cr) {
  // Points left as drawn. The tip is at -98 and the rounded tail bulges to 98, so the arrow is
  // balanced about its centre.
  cairo_move_to(cr, -98, 0);
  cairo_line_to(cr, -30, 46);
  cairo_line_to(cr, -30, 20);
  cairo_line_to(cr, 92, 20);
  cairo_curve_to(cr, 100, 20, 100, -20, 92, -20);
  cairo_line_to(cr, -30, -20);
  cairo_line_to(cr, -30, -46);
  cairo_close_path(cr);
  fillShaded(cr, hex(0xffb03a), 0, 46, 0, -46, 6);
  shine(cr, 20, 8, 50, 6, 0.6);
}

void pimple(cairo_t* cr) {
  ellipse(cr, 0, 0, 13, 13);
  // Full colour out to radius 2, then fading to 0.55 opacity at the rim, so the skin shows through
  // and the spot blends in.
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 2, 0, 0, 13);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.95, 0.35, 0.4, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 0.45, 0.5, 0.55);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  ellipse(cr, 0, 0, 5, 5);
  fillStroke(cr, hex(0xfff4c0), 1.5, hex(0xe0a0a0));
}

void strayHair(cairo_t* cr, int set, int i) {
  // Three leans repeat along the row: 3, 5 and 7. Set 0 leans right and other sets left. For set 0
  // and i 4, 4 % 3 is 1, so the lean is 5 and the hair runs from (-2, -15) to (3, 15).
  const double lean = (set == 0 ? 1 : -1) * (3 + (i % 3) * 2);
  cairo_move_to(cr, -lean * 0.4, -15);
  cairo_curve_to(cr, lean * 0.4, -4, -lean * 0.3, 6, lean * 0.6, 15);
  setColor(cr, hex(0x4a3024));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

// Returns false, with nothing drawn, for a group it doesn't know. Pictures in the first chain use
// the portrait's coordinates as they are; the second chain moves the origin to the picture's
// centre. A new picture must go in the chain that matches its coordinates.
bool paintSpaPicture(cairo_t* cr, const Entry& e) {
  const std::string& g = e.group;
  bool done = true;
  if (g == "head_towel")
    headTowel(cr);
  else if (g == "dark_circle")
    darkCircle(cr);
  else if (g == "eye_dirt")
    eyeDirt(cr, e.a == 0 ? kEyeLeft : kEyeRight);
  else if (g == "nose_dirt")
    noseDirt(cr);
  else if (g == "dirt_film")
    dirtFilm(cr);
  else if (g == "dirt_dots")
    dirtDots(cr);
  else if (g == "cream")
    cream(cr, e.a == 1);
  else
    done = false;
  // Portrait pictures leave here, before the origin moves; the shift below would put them in the
  // wrong place.
  if (done) return true;
  done = true;
  // Tools are drawn around their picture's centre.
  const Vec2 c = e.placed() ? e.centre : Vec2(e.width / 2.0f, e.height / 2.0f);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  if (g == "soap_stand")
    soapStand(cr);
  else if (g == "soap")
    soap(cr);
  else if (g == "towel")
    towel(cr);
  else if (g == "shower")
    shower(cr, e.width, e.height);
  else if (g == "pink_box")
    pinkBox(cr);
  else if (g == "pink_brush")
    pinkBrush(cr);
  else if (g == "plate")
    plate(cr);
  else if (g == "cucumber")
    cucumber(cr, e.width / 2.0 - 4);
  else if (g == "steamer")
    steamer(cr, e.width, e.height);
  else if (g == "pimple_remover")
    pimpleRemover(cr);
  else if (g == "tweezers")
    tweezers(cr, e.a == 1);
  else if (g == "circle_remover")
    circleRemover(cr);
  else if (g == "water_drop")
    waterDrop(cr);
  else if (g == "probe")
    probe(cr);
  else if (g == "hint_arrow")
    hintArrow(cr);
  else if (g == "pimple")
    pimple(cr);
  else if (g == "stray_hair")
    strayHair(cr, e.a, e.b);
  else
    done = false;
  // Runs for an unknown group too, so the caller gets its transform back in either case.
  cairo_restore(cr);
  return done;
}

}  // namespace zw::assets
