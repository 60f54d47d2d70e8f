// The makeover's nine item categories, ten items each plus the bare default (item 0), drawn in
// the portrait's design coordinates.
#include <cmath>

#include "tools/assetgen/Painters.h"

namespace zw::assets {
namespace {

// Paints makeover items onto a cairo context as vector shapes, in one y-up coordinate space where
// brows sit at a larger y than eyes. paintMakeoverItem picks a painter by category, and that
// painter switches on the item number. Lashes, brows, blush and shadow go through eachEye, which
// gives them a mirrored local frame per side; lips get their origin from paintMakeoverItem, while
// hair and necklaces use face coordinates directly. The painters share the anchor points below and
// small path builders, which leave a path for the caller to fill or stroke. For thumbnails,
// makeoverThumbRegion says which part of the face to frame and paintMakeoverThumbBackdrop paints
// what lies under the item.
constexpr Vec2 kIris[2] = {{296, 580}, {494, 582}};
// Index 0 is the side with the smaller x, the one eachEye mirrors. A brow anchor lies about 80
// above its iris, and browShape is laid out around it.
constexpr Vec2 kBrow[2] = {{291, 662}, {492, 662}};
constexpr Vec2 kCheek[2] = {{266, 452}, {527, 450}};
// paintEarrings hangs its shapes from these points towards negative y, and makeoverLobe hands the
// same points to callers, so moving one moves both.
constexpr Vec2 kLobe[2] = {{221, 480}, {565, 480}};

// Runs `f` once per eye with the origin at the eye and +x pointing away from the nose.
template <typename F>
void eachEye(cairo_t* cr, Vec2 left, Vec2 right, F f) {
  for (int i = 0; i < 2; ++i) {
    // Without a save and restore per side, the second translation would be applied inside the
    // first side's shifted and mirrored frame.
    cairo_save(cr);
    const Vec2 c = i == 0 ? left : right;
    cairo_translate(cr, c.x, c.y);
    // The mirror turns local x = 30 into c.x - 30 on the left and c.x + 30 on the right. Shapes in
    // `f` can therefore treat larger x as outwards, and the pen stays round because the scale is 1
    // in size on both axes.
    cairo_scale(cr, i == 0 ? -1 : 1, 1);
    // cairo_save does not cover the current path, so `f` has to fill or stroke what it builds; a
    // leftover path would carry over into the next side.
    f(i);
    cairo_restore(cr);
  }
}

// ---- Hair crowns ------------------------------------------------------------------------------

void band(cairo_t* cr, Rgb colour, double width) {
  // Starting a sub-path keeps cairo_arc from drawing a straight line from an earlier current point
  // to the start of the arc.
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 393, 690);
  cairo_scale(cr, 190, 180);
  // The arc runs from 39.6 to 140.4 degrees, over the top of the head because y grows upwards. Its
  // highest point is (393, 870).
  cairo_arc(cr, 0, 0, 1, 0.22 * M_PI, 0.78 * M_PI);
  // The path keeps its elliptical shape after the restore, but the pen is no longer scaled.
  // Stroking before this would multiply the line width by 190 and 180.
  cairo_restore(cr);
  setColor(cr, mix(darker(colour, 0.45), pal::kInk, 0.5));
  // The dark stroke is 8 wider than the coloured one laid over it, which leaves an edge of 4 on
  // either side: a width of 14 gives 22 under 14. The path is preserved so that both strokes
  // follow the same arc.
  cairo_set_line_width(cr, width + 8);
  cairo_stroke_preserve(cr);
  setColor(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Uses the same centre and radii as band(), so the two must change together. 0 degrees is the
// right side and 90 the top, (393, 870). Angles below 39.6 or above 140.4 lie on the same ellipse
// but past the ends of the drawn band.
Vec2 onBand(double deg) {
  const double a = deg * M_PI / 180;
  return {static_cast<float>(393 + 190 * std::cos(a)), static_cast<float>(690 + 180 * std::sin(a))};
}

// A loop is a single curve that leaves the knot and returns to it, with `side` flipping it left or
// right. It reaches about 0.94 * s sideways, so s = 90 gives roughly 84. The knot is painted last
// to cover the point where the loops meet.
void bow(cairo_t* cr, double x, double y, double s, Rgb c) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + side * s * 1.1, y + s * 0.9, x + side * s * 1.4, y - s * 0.8, x, y);
    cairo_close_path(cr);
  }
  fillStroke(cr, c, s * 0.09 + 2);
  ellipse(cr, x, y, s * 0.22, s * 0.26);
  fillStroke(cr, darker(c, 0.85), s * 0.08 + 2);
}

// Item 0 and unknown numbers draw nothing. Within an item the paint order matters, since later
// shapes cover earlier ones: the cat and bunny ears come before the band so that it hides their
// lower ends.
void paintHair(cairo_t* cr, int v) {
  switch (v) {
    case 1: {  // golden tiara with a pink gem
      band(cr, pal::kGold, 14);
      cairo_move_to(cr, 300, 845);
      cairo_line_to(cr, 330, 905);
      cairo_line_to(cr, 360, 870);
      cairo_line_to(cr, 393, 950);
      cairo_line_to(cr, 426, 870);
      cairo_line_to(cr, 456, 905);
      cairo_line_to(cr, 486, 845);
      cairo_curve_to(cr, 430, 872, 356, 872, 300, 845);
      cairo_close_path(cr);
      fillShaded(cr, pal::kGold, 0, 950, 0, 850, 5);
      drop(cr, 393, 890, 15);
      fillStroke(cr, pal::kRose, 4);
      for (double x : {330.0, 456.0}) {
        ellipse(cr, x, 880, 8, 8);
        fillStroke(cr, pal::kSky, 3);
      }
      shine(cr, 388, 898, 5, 7);
      break;
    }
    case 2: {  // big dotted bow
      band(cr, pal::kRose, 12);
      bow(cr, 480, 860, 90, pal::kPink);
      for (Vec2 d : {Vec2(420, 880), Vec2(440, 840), Vec2(540, 880), Vec2(525, 835)}) {
        ellipse(cr, d.x, d.y, 8, 8);
        setColor(cr, pal::kWhite);
        cairo_fill(cr);
      }
      break;
    }
    case 3: {  // wreath of flowers
      const Rgb colours[] = {pal::kPink, pal::kLemon, pal::kLilac, pal::kSky, pal::kCoral};
      for (int i = 0; i <= 8; ++i) {
        // Nine places from 160 down to 20 degrees, 17.5 apart, with i = 4 at the top of the head.
        // The leaves get a pass of their own before the flowers, otherwise a leaf would cover part
        // of the flower before it.
        const Vec2 p = onBand(160 - i * 17.5);
        ellipse(cr, p.x + 18, p.y - 8, 16, 8);
        fillStroke(cr, pal::kGreen, 3);
      }
      for (int i = 0; i <= 8; ++i) {
        const Vec2 p = onBand(160 - i * 17.5);
        flower(cr, p.x, p.y, 30, 5);
        // There are more flowers than colours, so the list starts over: i = 5 is pink again.
        fillStroke(cr, colours[i % 5], 3.5);
        ellipse(cr, p.x, p.y, 8, 8);
        fillStroke(cr, pal::kGold, 2.5);
      }
      break;
    }
    case 4: {  // royal crown
      cairo_move_to(cr, 318, 850);
      cairo_line_to(cr, 305, 975);
      cairo_line_to(cr, 350, 920);
      cairo_line_to(cr, 393, 995);
      cairo_line_to(cr, 436, 920);
      cairo_line_to(cr, 481, 975);
      cairo_line_to(cr, 468, 850);
      cairo_curve_to(cr, 420, 835, 366, 835, 318, 850);
      cairo_close_path(cr);
      fillShaded(cr, pal::kGold, 0, 990, 0, 850, 6);
      roundRect(cr, 316, 842, 154, 30, 12);
      fillStroke(cr, pal::kBlue, 5);
      for (double x : {345.0, 393.0, 441.0}) {
        ellipse(cr, x, 857, 9, 9);
        // The exact comparison holds because x is the very literal 393.0 from the list, with no
        // arithmetic in between. It makes the middle stone red and the outer two mint.
        fillStroke(cr, x == 393 ? pal::kRed : pal::kMint, 3);
      }
      for (Vec2 p : {Vec2(305, 975), Vec2(393, 995), Vec2(481, 975)}) {
        ellipse(cr, p.x, p.y, 10, 10);
        fillStroke(cr, pal::kWhite, 3);
      }
      break;
    }
    case 5: {  // cat ears
      for (int side = -1; side <= 1; side += 2) {
        // Side -1 gives 128 degrees and side 1 gives 52, equally far from the top and both within
        // the drawn band. The tips then lean outwards by `side * 18`.
        const Vec2 b = onBand(90 - side * 38);
        cairo_move_to(cr, b.x - 48, b.y - 14);
        cairo_line_to(cr, b.x + side * 18, b.y + 105);
        cairo_line_to(cr, b.x + 48, b.y - 8);
        cairo_close_path(cr);
        fillStroke(cr, pal::kLilac, 6);
        cairo_move_to(cr, b.x - 24, b.y + 2);
        cairo_line_to(cr, b.x + side * 12, b.y + 70);
        cairo_line_to(cr, b.x + 24, b.y + 4);
        cairo_close_path(cr);
        fillStroke(cr, pal::kPink, 0);
      }
      band(cr, pal::kLilac, 14);
      break;
    }
    case 6: {  // sun hat with a ribbon
      cairo_move_to(cr, 290, 850);
      cairo_curve_to(cr, 290, 1000, 496, 1000, 496, 850);
      cairo_close_path(cr);
      fillShaded(cr, hex(0xf6d98c), 0, 990, 0, 850, 6);
      ellipse(cr, 393, 850, 300, 56);
      fillShaded(cr, hex(0xf6d98c), 0, 900, 0, 800, 6);
      // The crown is painted again over the brim. The brim's ellipse spans y 794 to 906, so its
      // upper half would otherwise cross the front of the crown, which starts at 850.
      cairo_move_to(cr, 290, 850);
      cairo_curve_to(cr, 290, 1000, 496, 1000, 496, 850);
      cairo_close_path(cr);
      fillShaded(cr, hex(0xf6d98c), 0, 990, 0, 850, 6);
      cairo_rectangle(cr, 293, 860, 200, 34);
      fillStroke(cr, pal::kRose, 0);
      flower(cr, 470, 880, 40, 5);
      fillStroke(cr, pal::kWhite, 4);
      ellipse(cr, 470, 880, 11, 11);
      fillStroke(cr, pal::kGold, 3);
      break;
    }
    case 7: {  // bunny ears
      for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 393 + side * 70, 860);
        // With y upwards a negative angle tips the ear to the right, so the right ear gets -0.18
        // and the left 0.18 radians and both lean outwards. The ear reaches 18 below the local
        // origin, where the band painted afterwards crosses it.
        cairo_rotate(cr, -side * 0.18);
        ellipse(cr, 0, 72, 35, 90);
        fillStroke(cr, pal::kWhite, 6);
        ellipse(cr, 0, 76, 17, 64);
        fillStroke(cr, pal::kPink, 0);
        cairo_restore(cr);
      }
      band(cr, pal::kWhite, 16);
      bow(cr, 393, 872, 34, pal::kPink);
      break;
    }
    case 8: {  // long pink braids with bows
      for (int side = -1; side <= 1; side += 2) {
        const double x0 = 393 + side * 175;
        for (int k = 0; k < 9; ++k) {
          // Nine links go down from y 700 to 380. At 28 high either way and 40 apart they overlap
          // by 16, with lower links over upper ones.
          const double y = 700 - k * 40;
          // The braid drifts outwards by 4 per link, while the alternating 8 and -8 make it zigzag
          // like plaited strands. The last link has drifted 32, which is why the bow below sits at
          // `side * 34`.
          const double x = x0 + side * (k * 4) + (k % 2 ? 8 : -8);
          ellipse(cr, x, y, 30, 28);
          fillStroke(cr, hex(0xff9fd0), 5);
        }
        bow(cr, x0 + side * 34, 348, 38, pal::kLilac);
      }
      band(cr, hex(0xff9fd0), 20);
      break;
    }
    case 9: {  // mint headband with star clips
      band(cr, pal::kMint, 16);
      for (double a : {55.0, 38.0, 22.0}) {
        const Vec2 p = onBand(a);
        star(cr, p.x, p.y + 8, 34, 15, 5);
        // The shading's end points move with p.y because the three stars sit at different heights;
        // fixed values would shade them differently.
        fillShaded(cr, pal::kGold, 0, p.y + 40, 0, p.y - 20, 4);
      }
      star(cr, onBand(140).x, onBand(140).y + 6, 24, 11, 5);
      fillStroke(cr, pal::kLemon, 4);
      break;
    }
    case 10: {  // unicorn horn with a rainbow of flowers
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 393 + side * 95, 850);
        cairo_line_to(cr, 393 + side * 130, 945);
        cairo_line_to(cr, 393 + side * 155, 840);
        cairo_close_path(cr);
        fillStroke(cr, pal::kWhite, 5);
      }
      cairo_move_to(cr, 360, 858);
      cairo_line_to(cr, 393, 1010);
      cairo_line_to(cr, 426, 858);
      cairo_close_path(cr);
      fillShaded(cr, pal::kGold, 0, 1000, 0, 860, 5);
      setColor(cr, darker(pal::kGold, 0.7));
      cairo_set_line_width(cr, 4);
      for (int k = 0; k < 4; ++k) {
        const double y = 880 + k * 30;
        // The grooves shrink with the horn: half-widths 28, 22, 16 and 10 at y 880, 910, 940 and
        // 970. The horn itself narrows from 33 at its base to nothing at y 1010, about 6.5 per 30
        // units, so a change to its outline needs new numbers here.
        const double w = 28 - k * 6;
        cairo_move_to(cr, 393 - w, y);
        cairo_line_to(cr, 393 + w, y + 14);
      }
      cairo_stroke(cr);
      const Rgb rainbow[] = {pal::kRed,   pal::kCoral, pal::kLemon,
                             pal::kGreen, pal::kSky,   pal::kPurple};
      for (int i = 0; i < 6; ++i) {
        // Six flowers from 150 to 100 degrees, one per colour, on the left side of the head up to
        // just before the top. The loop count has to match the length of `rainbow`.
        const Vec2 p = onBand(150 - i * 10);
        flower(cr, p.x, p.y, 26, 5);
        fillStroke(cr, rainbow[i], 3);
      }
      band(cr, pal::kLilac, 10);
      break;
    }
    default:
      break;
  }
}

// ---- Eyeballs ----------------------------------------------------------------------------------

void paintEyeballs(cairo_t* cr, int v) {
  const Rgb iris[] = {hex(0x7a5236), hex(0x4f9cff), hex(0x45b36b), hex(0x9a66e0),
                      hex(0xff7fb0), hex(0xe8b030), hex(0x2fb8b0), hex(0xff6a6a),
                      hex(0x7a8fb0), hex(0xd98a2b), hex(0xd04fa0)};
  // The item number indexes the table directly, so it needs an entry for each of 0 to 10. Anything
  // outside falls back to the brown of item 0, and with the round default pupil an unknown number
  // still gives a complete eye.
  const Rgb c = iris[v < 0 || v > 10 ? 0 : v];
  // This loop does not mirror as eachEye does, so the large highlight at (-10, 10) falls on the
  // upper left of both irises, as if from one light.
  for (int e = 0; e < 2; ++e) {
    const double x = kIris[e].x, y = kIris[e].y, r = 30;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    ellipse(cr, 0, 0, r, r);
    // The light core is centred 6 below the middle and the dark end lies on the iris edge at
    // radius r, so the lower part of the iris looks brighter.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, -6, 2, 0, 0, r);
    const Rgb in = lighter(c, 0.35), out = darker(c, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, in.r, in.g, in.b);
    cairo_pattern_add_color_stop_rgb(g, 1, out.r, out.g, out.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so this gives
    // back just the one from creation. Leaving it out would leak a pattern per eye.
    cairo_pattern_destroy(g);
    if (v == 7) {  // rainbow rings
      const Rgb ring[] = {pal::kRed, pal::kGold, pal::kGreen, pal::kBlue};
      for (int k = 0; k < 4; ++k) {
        cairo_new_sub_path(cr);
        // Ring radii are 24, 19.5, 15 and 10.5. A pen of 4 on a step of 4.5 leaves a thin line of
        // iris colour between neighbours.
        cairo_arc(cr, 0, 0, 24 - k * 4.5, 0, 2 * M_PI);
        setColor(cr, ring[k]);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
      }
    }
    if (v == 10) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
      setColor(cr, pal::kLilac);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    // Pupil.
    setColor(cr, hex(0x2a1a2a));
    // Items 4, 5, 8 and 9 have a heart, star, slit or flower for a pupil, the rest a disc of
    // radius 12. It goes over the iris colour and rings but under the highlights, which overlap
    // it.
    switch (v) {
      case 4:
        heart(cr, 0, 2, 12);
        cairo_fill(cr);
        break;
      case 5:
        star(cr, 0, 0, 15, 6.5, 5);
        cairo_fill(cr);
        break;
      case 8:
        ellipse(cr, 0, 0, 4.5, 17);
        cairo_fill(cr);
        break;
      case 9:
        flower(cr, 0, 0, 15, 5);
        cairo_fill(cr);
        break;
      default:
        ellipse(cr, 0, 0, 12, 12);
        cairo_fill(cr);
        break;
    }
    // The ellipse is built again because the earlier fill used up its path. The outline is centred
    // on the iris edge and hides the seam of the gradient.
    ellipse(cr, 0, 0, r, r);
    setColor(cr, darker(c, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Big bright shines.
    ellipse(cr, -10, 10, 9, 9);
    ellipse(cr, 10, -10, 4.5, 4.5);
    // Item 6's extra dot joins the same path as the two other highlights, so the single fill below
    // paints all three.
    if (v == 6) ellipse(cr, 10, 10, 4, 4);
    setColor(cr, pal::kWhite, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// ---- Lashes -------------------------------------------------------------------------------------

Vec2 lid(double deg, double grow = 1.0) {
  // A point on the eye's rim in the frame of eachEye: 0 degrees is the outer corner, 90 the top,
  // 180 the inner corner, and negative angles run along the lower lid. `grow` pushes the point
  // away from the eye's centre, so 1.55 lands 55% beyond the rim.
  const double a = deg * M_PI / 180;
  return {static_cast<float>(kEyeRx * grow * std::cos(a)),
          static_cast<float>(kEyeRy * grow * std::sin(a))};
}

// Builds `count` lashes along the rim as one path and strokes them together, so a call has one
// colour and one width. Angles are in degrees as lid() takes them, and the outward lean relies on
// the mirrored frame from eachEye.
void lashStrokes(cairo_t* cr, int count, double from, double to, double len, double curl,
                 double width, Rgb colour, bool lower = false) {
  for (int k = 0; k < count; ++k) {
    // Lashes are spaced evenly with one at either end: 4 from 10 to 60 degrees stand at 10, 26.7,
    // 43.3 and 60. A single lash takes the middle, which also avoids dividing by zero.
    const double deg = from + (to - from) * (count == 1 ? 0.5 : k / double(count - 1));
    const Vec2 p = lid(deg);
    const double a = deg * M_PI / 180;
    // Lashes lean outwards, towards the outer corner.
    const double dx = std::cos(a) * 0.6 + 0.5, dy = lower ? -1 : std::sin(a) + 0.25;
    // Dividing by n turns the direction into a unit vector, so `l` alone sets the length. At 90
    // degrees (0.5, 1.25) becomes about (0.37, 0.93).
    const double n = std::sqrt(dx * dx + dy * dy);
    // Full length is reached at 45 degrees, towards the outer corner, and lashes shorten from
    // there. With len = 26 a lash at 135 degrees measures 18.2.
    const double l = len * (0.7 + 0.3 * std::cos(a - M_PI / 4));
    cairo_move_to(cr, p.x, p.y);
    // The first control point lies on the straight direction while the second and the tip are
    // shifted by `curl`, so the lash leaves the lid straight and bends near its end. For lower
    // lashes the vertical shift is reversed.
    cairo_curve_to(cr, p.x + dx / n * l * 0.5, p.y + dy / n * l * 0.5, p.x + dx / n * l * 0.9,
                   p.y + dy / n * l * 0.9 + (lower ? -curl : curl), p.x + dx / n * l + curl * 0.6,
                   p.y + dy / n * l + (lower ? -curl : curl));
  }
  setColor(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void liner(cairo_t* cr, double width, Rgb colour, bool wing) {
  cairo_new_sub_path(cr);
  cairo_save(cr);
  // The line follows an ellipse slightly larger than the eye and stops at 171 degrees, just short
  // of the inner corner. As in band(), the scale is undone before the stroke to keep the width
  // even.
  cairo_scale(cr, kEyeRx * 1.02, kEyeRy * 1.05);
  cairo_arc(cr, 0, 0, 1, 0.0, M_PI * 0.95);
  cairo_restore(cr);
  setColor(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  if (wing) {
    // The wing is a closed sliver that leaves the outer corner, rises to a tip at (kEyeRx + 30,
    // 34) and returns underneath. In the mirrored frame one set of numbers serves both eyes.
    cairo_move_to(cr, kEyeRx - 6, 10);
    cairo_curve_to(cr, kEyeRx + 10, 14, kEyeRx + 22, 22, kEyeRx + 30, 34);
    cairo_curve_to(cr, kEyeRx + 14, 26, kEyeRx + 2, 20, kEyeRx - 10, 18);
    cairo_close_path(cr);
    fillStroke(cr, colour, 2, colour);
  }
}

void paintLashes(cairo_t* cr, int v) {
  const Rgb black = hex(0x2a1a2a);
  // The painter ignores the side index because the mirroring alone makes the pair. The liner is
  // drawn before the lashes, so their roots lie on top of it. Item 0 leaves the lid bare.
  eachEye(cr, kEyeLeft, kEyeRight, [&](int) {
    switch (v) {
      case 1:
        liner(cr, 4, black, false);
        lashStrokes(cr, 4, 10, 60, 13, 2, 3.5, black);
        break;
      case 2:
        liner(cr, 5, black, false);
        lashStrokes(cr, 7, 8, 150, 26, 7, 4, black);
        break;
      case 3:
        liner(cr, 8, black, true);
        break;
      case 4:
        liner(cr, 5, hex(0x2f6fd0), false);
        lashStrokes(cr, 6, 10, 140, 20, 5, 4, hex(0x2f6fd0));
        break;
      case 5: {
        liner(cr, 5, pal::kPurple, false);
        lashStrokes(cr, 6, 10, 140, 20, 5, 4, pal::kPurple);
        for (double d : {40.0, 80.0, 120.0}) {
          // At 1.55 times the rim the stars float clear of the lash roots. The three are gathered
          // in one path and filled once after the loop.
          const Vec2 p = lid(d, 1.55);
          star(cr, p.x, p.y, 6, 2.5, 4);
        }
        setColor(cr, pal::kGold);
        cairo_fill(cr);
        break;
      }
      case 6:
        liner(cr, 5, black, false);
        lashStrokes(cr, 6, 10, 150, 20, 5, 4, black);
        // Lower lashes at the outer corner.
        for (int k = 0; k < 3; ++k) {
          // Angles -14, -34 and -54 place these below the outer corner. The strokes run downwards
          // and slightly outwards as plain lines, separate from the `lower` option of lashStrokes.
          const Vec2 p = lid(-14 - k * 20);
          cairo_move_to(cr, p.x, p.y);
          cairo_line_to(cr, p.x * 1.05 + 4, p.y - 9);
        }
        setColor(cr, black);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        break;
      case 7:
        liner(cr, 5, pal::kRose, false);
        lashStrokes(cr, 5, 15, 135, 18, 3, 3.5, pal::kRose);
        for (int k = 0; k < 5; ++k) {
          // Hearts stand at 25, 53, 81, 109 and 137 degrees, outside the rim, above the row of
          // lashes that spans 15 to 135.
          const Vec2 p = lid(25 + k * 28, 1.52);
          heart(cr, p.x + 4, p.y + 2, 6);
        }
        fillStroke(cr, pal::kPink, 1.5, pal::kRose);
        break;
      case 8:
        liner(cr, 10, black, true);
        lashStrokes(cr, 11, 5, 160, 24, 6, 4.5, black);
        break;
      case 9:
        liner(cr, 5, hex(0xd8a020), true);
        lashStrokes(cr, 5, 10, 130, 14, 3, 3.5, hex(0xb88010));
        break;
      case 10: {
        liner(cr, 5, black, false);
        const Rgb rainbow[] = {pal::kRed,  pal::kCoral,  pal::kGold, pal::kGreen,
                               pal::kBlue, pal::kPurple, pal::kRose};
        // lashStrokes has one colour per call, so a rainbow takes a call per lash. With a count of
        // 1 and equal ends the lash stands exactly at the given angle: 10, 32 and so on to 142.
        for (int k = 0; k < 7; ++k)
          lashStrokes(cr, 1, 10 + k * 22, 10 + k * 22, 22, 5, 4.5, rainbow[k]);
        break;
      }
      default:
        break;
    }
  });
}

// ---- Brows --------------------------------------------------------------------------------------

// A brow as a tapered shape: inner end at x = -62, outer end at x = +66 (eye-local, outwards).
void browShape(cairo_t* cr, double arch, double inner, double outer, double lift) {
  // `inner` is half the thickness at the inner end, `arch` lifts the middle, `outer` thickens the
  // part before the tail and `lift` moves the whole brow. With arch 8, inner 6 and lift 0 the
  // inner end runs from y -2 to -14, and both edges meet in a point at (66, -2).
  cairo_move_to(cr, -62, -8 + lift + inner);
  cairo_curve_to(cr, -30, 6 + lift + arch + inner, 20, 16 + lift + arch + outer * 0.5, 66,
                 -2 + lift);
  cairo_curve_to(cr, 20, 10 + lift + arch - outer * 0.2, -30, 2 + lift + arch - inner * 0.4, -62,
                 -8 + lift - inner);
  cairo_close_path(cr);
}

void paintBrows(cairo_t* cr, int v) {
  const Rgb colours[] = {hex(0x7a5238), hex(0x3a2630), hex(0x5a3a2a), hex(0xe0b060),
                         pal::kRose,    hex(0x3f7fd8), hex(0x2a1a2a), pal::kPurple,
                         hex(0xd8a020), pal::kRed,     pal::kPurple};
  // Numbers outside 0 to 10 take the natural colour here and reach the default shape below, so
  // unlike lashes or blush this category draws something for whatever number it gets.
  const Rgb c = colours[v < 0 || v > 10 ? 0 : v];
  eachEye(cr, kBrow[0], kBrow[1], [&](int) {
    switch (v) {
      case 1:
        browShape(cr, 12, 4, 1, 2);
        fillStroke(cr, c, 1.5, c);
        break;
      case 2:
        browShape(cr, -4, 10, 6, -2);
        fillStroke(cr, c, 2, darker(c));
        break;
      case 4:  // a soft pink brow, its hairs brushed in
        browShape(cr, 10, 8, 3, 0);
        fillStroke(cr, c, 1.5, darker(c, 0.7));
        cairo_save(cr);
        // The shape is built a second time because fillStroke was followed by a need for the same
        // outline as a clip. The hairs run from y -14 to 26, beyond the brow's edges, and the clip
        // trims them to it.
        browShape(cr, 10, 8, 3, 0);
        cairo_clip(cr);
        for (int k = 0; k < 12; ++k) {
          const double x = -56 + k * 10.5;
          cairo_move_to(cr, x, -14);
          cairo_line_to(cr, x + 7, 26);
        }
        setColor(cr, lighter(c, 0.45));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // A clip can be narrowed but not widened again within one saved state, so restoring is
        // what lets the next shapes draw outside the brow.
        cairo_restore(cr);
        break;
      case 5:
        cairo_move_to(cr, -62, -6);
        cairo_line_to(cr, 22, 20);
        cairo_line_to(cr, 66, -4);
        cairo_line_to(cr, 22, 8);
        cairo_close_path(cr);
        fillStroke(cr, c, 2, darker(c));
        break;
      case 6:
        browShape(cr, 6, 7, 3, 0);
        fillStroke(cr, c, 1.5, c);
        star(cr, 62, 8, 9, 3.6, 4);
        fillStroke(cr, pal::kSky, 2, pal::kBlue);
        break;
      case 7:
        cairo_move_to(cr, -60, -2);
        // Eight steps of 15.5 lead from x -60 to 64. Odd points are 10 higher than even ones, and
        // the sine adds up to 6 in the middle, so the zigzag as a whole is arched like a brow.
        for (int k = 1; k <= 8; ++k)
          cairo_line_to(cr, -60 + k * 15.5, (k % 2 ? 12 : 2) + 6 * std::sin(k / 8.0 * M_PI));
        setColor(cr, c);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        break;
      case 8:
        // Eight dots of radius 6.5 are 17 apart, which leaves a gap of about 4 between them. The
        // sine raises the row to form the arch, and all share one path and one fill.
        for (int k = 0; k < 8; ++k)
          ellipse(cr, -56 + k * 17, 2 + 12 * std::sin(k / 7.0 * M_PI), 6.5, 6.5);
        fillStroke(cr, c, 1.5, darker(c));
        break;
      case 9:
        browShape(cr, 8, 6, 2, 0);
        fillStroke(cr, c, 1.5, darker(c));
        heart(cr, 62, 2, 9);
        fillStroke(cr, pal::kRose, 2, darker(c));
        break;
      case 10: {
        browShape(cr, 10, 9, 5, 0);
        // The gradient spans the brow from inner to outer end in eye-local units, so through the
        // mirror both brows start with red next to the nose.
        cairo_pattern_t* g = cairo_pattern_create_linear(-62, 0, 66, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.94, 0.31, 0.43);
        cairo_pattern_add_color_stop_rgb(g, 0.35, 1, 0.82, 0.3);
        cairo_pattern_add_color_stop_rgb(g, 0.65, 0.3, 0.77, 0.75);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.65, 0.48, 0.94);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColor(cr, pal::kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
      }
      default:  // 0 natural, 3 soft blonde
        browShape(cr, v == 3 ? 6 : 8, v == 3 ? 5 : 6, 2, 0);
        fillStroke(cr, c, 1.5, darker(c, 0.8));
        break;
    }
  });
}

// ---- Lips ---------------------------------------------------------------------------------------

// A smiling mouth in mouth-local coordinates (origin on the middle of the mouth line): the
// corners turn up; open, it shows the top teeth and the tongue.
struct Smile {
  // paintLips fills this by position, as {lip, w, open, upper, lower, gloss}, so reordering the
  // fields would silently change the mouths. The outline colour is derived from `lip` even when a
  // pattern paints the lips.
  Rgb lip;
  double w;             ///< corner to corner
  double open;          ///< how far the open mouth drops below its corners; 0 closed
  double upper, lower;  ///< the lips' thickness
  // Passed to shine() as its last value; zero or less skips the highlight.
  double gloss = 0.4;
  // Has an effect only when `open` is above 0, since a closed mouth is drawn as a line.
  bool teeth = true;
};

// The outline of both lips together: the upper lip's bow on top, the lower lip's curve below.
void lipsOutline(cairo_t* cr, const Smile& m) {
  // For w 96, open 28, upper 5 and lower 8 this gives h = 48, top = 9 and drop = 48.8. `drop` is a
  // control point and not the lip's edge: the curve covers three quarters of the way from the
  // corners at 12, so the lip ends near y -33.6.
  const double h = m.w / 2, top = 4 + m.upper, drop = m.open * 1.2 + m.lower * 1.4 + 4;
  cairo_move_to(cr, -h - 4, 12);
  cairo_curve_to(cr, -h * 0.7, top - 2, -h * 0.35, top + 2, -h * 0.14, top + 1);
  // The dip of about 4 at x = 0 between two peaks forms the bow of the upper lip. The corners lie
  // 4 outside the mouth opening so that lip colour surrounds it.
  cairo_curve_to(cr, -h * 0.06, top + 1, -h * 0.03, top - 3, 0, top - 3);
  cairo_curve_to(cr, h * 0.03, top - 3, h * 0.06, top + 1, h * 0.14, top + 1);
  cairo_curve_to(cr, h * 0.35, top + 2, h * 0.7, top - 2, h + 4, 12);
  cairo_curve_to(cr, h * 0.95, -drop, -h * 0.95, -drop, -h - 4, 12);
  cairo_close_path(cr);
}

// The open mouth, or for a closed smile the line between the lips.
void mouthOpening(cairo_t* cr, const Smile& m) {
  // The middle of the upper edge lies at 3.25 and that of the lower edge at 2.5 - 0.9 * open, so
  // open = 28 reaches about -22.7. That stays above the outer edge from lipsOutline, and the
  // difference is the visible lower lip.
  const double h = m.w / 2;
  cairo_move_to(cr, -h, 10);
  cairo_curve_to(cr, -h * 0.5, 1, h * 0.5, 1, h, 10);
  cairo_curve_to(cr, h * 0.9, -m.open * 1.2, -h * 0.9, -m.open * 1.2, -h, 10);
  cairo_close_path(cr);
}

// `fill`, when given, paints the lips instead of their shaded colour (outlined in that colour).
void smileLips(cairo_t* cr, const Smile& m, cairo_pattern_t* fill = nullptr) {
  const Rgb line = mix(darker(m.lip, 0.45), pal::kInk, 0.5);
  lipsOutline(cr, m);
  // The pattern stays the caller's to destroy. Its coordinates are mouth-local, as are those of
  // the lips.
  if (fill) {
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  } else {
    fillShaded(cr, m.lip, 0, 4 + m.upper, 0, -m.open - m.lower, 3);
  }
  const double h = m.w / 2;
  if (m.open <= 0) {
    cairo_move_to(cr, -h, 10);
    cairo_curve_to(cr, -h * 0.5, -2, h * 0.5, -2, h, 10);
    setColor(cr, line);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  } else {
    // The opening is built three times, because the fill, the clip and the final stroke each use
    // up the path.
    mouthOpening(cr, m);
    setColor(cr, hex(0x8a2a44));
    cairo_fill(cr);
    cairo_save(cr);
    mouthOpening(cr, m);
    cairo_clip(cr);
    // The tongue is centred near the bottom of the mouth and deliberately overshoots: with open 28
    // it spans about -39 to -14, while the opening ends near -23. The clip cuts it to the mouth.
    ellipse(cr, 0, -m.open * 0.95, h * 0.55, m.open * 0.45);
    setColor(cr, hex(0xff8aa0));
    cairo_fill(cr);
    if (m.teeth) {
      // The teeth start 2 above the opening's upper edge, so the clip trims them there and no dark
      // gap shows under the lip. Their lower edge is the same curve moved down by 0.32 * open,
      // about 9 for open 28.
      cairo_move_to(cr, -h, 12);
      cairo_curve_to(cr, -h * 0.5, 3, h * 0.5, 3, h, 12);
      cairo_line_to(cr, h, 12 - m.open * 0.32);
      cairo_curve_to(cr, h * 0.5, 3 - m.open * 0.32, -h * 0.5, 3 - m.open * 0.32, -h,
                     12 - m.open * 0.32);
      cairo_close_path(cr);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
    }
    // Leaves the clip before the outline is stroked; inside it the outer half of the line would be
    // cut away.
    cairo_restore(cr);
    mouthOpening(cr, m);
    setColor(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  if (m.gloss > 0)
    shine(cr, h * 0.3, -m.open * 1.05 - m.lower * 0.55, h * 0.22, m.lower * 0.32 + 1, m.gloss);
}

// Expects the origin on the middle of the mouth line, which paintMakeoverItem sets up. Item 0 does
// draw here, since the plain mouth is itself a painted smile.
void paintLips(cairo_t* cr, int v) {
  switch (v) {
    case 0:  // the resting face: an open, friendly smile
      smileLips(cr, {hex(0xf0909a), 96, 28, 5, 8, 0.3});
      break;
    case 1:
      smileLips(cr, {hex(0xe0304a), 100, 28, 8, 11, 0.55});
      break;
    case 2:
      smileLips(cr, {hex(0xff6fae), 98, 0, 12, 15, 0.95});
      shine(cr, -20, 14, 12, 4, 0.8);
      break;
    case 3:  // a big grin
      smileLips(cr, {hex(0xff7a6a), 112, 38, 6, 9, 0.4});
      break;
    case 4:  // a small closed smile
      smileLips(cr, {pal::kPurple, 72, 0, 11, 14, 0.6});
      break;
    case 5: {  // heart-shaped, smiling
      // This mouth bypasses Smile: the heart is the lips, and the curve stroked across it stands
      // for the closed mouth line.
      heart(cr, 0, -8, 34);
      fillShaded(cr, hex(0xf03050), 0, 20, 0, -30, 4);
      cairo_move_to(cr, -30, 4);
      cairo_curve_to(cr, -10, -8, 10, -8, 30, 4);
      setColor(cr, darker(hex(0xf03050), 0.6));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      shine(cr, 12, -14, 8, 5);
      break;
    }
    case 6: {  // orange ombre
      // The gradient runs orange, yellow, orange over x -52 to 52, close to the lips' full width
      // of 106. The gloss of 0 leaves the blend without a highlight.
      cairo_pattern_t* g = cairo_pattern_create_linear(-52, 0, 52, 0);
      cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.55, 0.2);
      cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.82, 0.38);
      cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.55, 0.2);
      smileLips(cr, {hex(0xff9a40), 98, 26, 8, 11, 0}, g);
      cairo_pattern_destroy(g);
      break;
    }
    case 7: {  // gold glitter
      smileLips(cr, {hex(0xe8b838), 94, 0, 11, 14, 0.6});
      Rng rng("glitter-lips");
      for (int k = 0; k < 18; ++k) {
        const double x = rng.uniform(-36, 36), y = rng.uniform(-18, 14);
        // Keeps the glitter on the lips: the first test cuts the corners off as a diamond, the
        // second leaves out the band from y -1 to 7 around the mouth line. (30, -15) is skipped as
        // 30 > 27, (20, -15) stays. Both coordinates are drawn before the test, so a skipped spot
        // still uses up its two draws, and fewer than 18 stars may appear.
        if (std::fabs(x) > 42 - std::fabs(y) || std::fabs(y - 3) < 4) continue;
        star(cr, x, y, 3.5, 1.4, 4);
      }
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      break;
    }
    case 8:
      smileLips(cr, {hex(0x9a2050), 102, 30, 9, 12, 0.8});
      break;
    case 9:
      smileLips(cr, {hex(0x7ab8f0), 92, 0, 11, 14, 0.6});
      break;
    case 10:
      smileLips(cr, {hex(0xff8ab8), 100, 30, 8, 11, 0.5});
      star(cr, 34, -22, 8, 3, 4);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      break;
    default:
      break;
  }
}

// ---- Blush --------------------------------------------------------------------------------------

// The powder blushes, by item: what their compact on the thumbnail holds.
constexpr Rgb kBlushPowder[11] = {{}, hex(0xff6f9a), hex(0xff7f6a), {}, {}, {},
                                  {}, hex(0xffa070), pal::kLilac,   {}, {}};

// Items 1, 2, 7 and 8 take their colour from kBlushPowder, which blushPowder also reads, so the
// cheek and the compact match. The other items have their colours written here.
void paintBlush(cairo_t* cr, int v) {
  eachEye(cr, kCheek[0], kCheek[1], [&](int) {
    switch (v) {
      case 1:
        softSpot(cr, 0, 0, 46, 30, kBlushPowder[1], 0.55);
        break;
      case 2:
        softSpot(cr, 0, 0, 56, 24, kBlushPowder[2], 0.62);
        break;
      case 3:
        heart(cr, 0, -2, 22);
        fillStroke(cr, pal::kPink, 3, pal::kRose);
        break;
      case 4:  // glossy rosy cheeks with a twinkle
        softSpot(cr, 0, 0, 46, 30, hex(0xff6f90), 0.55);
        shine(cr, -12, 10, 16, 8, 0.85);
        star(cr, 20, -8, 7, 2.5, 4);
        setColor(cr, pal::kWhite);
        cairo_fill(cr);
        break;
      case 5:
        star(cr, 0, 0, 22, 10, 5);
        fillStroke(cr, pal::kLemon, 3, hex(0xd8a020));
        break;
      case 6:  // a little butterfly on a rosy cheek
        softSpot(cr, 0, 0, 44, 26, hex(0xff7f9a), 0.35);
        // The four wing ellipses form one path, so a single call fills and outlines them. The
        // paler spots and then the body follow, because the body has to cover the seam between the
        // wings.
        for (int side = -1; side <= 1; side += 2) {
          ellipse(cr, side * 11, 6, 11, 9);
          ellipse(cr, side * 8, -8, 7, 6);
        }
        fillStroke(cr, hex(0xffa8d8), 2, hex(0xc04a8a));
        for (int side = -1; side <= 1; side += 2) ellipse(cr, side * 11, 7, 4, 3);
        setColor(cr, pal::kWhite, 0.9);
        cairo_fill(cr);
        ellipse(cr, 0, 0, 2.5, 11);
        fillStroke(cr, hex(0x7a3a6a), 0);
        cairo_move_to(cr, -1, 10);
        cairo_curve_to(cr, -4, 16, -8, 18, -10, 18);
        cairo_move_to(cr, 1, 10);
        cairo_curve_to(cr, 4, 16, 8, 18, 10, 18);
        setColor(cr, hex(0x7a3a6a));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
      case 7:
        softSpot(cr, 0, 0, 58, 40, kBlushPowder[7], 0.55);
        break;
      case 8: {
        softSpot(cr, 0, 0, 44, 28, kBlushPowder[8], 0.6);
        Rng rng("blush-glitter");
        for (int k = 0; k < 12; ++k)
          star(cr, rng.uniform(-34, 34), rng.uniform(-18, 18), 4, 1.5, 4);
        setColor(cr, pal::kWhite);
        cairo_fill(cr);
        break;
      }
      case 9:
        for (Vec2 p : {Vec2(-16, 6), Vec2(0, 6), Vec2(16, 6), Vec2(-8, -8), Vec2(8, -8)})
          ellipse(cr, p.x, p.y, 6, 6);
        fillStroke(cr, pal::kRose, 2, hex(0xd04a7a));
        break;
      case 10: {
        const Rgb rainbow[] = {pal::kRed, pal::kGold, pal::kGreen, pal::kBlue};
        for (int k = 0; k < 4; ++k) {
          cairo_new_sub_path(cr);
          // Four arcs of radius 30, 24, 18 and 12 share a centre 14 below the cheek's anchor,
          // which brings the bow roughly onto the cheek. A pen of 5 on a step of 6 leaves a gap of
          // 1.
          cairo_arc(cr, 0, -14, 30 - k * 6, 0.15 * M_PI, 0.85 * M_PI);
          setColor(cr, rainbow[k], 0.85);
          cairo_set_line_width(cr, 5);
          cairo_stroke(cr);
        }
        break;
      }
      default:
        break;
    }
  });
}

// ---- Eye shadow
// ----------------------------------------------------------------------------------

// The lid between the upper lash line and the brow, eye-local.
void lidShape(cairo_t* cr, double height, double wing) {
  // The outline goes from the inner corner over the lid to the outer corner and back just above
  // the eye's rim, 2 over its top. `wing` moves the outer end out and up: 16 puts it at x kEyeRx +
  // 26, y 25.6. `height` sets control points, so the edge itself stays lower.
  cairo_move_to(cr, -kEyeRx * 0.98, 6);
  cairo_curve_to(cr, -kEyeRx * 0.8, kEyeRy + height * 0.9, kEyeRx * 0.7, kEyeRy + height,
                 kEyeRx + 10 + wing, 16 + wing * 0.6);
  cairo_curve_to(cr, kEyeRx * 0.9, 20, kEyeRx * 0.5, kEyeRy + 2, 0, kEyeRy + 2);
  cairo_curve_to(cr, -kEyeRx * 0.5, kEyeRy + 2, -kEyeRx * 0.85, 22, -kEyeRx * 0.98, 6);
  cairo_close_path(cr);
}

// Eye shadows 1 to 10: the lid's height and wing, how its colour runs (up from the lash line,
// out from the inner corner, or in rainbow bands), and a sprinkle of glitter for some.
struct Glitter {
  // Also the switch: paintShadow skips the sprinkle when this is null, which is what the default
  // `glitter = {}` of a Shadow gives.
  const char* seed = nullptr;  ///< none when null
  int count = 0;
  // x is measured from the eye's centre, y from the top of its rim, as paintShadow adds kEyeRy to
  // it.
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool stars = false;  ///< four-point stars, else dots
};
struct Shadow {
  double height, wing;
  // Bands brings its own five colours: it reads height, wing and alphaFrom, and ignores from, to,
  // alphaTo and glitter.
  enum { Up, Out, Bands } run;
  Rgb from, to;
  // Opacity at the start and end of the gradient, in the direction given by `run`.
  double alphaFrom, alphaTo;
  Glitter glitter = {};
};
constexpr Glitter kGoldStars{"shadow-gold", 8, -30, 40, 6, 22, true};
constexpr Glitter kPearlDots{"shadow-peach", 10, -34, 40, 4, 24, false};
// Item v is row v - 1, because the bare item 0 has no row. In the Up rows the second opacity is
// 0.35 of the first, so the colour fades towards the brow, while the two Out rows grow denser
// towards the outer corner.
constexpr Shadow kShadows[10] = {
    {30, 0, Shadow::Up, pal::kRose, pal::kPink, 0.8, 0.8 * 0.35},
    {30, 0, Shadow::Up, pal::kBlue, pal::kSky, 0.8, 0.8 * 0.35},
    {34, 0, Shadow::Up, pal::kPurple, pal::kLilac, 0.85, 0.85 * 0.35},
    {30, 0, Shadow::Up, hex(0xe8b030), pal::kLemon, 0.85, 0.85 * 0.35, kGoldStars},
    {28, 0, Shadow::Up, hex(0x3fae6a), pal::kMint, 0.8, 0.8 * 0.35},
    {34, 6, Shadow::Out, {1, 0.5, 0.7}, {0.55, 0.35, 0.9}, 0.85, 0.9},
    {32, 10, Shadow::Out, {0.7, 0.68, 0.75}, {0.25, 0.2, 0.3}, 0.6, 0.9},
    {34, 4, Shadow::Bands, {}, {}, 0.75, 0.75},
    {30, 0, Shadow::Up, pal::kCoral, pal::kPeach, 0.75, 0.75 * 0.35, kPearlDots},
    {26, 16, Shadow::Up, pal::kTeal, pal::kMint, 0.9, 0.9 * 0.35},
};

void paintShadow(cairo_t* cr, int v) {
  // Besides leaving item 0 bare, this keeps v - 1 inside the table.
  if (v < 1 || v > 10) return;
  const Shadow& s = kShadows[v - 1];
  eachEye(cr, kEyeLeft, kEyeRight, [&](int) {
    if (s.run == Shadow::Bands) {
      const Rgb bands[] = {pal::kRed, pal::kGold, pal::kGreen, pal::kBlue, pal::kPurple};
      cairo_save(cr);
      lidShape(cr, s.height, s.wing);
      cairo_clip(cr);
      for (int k = 0; k < 5; ++k) {
        // Five upright stripes of 25 start 10 beyond the inner corner and are far taller than the
        // lid; the clip gives them its shape. Red is next to the nose on both eyes because of the
        // mirror.
        cairo_rectangle(cr, -kEyeRx - 10 + k * 25, 0, 25, 120);
        setColor(cr, bands[k], s.alphaFrom);
        cairo_fill(cr);
      }
      cairo_restore(cr);
      // Returns from the lambda for this eye; eachEye goes on to the other one.
      return;
    }
    lidShape(cr, s.height, s.wing);
    // Up blends over the 34 units above the rim, Out from the inner corner to the tip of the wing.
    // Outside that span cairo extends a gradient with its end colours, so the lid's low corners
    // take the full starting colour.
    cairo_pattern_t* g = s.run == Shadow::Up
                             ? cairo_pattern_create_linear(0, kEyeRy, 0, kEyeRy + 34)
                             : cairo_pattern_create_linear(-kEyeRx, 0, kEyeRx + s.wing + 10, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, s.from.r, s.from.g, s.from.b, s.alphaFrom);
    cairo_pattern_add_color_stop_rgba(g, 1, s.to.r, s.to.g, s.to.b, s.alphaTo);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const Glitter& gl = s.glitter;
    if (!gl.seed) return;
    // The generator is created inside the lambda and starts from the same seed for both eyes, so
    // the sprinkles are mirror images. Moving it out would continue the sequence on the second
    // eye.
    Rng rng(gl.seed);
    for (int k = 0; k < gl.count; ++k) {
      // Height first: the order these sprinkles have always been drawn in.
      const double y = kEyeRy + rng.uniform(gl.y0, gl.y1);
      const double x = rng.uniform(gl.x0, gl.x1);
      if (gl.stars)
        star(cr, x, y, 3.5, 1.4, 4);
      else
        ellipse(cr, x, y, 2, 2);
    }
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  });
}

// ---- Earrings
// -------------------------------------------------------------------------------------

void paintEarrings(cairo_t* cr, int v) {
  // The lobes are not mirrored, so a lopsided earring such as the moon faces the same way on both
  // ears. Shapes hang from the origin into negative y.
  for (int e = 0; e < 2; ++e) {
    cairo_save(cr);
    cairo_translate(cr, kLobe[e].x, kLobe[e].y);
    switch (v) {
      case 1:
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -26, 24, 0, 2 * M_PI);
        setColor(cr, darker(pal::kGold, 0.6));
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::kGold);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        break;
      case 2:
        ellipse(cr, 0, -2, 8, 8);
        fillStroke(cr, pal::kWhite, 2.5, pal::kGrey);
        cairo_move_to(cr, 0, -8);
        cairo_line_to(cr, 0, -28);
        setColor(cr, pal::kGold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        ellipse(cr, 0, -40, 12, 13);
        fillShaded(cr, hex(0xf4eef8), 0, -28, 0, -52, 3);
        shine(cr, -4, -36, 4, 4);
        break;
      case 3:
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -18);
        setColor(cr, pal::kGold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        heart(cr, 0, -36, 18);
        fillStroke(cr, pal::kRose, 3);
        break;
      case 4:
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -16);
        setColor(cr, pal::kGold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        star(cr, 0, -34, 20, 9, 5);
        fillShaded(cr, pal::kGold, 0, -14, 0, -54, 3);
        break;
      case 5:
        // Three diamonds, each 22 high, hang tip to tip from y 0 to -66; the last is the darker
        // blue.
        for (int k = 0; k < 3; ++k) {
          cairo_move_to(cr, 0, -k * 22);
          cairo_line_to(cr, 8, -k * 22 - 11);
          cairo_line_to(cr, 0, -k * 22 - 22);
          cairo_line_to(cr, -8, -k * 22 - 11);
          cairo_close_path(cr);
          fillStroke(cr, k == 2 ? pal::kBlue : pal::kSky, 2.5);
        }
        break;
      case 6:
        flower(cr, 0, -6, 22, 5);
        fillStroke(cr, pal::kLemon, 3);
        ellipse(cr, 0, -6, 5, 5);
        fillStroke(cr, pal::kCoral, 2);
        break;
      case 7:
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -4, -14, -12, -22, -14, -30);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 4, -14, 12, -22, 14, -30);
        setColor(cr, hex(0x3a8a3a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        ellipse(cr, -14, -38, 11, 11);
        ellipse(cr, 14, -38, 11, 11);
        fillStroke(cr, pal::kRed, 3);
        shine(cr, -17, -34, 3, 3);
        shine(cr, 11, -34, 3, 3);
        break;
      case 8:
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -30, 22, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 9, -24, 18, 0, 2 * M_PI);
        // Both circles run in the same direction, so the default winding rule would fill their
        // overlap too. Even-odd leaves the overlap empty, and this is what hollows the disc into a
        // moon.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillStroke(cr, pal::kLemon, 3, hex(0xc09020));
        // The rule is part of the drawing state and would otherwise apply to later fills, up to
        // the restore at the end of the loop.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
      case 9:
        ellipse(cr, 0, -4, 7, 7);
        fillStroke(cr, pal::kGold, 2.5);
        cairo_move_to(cr, -10, -12);
        cairo_line_to(cr, 10, -12);
        cairo_line_to(cr, 14, -58);
        cairo_line_to(cr, -14, -58);
        cairo_close_path(cr);
        fillStroke(cr, pal::kPurple, 3);
        setColor(cr, lighter(pal::kPurple, 0.5));
        cairo_set_line_width(cr, 2);
        for (int k = -2; k <= 2; ++k) {
          // The threads are 4 apart at the top and 5.5 at the bottom, spreading with the tassel,
          // which widens from 20 to 28.
          cairo_move_to(cr, k * 4, -18);
          cairo_line_to(cr, k * 5.5, -54);
        }
        cairo_stroke(cr);
        break;
      case 10: {
        const Rgb rings[] = {pal::kRed, pal::kGold, pal::kBlue};
        for (int k = 0; k < 3; ++k) {
          cairo_new_sub_path(cr);
          // Ring centres are 16 apart with a radius of 10, so neighbours overlap by 4 and look
          // linked, the lower one on top.
          cairo_arc(cr, 0, -14 - k * 16, 10, 0, 2 * M_PI);
          setColor(cr, darker(rings[k], 0.6));
          cairo_set_line_width(cr, 8);
          cairo_stroke_preserve(cr);
          setColor(cr, rings[k]);
          cairo_set_line_width(cr, 4.5);
          cairo_stroke(cr);
        }
        break;
      }
      default:
        break;
    }
    cairo_restore(cr);
  }
}

// ---- Necklaces
// ------------------------------------------------------------------------------------

Vec2 onNeckline(double t, double sag = 60) {
  // t in [0, 1] from the left side of the neck to the right.
  const double x = 338 + t * 110;
  // The ends stay at y 262 whatever the sag, and the middle hangs `sag` lower: t = 0.5 with the
  // default 60 gives (393, 202). The pendants in paintNecklace are placed by hand around that
  // point.
  const double y = 262 - sag * std::sin(t * M_PI);
  return {static_cast<float>(x), static_cast<float>(y)};
}

// Approximates the curve with 20 straight pieces. The darker stroke underneath is 3 wider, giving
// an edge of 1.5 on both sides.
void chain(cairo_t* cr, Rgb c, double width, double sag = 60) {
  cairo_move_to(cr, onNeckline(0, sag).x, onNeckline(0, sag).y);
  for (int k = 1; k <= 20; ++k)
    cairo_line_to(cr, onNeckline(k / 20.0, sag).x, onNeckline(k / 20.0, sag).y);
  setColor(cr, darker(c, 0.6));
  cairo_set_line_width(cr, width + 3);
  cairo_stroke_preserve(cr);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Needs n of at least 2, as the spacing divides by n - 1, and nColours of at least 1 for the
// remainder. Beads are evenly spaced in x rather than along the curve, and where they overlap the
// later bead lies on top.
void beads(cairo_t* cr, int n, double r, const Rgb* colours, int nColours, double sag = 60) {
  for (int k = 0; k < n; ++k) {
    const Vec2 p = onNeckline(k / double(n - 1), sag);
    ellipse(cr, p.x, p.y, r, r);
    fillStroke(cr, colours[k % nColours], 2.5);
    shine(cr, p.x - r * 0.3, p.y + r * 0.3, r * 0.35, r * 0.35, 0.8);
  }
}

void paintNecklace(cairo_t* cr, int v) {
  switch (v) {
    case 1: {
      const Rgb pearl[] = {hex(0xfbf6ff)};
      beads(cr, 15, 9, pearl, 1);
      break;
    }
    case 2:
      chain(cr, pal::kGold, 3);
      // The chain's lowest point is y 202, so a heart centred at 186 appears to hang from it.
      // Another sag would need another height here.
      heart(cr, 393, 186, 20);
      fillStroke(cr, pal::kRose, 3.5);
      shine(cr, 386, 192, 5, 5);
      break;
    case 3:  // ribbon choker with a bow
      // The choker sits higher than onNeckline reaches, so it has its own curve. Its middle is at
      // y 309, where the bow's knot is placed.
      cairo_move_to(cr, 348, 318);
      cairo_curve_to(cr, 370, 306, 416, 306, 438, 318);
      setColor(cr, darker(pal::kRose, 0.6));
      cairo_set_line_width(cr, 18);
      cairo_stroke_preserve(cr);
      setColor(cr, pal::kPink);
      cairo_set_line_width(cr, 13);
      cairo_stroke(cr);
      {
        cairo_save(cr);
        for (int side = -1; side <= 1; side += 2) {
          cairo_move_to(cr, 393, 308);
          cairo_curve_to(cr, 393 + side * 30, 330, 393 + side * 38, 290, 393, 308);
          cairo_close_path(cr);
        }
        fillStroke(cr, pal::kRose, 3);
        ellipse(cr, 393, 308, 7, 8);
        fillStroke(cr, pal::kRose, 3);
        cairo_restore(cr);
      }
      break;
    case 4:
      chain(cr, hex(0xd8dce8), 3);
      star(cr, 393, 184, 24, 11, 5);
      fillShaded(cr, pal::kGold, 0, 208, 0, 160, 3.5);
      break;
    case 5: {  // flower garland
      const Rgb colours[] = {pal::kPink, pal::kLemon, pal::kLilac, pal::kCoral, pal::kSky};
      for (int k = 0; k < 9; ++k) {
        const Vec2 p = onNeckline(k / 8.0);
        flower(cr, p.x, p.y, 20, 5);
        fillStroke(cr, colours[k % 5], 2.5);
        ellipse(cr, p.x, p.y, 5, 5);
        fillStroke(cr, pal::kGold, 1.5);
      }
      break;
    }
    case 6:
      chain(cr, pal::kGold, 4);
      cairo_move_to(cr, 393, 214);
      cairo_line_to(cr, 418, 192);
      cairo_line_to(cr, 393, 150);
      cairo_line_to(cr, 368, 192);
      cairo_close_path(cr);
      fillShaded(cr, pal::kBlue, 0, 214, 0, 150, 4);
      shine(cr, 386, 196, 6, 8);
      break;
    case 7: {
      const Rgb candy[] = {pal::kRed, pal::kLemon, pal::kGreen,
                           pal::kSky, pal::kPink,  pal::kPurple};
      beads(cr, 13, 10, candy, 6);
      break;
    }
    case 8: {
      const Rgb pearl[] = {hex(0xfbf6ff)};
      // Both strands start and end at the same points and differ in sag: their middles lie at y
      // 222 and 184. The longer one is drawn second, on top where they meet at the sides.
      beads(cr, 13, 7, pearl, 1, 40);
      beads(cr, 17, 8, pearl, 1, 78);
      break;
    }
    case 9:
      chain(cr, hex(0xd8dce8), 3);
      for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, 393 + side * 16, 194, 16, 13);
        ellipse(cr, 393 + side * 12, 172, 10, 9);
      }
      fillStroke(cr, pal::kSky, 3, pal::kBlue);
      ellipse(cr, 393, 186, 4, 16);
      fillStroke(cr, pal::kInk, 0);
      break;
    case 10: {
      const Rgb rainbow[] = {pal::kRed,   pal::kCoral, pal::kGold,
                             pal::kGreen, pal::kBlue,  pal::kPurple};
      beads(cr, 15, 8, rainbow, 6);
      // The crown spans y 182 to 220 and the string's middle is at 202, so it is painted after the
      // beads to cover those behind it.
      cairo_move_to(cr, 372, 182);
      cairo_line_to(cr, 368, 214);
      cairo_line_to(cr, 382, 198);
      cairo_line_to(cr, 393, 220);
      cairo_line_to(cr, 404, 198);
      cairo_line_to(cr, 418, 214);
      cairo_line_to(cr, 414, 182);
      cairo_close_path(cr);
      fillShaded(cr, pal::kGold, 0, 220, 0, 180, 3);
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Gives code outside the anchor that paintEarrings uses; `right` means the larger x in the
// picture.
Vec2 makeoverLobe(bool right) {
  return kLobe[right ? 1 : 0];
}

// Returns false and leaves `colour` untouched for items that are not powder. The accepted numbers
// are the filled entries of kBlushPowder, so a new powder has to be added in both places.
bool blushPowder(int v, Rgb& colour) {
  if (v < 1 || v > 10 || (v != 1 && v != 2 && v != 7 && v != 8)) return false;
  colour = kBlushPowder[v];
  return true;
}

// Unknown categories draw nothing. Apart from the lips, the call is not wrapped in a save and
// restore, and hair and necklaces leave their last colour and line width set on the context.
void paintMakeoverItem(cairo_t* cr, int c, int v) {
  switch (c) {
    case 0:
      paintHair(cr, v);
      break;
    case 1:
      paintEyeballs(cr, v);
      break;
    case 2:
      paintLashes(cr, v);
      break;
    case 3:
      paintBrows(cr, v);
      break;
    case 4:
      cairo_save(cr);
      // Moves the origin to the middle of the mouth line, which the lip shapes are built around.
      // The restore keeps the shift from reaching whatever is painted next.
      cairo_translate(cr, 393, 403);
      paintLips(cr, v);
      cairo_restore(cr);
      break;
    case 5:
      paintBlush(cr, v);
      break;
    case 6:
      paintShadow(cr, v);
      break;
    case 7:
      paintEarrings(cr, v);
      break;
    case 8:
      paintNecklace(cr, v);
      break;
    default:
      break;
  }
}

// Rectangles are x, y, width and height in face coordinates, with x and y the low corner. For
// paired features they frame the left one: category 1 covers x 226 to 358 around the iris at 296.
// Unknown categories get the full 768 by 1024.
Rect makeoverThumbRegion(int c) {
  switch (c) {
    case 0:
      return {178, 640, 430, 380};
    case 1:
      return {226, 516, 132, 128};
    case 2:
      return {218, 520, 150, 150};
    case 3:
      return {212, 548, 160, 150};
    case 4:
      return {333, 348, 120, 110};
    case 5:
      return {206, 396, 120, 112};
    case 6:
      return {220, 530, 150, 140};
    case 7:
      return {176, 372, 100, 110};
    case 8:
      return {318, 130, 150, 200};
    default:
      return {0, 0, 768, 1024};
  }
}

// Has to be painted before the item, which it would otherwise cover. Hair and necklaces get no
// backdrop.
void paintMakeoverThumbBackdrop(cairo_t* cr, int c, Rect r) {
  const Rgb skin = look(1).skin;
  switch (c) {
    case 1:
    case 2:
    case 3:
    case 6: {
      // The item on an open eye: brows, lashes and shadow read as what they are.
      cairo_rectangle(cr, r.minX(), r.minY(), r.size.width, r.size.height);
      setColor(cr, skin);
      cairo_fill(cr);
      paintEyeWhite(cr, kEyeLeft);
      // Lashes, brows and shadow need an iris to look right, so the default one is added; for the
      // eyeball category the item supplies it. The call paints both eyes, but the second, at x
      // 494, lies outside the regions given by makeoverThumbRegion.
      if (c != 1) paintMakeoverItem(cr, 1, 0);
      // The eye's outline is stroked after the white and the iris, so its line stays on top of
      // both.
      eyeHole(cr, kEyeLeft);
      setColor(cr, pal::kInk);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      break;
    }
    case 4:
    case 5:
    case 7: {
      // The oval fills 92% of the region's width and 84% of its height, leaving a margin around
      // the patch of skin.
      ellipse(cr, r.midX(), r.midY(), r.size.width * 0.46, r.size.height * 0.42);
      setColor(cr, skin);
      cairo_fill(cr);
      break;
    }
    default:
      break;
  }
}

}  // namespace zw::assets
