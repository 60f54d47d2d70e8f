// The spa's pictures: the dirt, pimples and stray hairs on the portrait, the creams, the head
// towel, and the tools of the panel as the child holds them.
#include <cmath>

#include "tools/assetgen/Painters.h"

namespace zw::assets {
namespace {

constexpr Rgb kMud = hex(0x9a7048);
constexpr Rgb kMetal = hex(0xd8dce8);

// Only builds the path; callers clip to it or stroke it. The eyes, and the mouth when asked for,
// lie inside the outline, so the even-odd rule counts them twice and leaves holes.
void faceWithoutEyes(cairo_t* cr, double eyeRx, double eyeRy, bool mouth) {
  faceOutline(cr);
  ellipse(cr, kEyeLeft.x, kEyeLeft.y, eyeRx, eyeRy);
  ellipse(cr, kEyeRight.x, kEyeRight.y, eyeRx, eyeRy);
  if (mouth) ellipse(cr, 393, 398, 64, 36);
  // The rule stays in the graphics state after the return, so callers wrap this in save and
  // restore. It must be set before they clip, as cairo_clip reads it then.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

// The head towel's outline.
void towelOutline(cairo_t* cr) {
  // Y grows upwards. The path goes over the head from (208, 600) to (578, 600), then back along
  // the brow, where the middle of the inner edge is at (760 + 3 * 800 + 3 * 800 + 760) / 8 = 790.
  cairo_move_to(cr, 208, 600);
  cairo_curve_to(cr, 200, 850, 300, 955, 393, 955);
  cairo_curve_to(cr, 486, 955, 586, 850, 578, 600);
  cairo_curve_to(cr, 560, 650, 548, 720, 520, 760);
  cairo_curve_to(cr, 480, 800, 306, 800, 266, 760);
  cairo_curve_to(cr, 238, 720, 226, 650, 208, 600);
  cairo_close_path(cr);
}

// What lies on the face stops a little short of the towel's edge, the game drawing it over the
// towel.
void clearUnderTowel(cairo_t* cr) {
  // CLEAR wipes what is already painted to transparent, so this has to run last. The outline moves
  // down 14 and half of the 8-wide stroke adds 4: at the middle of the brow the wiped part ends at
  // 790 - 14 - 4 = 772, 18 below the towel's edge.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_translate(cr, 0, -14);
  towelOutline(cr);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void headTowel(cairo_t* cr) {
  const Rgb towel = hex(0xffc4dc);
  // The outline is filled once, then used again as the clip of the stripes.
  auto outline = [cr] { towelOutline(cr); };
  outline();
  fillShaded(cr, towel, 0, 970, 0, 620, 6);
  // Stripes and folds, clipped to the towel.
  cairo_save(cr);
  outline();
  cairo_clip(cr);
  // The stripes run from x 180 to 610, beyond the towel's 208 to 578, so the clip trims their ends
  // to the outline.
  for (int k = 0; k < 3; ++k) {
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
  // The clip has to go before the twist, which pokes out of the outline: near x 475 the towel ends
  // at about y 926 and the twist at about 945.
  cairo_restore(cr);
  // The twist on top.
  ellipse(cr, 460, 916, 56, 30);
  fillShaded(cr, towel, 0, 946, 0, 886, 6);
  setColor(cr, darker(towel, 0.8));
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, 420, 912);
  cairo_curve_to(cr, 450, 930, 480, 930, 505, 912);
  cairo_stroke(cr);
}

void darkCircle(cairo_t* cr) {
  // The crescent under the left eye (the shadow less the eye); the right one is this picture
  // mirrored.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 768, 1024);
  ellipse(cr, 292, 579, 52, 37);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  // The clip lets paint fall everywhere but on the eye. At the middle the shadow reaches down to
  // 556 - 22 = 534 and the eye to 579 - 37 = 542, which leaves a crescent 8 thick there.
  ellipse(cr, 292, 556, 46, 22);
  setColor(cr, hex(0x7a5a8a), 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
}

struct Spot {
  double x, y, r;
};

// A cartoon mud splat: a lumpy blob with a shine and a few drops flung round it.
void splat(cairo_t* cr, Rng& rng, double cx, double cy, double r, int drops) {
  constexpr int kLobes = 11;
  Vec2 p[kLobes];
  const double turn = rng.uniform(0, 2 * M_PI);
  for (int k = 0; k < kLobes; ++k) {
    // Neighbours are 2 * pi / 11, about 0.57, apart and each moves by at most 0.2, so they keep
    // their order round the centre; a jitter above 0.29 could make the outline cross itself.
    const double a = turn + k * 2 * M_PI / kLobes + rng.uniform(-0.2, 0.2);
    const double rk = r * (k % 2 ? rng.uniform(0.8, 0.9) : rng.uniform(1.0, 1.14));
    p[k] = {static_cast<float>(cx + rk * std::cos(a)), static_cast<float>(cy + rk * std::sin(a))};
  }
  // Through every point, smoothly (Catmull-Rom as Bezier segments).
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (int k = 0; k < kLobes; ++k) {
    // The segment runs from b to c. The tangent at b is (c - a) / 2 and a Bezier handle is a third
    // of that, hence the 6. Adding kLobes - 1 steps back without a negative index: k = 0 gives
    // p[10]. The last segment, k = 10, ends on p[0].
    const Vec2 a = p[(k + kLobes - 1) % kLobes], b = p[k], c = p[(k + 1) % kLobes],
               d = p[(k + 2) % kLobes];
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
  cairo_close_path(cr);
  // Drops keep clear of the lumps' points: their nearest edge is at 1.35 - 0.2 = 1.15 times r,
  // against 1.14. They join the blob's path, so one call fills and outlines them all.
  for (int k = 0; k < drops; ++k) {
    const double a = rng.uniform(0, 2 * M_PI), d = r * rng.uniform(1.35, 1.7);
    ellipse(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * rng.uniform(0.12, 0.2),
            r * rng.uniform(0.12, 0.2));
  }
  fillStroke(cr, kMud, 2.5, darker(kMud, 0.7));
  shine(cr, cx - r * 0.3, cy + r * 0.3, r * 0.32, r * 0.22, 0.45);
}

// The side is told from the eye's x alone: below 390 the second splat goes 52 to the left,
// otherwise 52 to the right, away from the nose. The clip leaves the eye bare, with 3 to spare.
void eyeDirt(cairo_t* cr, Vec2 eye) {
  // Mud smudged under and beside the eye.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 768, 1024);
  ellipse(cr, eye.x, eye.y, kEyeRx + 3, kEyeRy + 3);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  Rng rng(eye.x < 390 ? "eye-mud-l" : "eye-mud-r");
  const double out = eye.x < 390 ? -1 : 1;
  splat(cr, rng, eye.x + out * 8, eye.y - 36, 22, 2);
  splat(cr, rng, eye.x + out * 52, eye.y - 6, 13, 1);
  cairo_restore(cr);
}

void noseDirt(cairo_t* cr) {
  Rng rng("nose-mud");
  splat(cr, rng, 396, 503, 19, 3);
}

void dirtFilm(cairo_t* cr) {
  // The big splats on the cheeks, chin and brow.
  cairo_save(cr);
  // The clip comes first because splats run over the features: the chin's can rise to 336 + 1.14 *
  // 30 = 370, past the mouth hole's lower edge at 398 - 36 = 362.
  faceWithoutEyes(cr, kEyeRx + 4, kEyeRy + 4, true);
  cairo_clip(cr);
  Rng rng("face-mud");
  const Spot spots[] = {{268, 468, 38}, {522, 488, 34}, {398, 336, 30},
                        {322, 686, 24}, {510, 690, 20}, {460, 660, 14}};
  for (const Spot& s : spots) splat(cr, rng, s.x, s.y, s.r, 3);
  cairo_restore(cr);
}

void dirtDots(cairo_t* cr) {
  // Smaller splashes between the big splats.
  cairo_save(cr);
  faceWithoutEyes(cr, kEyeRx + 6, kEyeRy + 6, true);
  cairo_clip(cr);
  // One generator serves the spots in turn, so adding, removing or reordering one changes the
  // shapes of those after it.
  Rng rng("face-splash");
  const Spot spots[] = {{316, 408, 13}, {474, 404, 12}, {238, 540, 10}, {548, 560, 11},
                        {356, 500, 9},  {446, 520, 10}, {300, 628, 9},  {406, 622, 8}};
  for (const Spot& s : spots) splat(cr, rng, s.x, s.y, s.r, 2);
  cairo_restore(cr);
}

void cream(cairo_t* cr, bool pink) {
  cairo_save(cr);
  faceWithoutEyes(cr, kEyeRx + 10, kEyeRy + 10, true);
  cairo_clip(cr);
  if (pink) {
    // Offset 0 is the paler pink at the brow, y 800, and offset 1 the deeper one at the chin, y
    // 300.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 800, 0, 300);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.78, 0.88);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.6, 0.78);
    cairo_set_source(cr, g);
    cairo_paint(cr);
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
      shine(cr, x - r * 0.35, y + r * 0.35, r * 0.3, r * 0.3, 0.9);
    }
  }
  // The rim is stroked without the clip, which would cut off the half of its width outside the
  // path. Clipping used up the path, so it is built again.
  cairo_restore(cr);
  // A soft rim so the cream reads as a layer on the skin.
  cairo_save(cr);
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
  roundRect(cr, -46, -27, 92, 46, 20);
  fillShaded(cr, pal::kPink, 0, 19, 0, -27, 4);
  heart(cr, 0, -6, 12);
  setColor(cr, lighter(pal::kPink, 0.55));
  cairo_fill(cr);
  for (Vec2 b : {Vec2(-32, 20), Vec2(-19, 26), Vec2(28, 22)}) {
    ellipse(cr, b.x, b.y, 6, 6);
    fillStroke(cr, pal::kWhite, 2, pal::kSky);
  }
}

void towel(cairo_t* cr) {
  const Rgb c = pal::kSky;
  roundRect(cr, -66, -44, 132, 70, 20);
  fillShaded(cr, c, 0, 26, 0, -44, 4);
  roundRect(cr, -66, -10, 132, 50, 20);
  fillShaded(cr, lighter(c, 0.3), 0, 40, 0, -10, 4);
  cairo_rectangle(cr, -62, 8, 124, 10);
  setColor(cr, pal::kWhite, 0.9);
  cairo_fill(cr);
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, k * 24, -44);
    cairo_line_to(cr, k * 24 - 3, -52);
  }
  setColor(cr, darker(c, 0.6));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void shower(cairo_t* cr, double w, double h) {
  // A hand shower: the head at the top-left corner, where the jet starts, and a handle with a
  // rounded end down to the right.
  const double hx = -w / 2 + 38, hy = h / 2 - 34;
  // The ends follow the picture's size: at 200 by 200 the head sits at (-62, 66) and the handle
  // ends at (66, -70). The head is painted later and covers the point where the handle starts.
  cairo_move_to(cr, hx + 12, hy - 16);
  cairo_curve_to(cr, hx + 40, hy - 56, w / 2 - 52, -h / 2 + 76, w / 2 - 34, -h / 2 + 30);
  setColor(cr, darker(pal::kBlue, 0.5));
  cairo_set_line_width(cr, 30);
  // The path is kept for a narrower stroke on top: 30 under 22 leaves a dark edge of 4 on each
  // side.
  cairo_stroke_preserve(cr);
  setColor(cr, pal::kBlue);
  cairo_set_line_width(cr, 22);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, 0.6);
  ellipse(cr, 0, 0, 32, 21);
  fillShaded(cr, kMetal, 0, 21, 0, -21, 4);
  ellipse(cr, -4, -8, 23, 9);
  fillStroke(cr, pal::kSky, 3);
  for (int k = -2; k <= 2; ++k) ellipse(cr, -4 + k * 8, -8, 2, 2);
  setColor(cr, pal::kBlue);
  cairo_fill(cr);
  cairo_restore(cr);
  shine(cr, w / 2 - 60, -h / 2 + 86, 5, 12, 0.6);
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
  roundRect(cr, -9, -80, 18, 106, 9);
  fillShaded(cr, pal::kPurple, 0, 26, 0, -80, 3.5);
  // The metal band, y 14 to 36, covers the handle's end at 26, and the bristles start at 34,
  // inside it, so no gap shows.
  roundRect(cr, -13, 14, 26, 22, 5);
  fillShaded(cr, kMetal, 0, 36, 0, 14, 3);
  cairo_move_to(cr, -13, 34);
  cairo_curve_to(cr, -18, 58, -8, 78, 0, 80);
  cairo_curve_to(cr, 8, 78, 18, 58, 13, 34);
  cairo_close_path(cr);
  fillStroke(cr, hex(0xfff4f8), 3);
  cairo_move_to(cr, -12, 54);
  cairo_curve_to(cr, -8, 72, 8, 72, 12, 54);
  cairo_curve_to(cr, 10, 74, -2, 81, -12, 54);
  fillStroke(cr, hex(0xff8cc0), 0);
}

void plate(cairo_t* cr) {
  ellipse(cr, 0, -4, 104, 36);
  fillShaded(cr, pal::kWhite, 0, 32, 0, -40, 4);
  ellipse(cr, 0, 0, 76, 22);
  fillStroke(cr, hex(0xeef4ff), 3, hex(0xb0c4e0));
}

// The caller passes half the picture's width less 4, which leaves room for the half of the rim's
// stroke outside r: a width of 80 gives r = 36 and an edge at 38 out of 40.
void cucumber(cairo_t* cr, double r) {
  ellipse(cr, 0, 0, r, r);
  fillStroke(cr, hex(0x3f9a48), 4, hex(0x2a5a2a));
  ellipse(cr, 0, 0, r * 0.84, r * 0.84);
  fillStroke(cr, hex(0xd8f4b8), 0);
  ellipse(cr, 0, 0, r * 0.5, r * 0.5);
  setColor(cr, hex(0xb8e08a));
  cairo_fill(cr);
  // The seeds are 45 degrees apart at 0.32 r and reach at most 0.1 r further, so they stay inside
  // the core of 0.5 r.
  for (int k = 0; k < 8; ++k) {
    const double a = k * M_PI / 4;
    ellipse(cr, std::cos(a) * r * 0.32, std::sin(a) * r * 0.32, r * 0.06, r * 0.1);
  }
  setColor(cr, hex(0x8ab85a));
  cairo_fill(cr);
  shine(cr, -r * 0.35, r * 0.35, r * 0.25, r * 0.18, 0.6);
}

void steamer(cairo_t* cr, double w, double h) {
  // A round facial steamer: a cup on a ribbed arm, its mouth at (71, 181) from the lower-left
  // corner, where the steam comes out. Held, the finger is under the cup and the body ends above
  // the mouth, so the face stays in sight.
  const double nx = 71 - w / 2, ny = 181 - h / 2;
  const Rgb body = hex(0xbfeee0);
  // The ribs climb from (nx + 14, ny - 54) at t = 0 to (nx + 4, ny - 20) at t = 1. The arm and cup
  // follow the picture's size through nx and ny while the body is fixed round the centre, so a new
  // size shifts one against the other.
  for (int k = 0; k < 5; ++k) {
    const double t = k / 4.0;
    ellipse(cr, nx + 4 + (1 - t) * 10, ny - 20 - (1 - t) * 34, 11, 6);
    fillStroke(cr, k % 2 ? pal::kLilac : lighter(pal::kLilac, 0.4), 3);
  }
  ellipse(cr, 6, -12, 54, 44);
  fillShaded(cr, body, 0, 32, 0, -56, 4);
  roundRect(cr, -26, -32, 60, 30, 12);
  fillStroke(cr, pal::kSky, 3);
  cairo_move_to(cr, -22, -18);
  cairo_curve_to(cr, -10, -12, 2, -24, 14, -18);
  cairo_curve_to(cr, 20, -15, 26, -16, 30, -18);
  setColor(cr, pal::kWhite, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // A little cloud of steam painted on the front, so it reads as steam and not as tea.
  for (Vec2 p : {Vec2(-8, 12), Vec2(6, 17), Vec2(18, 11), Vec2(5, 7)}) ellipse(cr, p.x, p.y, 9, 7);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  ellipse(cr, 40, 4, 7, 7);
  fillStroke(cr, pal::kRose, 2.5);
  shine(cr, -28, 14, 12, 8, 0.7);
  // The cup, wide open upwards.
  cairo_move_to(cr, nx - 28, ny - 6);
  cairo_curve_to(cr, nx - 20, ny - 16, nx - 10, ny - 22, nx - 8, ny - 28);
  cairo_line_to(cr, nx + 8, ny - 28);
  cairo_curve_to(cr, nx + 10, ny - 22, nx + 20, ny - 16, nx + 28, ny - 6);
  cairo_close_path(cr);
  fillShaded(cr, pal::kLilac, 0, ny, 0, ny - 28, 3.5);
  ellipse(cr, nx, ny - 6, 28, 7);
  fillStroke(cr, lighter(pal::kLilac, 0.6), 3.5, darker(pal::kLilac, 0.5));
}

void pimpleRemover(cairo_t* cr) {
  roundRect(cr, 10, -12, 84, 24, 12);
  fillShaded(cr, pal::kPink, 0, 12, 0, -12, 3.5);
  roundRect(cr, -78, -4, 92, 8, 4);
  fillShaded(cr, kMetal, 0, 4, 0, -4, 2.5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, -86, 0, 8, 0, 2 * M_PI);
  setColor(cr, darker(kMetal, 0.55));
  cairo_set_line_width(cr, 7);
  // The same ring is stroked 7 wide, then 4, for a dark edge of 1.5 on either side; the hole left
  // has a radius of 8 - 3.5 = 4.5.
  cairo_stroke_preserve(cr);
  setColor(cr, kMetal);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void tweezers(cairo_t* cr, bool closed) {
  // Two tapered arms joined at the right end, their slanted tips at the left, where they pluck.
  const double tip = closed ? 3 : 16;
  // `side` mirrors one arm into the other. The inner edges end 2 * 3 = 6 apart at the tips when
  // closed and 2 * 16 = 32 when open, while the right ends stay put, so the two pictures seem to
  // pivot there.
  for (int side = 1; side >= -1; side -= 2) {
    cairo_move_to(cr, 76, side * 3);
    cairo_curve_to(cr, 30, side * 10, -34, side * (tip + 4), -82, side * tip);
    cairo_line_to(cr, -90, side * (tip + 8));
    cairo_curve_to(cr, -34, side * (tip + 16), 30, side * 24, 76, side * 19);
    cairo_close_path(cr);
    fillShaded(cr, side > 0 ? hex(0xff9cc4) : pal::kRose, 0, side * 24, 0, side * tip, 3.5);
  }
  roundRect(cr, 62, -19, 30, 38, 14);
  fillShaded(cr, pal::kRose, 0, 19, 0, -19, 3.5);
  for (int k = 0; k < 3; ++k) ellipse(cr, 66 + k * 9, 0, 2.5, 2.5);
  setColor(cr, pal::kWhite, 0.9);
  cairo_fill(cr);
  shine(cr, 20, 18, 28, 3, 0.7);
}

void circleRemover(cairo_t* cr) {
  // A wand with a glowing star at its tip, on the left.
  roundRect(cr, -58, -10, 148, 20, 10);
  fillShaded(cr, pal::kLilac, 0, 10, 0, -10, 3.5);
  for (double x : {0.0, 30.0, 60.0}) {
    star(cr, x, 0, 7, 3, 4);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  }
  cairo_move_to(cr, -58, 0);
  cairo_line_to(cr, -70, 6);
  setColor(cr, darker(kMetal, 0.6));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, -80, 10);
  // The gradient uses the translated coordinates, so it is centred on the star. It fades to alpha
  // 0 at 18, the arc's own radius, so the disc shows no edge.
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 18);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.9, 0.5, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.4, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  star(cr, 0, 0, 13, 6, 5);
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
  // The arrow points left, its tip at x -92; the shaft's right end bulges to 82 + 0.75 * 8 = 88.
  cairo_move_to(cr, -92, 0);
  cairo_line_to(cr, -28, 44);
  cairo_line_to(cr, -28, 19);
  cairo_line_to(cr, 82, 19);
  cairo_curve_to(cr, 90, 19, 90, -19, 82, -19);
  cairo_line_to(cr, -28, -19);
  cairo_line_to(cr, -28, -44);
  cairo_close_path(cr);
  fillShaded(cr, hex(0xffb03a), 0, 46, 0, -46, 6);
  shine(cr, 20, 8, 50, 6, 0.6);
}

void pimple(cairo_t* cr) {
  ellipse(cr, 0, 0, 13, 13);
  // The red thins from opaque at radius 2 to 0.55 at 13, so what lies beneath shows through
  // towards the edge.
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 2, 0, 0, 13);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.95, 0.35, 0.4, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 0.45, 0.5, 0.55);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  ellipse(cr, 0, 0, 5, 5);
  fillStroke(cr, hex(0xfff4c0), 1.5, hex(0xe0a0a0));
}

void strayHair(cairo_t* cr, int set, int i) {
  // The lean goes 3, 5, 7 and repeats every third `i`, mirrored for a set other than 0. Set 0 with
  // i = 4 gives 5: a hair from (-2, -15) to (3, 15).
  const double lean = (set == 0 ? 1 : -1) * (3 + (i % 3) * 2);
  cairo_move_to(cr, -lean * 0.4, -15);
  cairo_curve_to(cr, lean * 0.4, -4, -lean * 0.3, 6, lean * 0.6, 15);
  setColor(cr, hex(0x4a3024));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

// Tries the pictures laid on the portrait first, in the portrait's own coordinates, then the
// tools, round a moved origin. False means the group is none of these and nothing was painted.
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
  // Done before the early return and for these groups alone: on head_towel it would wipe out most
  // of the towel itself.
  if (g == "dirt_film" || g == "dirt_dots" || g == "cream") clearUnderTowel(cr);
  if (done) return true;
  done = true;
  // Tools are drawn around their picture's centre.
  const Vec2 c = e.placed() ? e.centre : Vec2(e.width / 2.0f, e.height / 2.0f);
  // An entry without a place gets its own middle, so 100 by 80 gives (50, 40). The restore at the
  // end runs for an unknown group too, so the caller's origin is left as it was.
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
  cairo_restore(cr);
  return done;
}

}  // namespace zw::assets
