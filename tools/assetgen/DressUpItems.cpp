// The dress-up's outfit items: dresses, bags and shoes drawn on the full-length figure, and the
// shared head items (hair crown, necklace, earrings) drawn at the figure's head scale.
#include <cmath>

#include "tools/assetgen/Painters.h"

namespace zw::assets {
namespace {

// The shape parameters for one dress, read by skirt() for the outline and by paintDress() for the
// colours. Coordinates run upward on the figure: the waist sits near y 560 and the shoulders near
// 698, so a smaller hemY means a longer dress. The hem spans 378 - hemHalf to 378 + hemHalf, with
// 378 as the figure's centre line.
struct DressStyle {
  Rgb colour;
  double hemY, hemHalf;  // hem height and half-width
  int skirt;             // 0 a-line, 1 ball gown, 2 tutu, 3 mermaid, 4 petals
};

// The index is the dress number v, so row 0 is an empty filler that the range check in
// paintDress() keeps from being drawn. A new dress needs a row here, a larger array size and a
// higher upper limit in that check.
const DressStyle kDresses[11] = {
    {},
    {hex(0xffa6cf), 112, 136, 1},
    {hex(0x8cc6ff), 330, 86, 0},
    {hex(0xffe27a), 400, 98, 2},
    {hex(0xb08af0), 130, 92, 3},
    {hex(0x9ee8c8), 282, 100, 0},
    {hex(0xf4606e), 345, 92, 0},
    {hex(0xffffff), 300, 96, 0},
    {hex(0xd8c2ff), 318, 104, 4},
    {hex(0xff9f80), 360, 80, 0},
    {hex(0xfff0d2), 120, 135, 1},
};

// The bodice over the figure's body, from the shoulder straps to the waist.
void bodice(cairo_t* cr) {
  // Runs down the left side, across the waist and up the right side, then back along the neckline.
  // The bottom edge at 560 lies 2 below the skirt's top at 562, so the two pieces overlap and
  // leave no gap at the waist.
  cairo_move_to(cr, 332, 698);
  cairo_curve_to(cr, 332, 654, 336, 610, 340, 560);
  cairo_line_to(cr, 416, 560);
  cairo_curve_to(cr, 420, 610, 424, 654, 424, 698);
  cairo_curve_to(cr, 406, 704, 394, 680, 378, 680);
  cairo_curve_to(cr, 362, 680, 350, 704, 332, 698);
  cairo_close_path(cr);
}

// Appends one closed outline to the current path and paints nothing, so the caller decides whether
// to fill it or clip to it. The cases share the waist points x - 36 and x + 36 at y 562, which
// lets the same bodice and belts fit any skirt shape.
void skirt(cairo_t* cr, const DressStyle& d) {
  const double x = 378, top = 562, y = d.hemY, w = d.hemHalf;
  switch (d.skirt) {
    case 1:  // ball gown
      cairo_move_to(cr, x - 36, top);
      cairo_curve_to(cr, x - 70, top - 40, x - w - 10, y + 200, x - w, y);
      // The control points lie 16 below the hem, and a cubic with level ends covers three quarters
      // of that distance. With hemY 112 the middle of the hem therefore sags 12, to y 100.
      cairo_curve_to(cr, x - w * 0.5, y - 16, x + w * 0.5, y - 16, x + w, y);
      cairo_curve_to(cr, x + w + 10, y + 200, x + 70, top - 40, x + 36, top);
      break;
    case 2: {  // layered tutu with a scalloped hem
      cairo_move_to(cr, x - 36, top);
      cairo_curve_to(cr, x - 60, top - 30, x - w, y + 50, x - w, y);
      const int n = 7;
      for (int i = 0; i < n; ++i) {
        // Divides the hem width 2 * w into n equal scallops, with w a double so the division keeps
        // its fraction. For dress 3, w is 98 and each scallop is 28 wide, the first running from
        // 280 to 308. The last x1 is x + w, where the right side begins.
        const double x0 = x - w + 2 * w * i / n, x1 = x - w + 2 * w * (i + 1) / n;
        cairo_curve_to(cr, x0 + 4, y - 22, x1 - 4, y - 22, x1, y);
      }
      cairo_curve_to(cr, x + w, y + 50, x + 60, top - 30, x + 36, top);
      break;
    }
    case 3:  // mermaid: narrow to the knees, then a fin
      cairo_move_to(cr, x - 36, top);
      // The knee points at y 250 are fixed, not derived from hemY, so this shape needs a hem well
      // below 250 to leave room for the fin. Dress 4 uses 130.
      cairo_curve_to(cr, x - 70, top - 80, x - 66, 330, x - 44, 250);
      cairo_curve_to(cr, x - 60, 210, x - w, y + 20, x - w, y);
      // Control points above the hem make this edge arch upward, by 18 at the centre, which leaves
      // the two fin tips as the lowest points.
      cairo_curve_to(cr, x - 30, y + 24, x + 30, y + 24, x + w, y);
      cairo_curve_to(cr, x + w, y + 20, x + 60, 210, x + 44, 250);
      cairo_curve_to(cr, x + 66, 330, x + 70, top - 80, x + 36, top);
      break;
    case 4: {  // pointed petals
      cairo_move_to(cr, x - 36, top);
      cairo_curve_to(cr, x - 56, top - 40, x - w + 8, y + 80, x - w, y + 30);
      const int n = 5;
      for (int i = 0; i < n; ++i) {
        const double x0 = x - w + 2 * w * i / n, x1 = x - w + 2 * w * (i + 1) / n;
        // Each petal drops to a tip 18 below hemY and climbs to a notch 30 above it. For dress 8,
        // with hemY 318 and w 104, petals are 41.6 wide, with tips at y 300 and notches at y 348.
        cairo_line_to(cr, (x0 + x1) / 2, y - 18);
        cairo_line_to(cr, x1, y + 30);
      }
      cairo_curve_to(cr, x + w - 8, y + 80, x + 56, top - 40, x + 36, top);
      break;
    }
    default:  // a-line
      cairo_move_to(cr, x - 36, top);
      cairo_curve_to(cr, x - 50, top - 40, x - w + 10, y + 60, x - w, y);
      cairo_curve_to(cr, x - w * 0.5, y - 12, x + w * 0.5, y - 12, x + w, y);
      cairo_curve_to(cr, x + w - 10, y + 60, x + 50, top - 40, x + 36, top);
      break;
  }
  cairo_close_path(cr);
}

// Joins both pieces in one path for clipping. They are traced in the same direction, so under
// cairo's default winding rule the strip where they overlap still counts as inside. Reversing one
// of them would cut that strip out of the clip.
void dressPath(cairo_t* cr, const DressStyle& d) {
  bodice(cr);
  skirt(cr, d);
}

// Paints from back to front: straps, skirt, bodice, clipped pattern, then belt or bow. Numbers
// outside 1 to 10 draw nothing, which also keeps the table lookup in range.
void paintDress(cairo_t* cr, int v) {
  if (v < 1 || v > 10) return;
  const DressStyle& d = kDresses[v];
  // Straps.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 378 + side * 34, 694);
    cairo_line_to(cr, 378 + side * 31, 718);
  }
  setColor(cr, darker(d.colour, 0.6));
  cairo_set_line_width(cr, 9);
  // Keeps the path so that the narrower stroke can reuse it. Width 5 over width 9 leaves a dark
  // border of 2 on either side.
  cairo_stroke_preserve(cr);
  setColor(cr, d.colour);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);

  // The skirt goes first so the bodice covers its top edge, and the bodice in turn covers the
  // lower ends of the straps.
  skirt(cr, d);
  fillShaded(cr, d.colour, 0, 570, 0, d.hemY, 4);
  bodice(cr);
  fillShaded(cr, d.colour, 0, 704, 0, 560, 4);

  // Decorations, clipped to the dress.
  cairo_save(cr);
  // The path is built again for the clip. The patterns below can then run past the dress edges, as
  // their loops do, and be trimmed to its shape.
  dressPath(cr, d);
  cairo_clip(cr);
  switch (v) {
    case 1: {
      Rng rng("gown-sparkle");
      for (int k = 0; k < 16; ++k)
        star(cr, 378 + rng.uniform(-130, 130), rng.uniform(130, 500), 7, 3, 4);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
    } break;
    case 2:
      // The integer division y / 34 goes up by one per row, so its parity shifts every other row
      // by 17, half the dot spacing. Row 360 gives 10 and starts at x 300; row 394 gives 11 and
      // starts at 317.
      for (int y = 360; y < 700; y += 34)
        for (int x = 300 + (y / 34 % 2) * 17; x < 460; x += 34) ellipse(cr, x, y, 7, 7);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      break;
    case 3:
      for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 270, 470 - k * 26);
        // The parity of x / 20 alternates at each step and makes the zigzag. For k = 0, x 270
        // gives 13 and y 470, then x 290 gives 14 and y 458. Further rows sit 26 lower.
        for (int x = 270; x <= 490; x += 20)
          cairo_line_to(cr, x + 10, 458 - k * 26 + (x / 20 % 2) * 12);
      }
      setColor(cr, lighter(d.colour, 0.6));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      break;
    case 4:
      for (int y = 160; y < 560; y += 26)
        for (int x = 330 + (y / 26 % 2) * 13; x < 430; x += 26) {
          // Without a new sub-path, cairo_arc would draw a line from the end of the previous arc
          // to the start of this one. With y upward, the angles from pi to 2 pi give the lower
          // half of the circle, so the scales hang down.
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y, 10, M_PI, 2 * M_PI);
        }
      setColor(cr, lighter(d.colour, 0.55));
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      break;
    case 7: {
      const Rgb bands[] = {pal::kRed, pal::kCoral, pal::kLemon, pal::kMint, pal::kSky, pal::kLilac};
      for (int k = 0; k < 6; ++k) {
        // Bands stack downward from the waist: k = 0 covers 518 to 560 and k = 5 covers 308 to
        // 350. The lilac rectangle after the loop colours the bodice above 560.
        cairo_rectangle(cr, 250, 560 - (k + 1) * 42, 260, 42);
        setColor(cr, bands[k]);
        cairo_fill(cr);
      }
      cairo_rectangle(cr, 250, 560, 260, 160);
      setColor(cr, pal::kLilac);
      cairo_fill(cr);
      break;
    }
    case 9:
      roundRect(cr, 356, 590, 44, 40, 8);
      fillStroke(cr, lighter(d.colour, 0.4), 3);
      roundRect(cr, 340, 420, 30, 28, 6);
      roundRect(cr, 386, 420, 30, 28, 6);
      fillStroke(cr, lighter(d.colour, 0.4), 3);
      break;
    case 10: {
      Rng rng("white-gown");
      for (int k = 0; k < 18; ++k)
        star(cr, 378 + rng.uniform(-120, 120), rng.uniform(130, 520), 9, 4, 5);
      setColor(cr, pal::kGold);
      cairo_fill(cr);
      break;
    }
    // Dresses 5, 6 and 8 have no clipped pattern and get their decoration in the second switch
    // instead.
    default:
      break;
  }
  // Lifts the clip before the belts and bows, which would otherwise be cut off at the dress edge.
  cairo_restore(cr);

  // Belts and bows over the outline.
  switch (v) {
    case 1:
    case 10:
      // The belt is 72 wide, matching the waist from 342 to 414, and is centred on y 560 to hide
      // the seam between skirt and bodice.
      roundRect(cr, 342, 552, 72, 16, 6);
      fillStroke(cr, pal::kGold, 3);
      ellipse(cr, 378, 560, 8, 8);
      fillStroke(cr, v == 1 ? pal::kRose : pal::kSky, 2.5);
      break;
    case 3:
      star(cr, 378, 620, 20, 9, 5);
      fillStroke(cr, pal::kCoral, 3);
      break;
    case 5:
      roundRect(cr, 342, 553, 72, 14, 6);
      fillStroke(cr, pal::kPink, 3);
      for (double x : {360.0, 378.0, 396.0}) {
        flower(cr, x, 560, 14, 5);
        fillStroke(cr, x == 378 ? pal::kLemon : pal::kWhite, 2);
      }
      break;
    case 6:
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 378, 562);
        // Each loop starts and ends at the knot point, with the side factor mirroring it. The knot
        // is drawn afterwards to cover where the loops meet.
        cairo_curve_to(cr, 378 + side * 40, 596, 378 + side * 50, 530, 378, 562);
        cairo_close_path(cr);
      }
      fillStroke(cr, pal::kWhite, 3);
      ellipse(cr, 378, 562, 8, 9);
      fillStroke(cr, pal::kWhite, 3);
      break;
    case 8:
      ellipse(cr, 378, 640, 10, 10);
      fillStroke(cr, pal::kMint, 3);
      break;
    default:
      break;
  }
}

void paintShoes(cairo_t* cr, int v) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    // Moves the origin to one foot, at x 344 or 412, and then mirrors the left one, so positive x
    // points outward on both feet and each shoe is described once. The save and restore around the
    // body keep the first foot's transform from carrying over to the second.
    cairo_translate(cr, 378 + side * 34, 92);
    cairo_scale(cr, side, 1);
    // Traces the shoe body used by the styles below: lift raises its upper edge and toe lengthens
    // the outer end. It leaves the path for the caller to paint.
    auto sole = [&](double lift, double toe) {
      cairo_move_to(cr, -22, lift);
      cairo_curve_to(cr, -24, lift + 24, 20, lift + 22, 22 + toe, lift + 6);
      cairo_curve_to(cr, 28 + toe, -2, 10, -12, -20, -10);
      cairo_curve_to(cr, -28, -8, -26, lift - 6, -22, lift);
      cairo_close_path(cr);
    };
    switch (v) {
      case 1:
        sole(4, 0);
        fillShaded(cr, pal::kPink, 0, 14, 0, -10, 3);
        for (int k = 0; k < 3; ++k) {
          cairo_move_to(cr, -12, 12 + k * 14);
          cairo_line_to(cr, 8, 20 + k * 14);
        }
        setColor(cr, pal::kRose);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        break;
      case 2:
        sole(6, 2);
        fillShaded(cr, pal::kRed, 0, 16, 0, -10, 3);
        cairo_move_to(cr, -14, 14);
        cairo_line_to(cr, 10, 14);
        setColor(cr, darker(pal::kRed, 0.6));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        ellipse(cr, 10, 14, 4, 4);
        fillStroke(cr, pal::kGold, 1.5);
        break;
      case 3:
      case 7:
        sole(14, 4);
        fillShaded(cr, v == 3 ? pal::kBlue : pal::kWhite, 0, 26, 0, -10, 3);
        // Drawn after the body so that the sole strip covers its bottom edge.
        roundRect(cr, -28, -14, 58, 9, 4);
        fillStroke(cr, v == 3 ? pal::kWhite : pal::kSky, 2.5);
        if (v == 3) {
          for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, -8 + k * 7, 6);
            cairo_line_to(cr, -4 + k * 7, 16);
          }
          setColor(cr, pal::kWhite);
          cairo_set_line_width(cr, 2.5);
          cairo_stroke(cr);
        } else {
          star(cr, 2, 6, 8, 3.5, 5);
          fillStroke(cr, pal::kGold, 1.5);
        }
        break;
      case 4:
        sole(8, 6);
        fillShaded(cr, pal::kGold, 0, 18, 0, -10, 3);
        // The heel's top at y -8 reaches 2 above the underside of the shoe at the back, so the two
        // join without a gap.
        cairo_rectangle(cr, -24, -26, 8, 18);
        fillStroke(cr, darker(pal::kGold, 0.8), 2.5);
        break;
      case 5:
      case 9: {
        const Rgb c = v == 5 ? pal::kPurple : pal::kLemon;
        const double h = v == 5 ? 84 : 80;
        // The boot shaft is painted before the foot, which then hides the shaft's lower end. The
        // cuff and the heart are placed from h, so they follow a change in height.
        roundRect(cr, -20, 0, 34, h, 10);
        fillShaded(cr, c, 0, h, 0, 0, 3);
        sole(8, 4);
        fillShaded(cr, c, 0, 18, 0, -10, 3);
        if (v == 9) {
          roundRect(cr, -24, h - 12, 42, 14, 6);
          fillStroke(cr, pal::kWhite, 2.5);
        } else {
          heart(cr, -3, h * 0.6, 9);
          fillStroke(cr, pal::kPink, 2);
        }
        break;
      }
      case 6:
        sole(-2, 0);
        fillStroke(cr, pal::kMint, 3);
        for (int k = 0; k < 2; ++k) {
          cairo_move_to(cr, -16 + k * 16, -4);
          cairo_line_to(cr, -10 + k * 16, 14);
        }
        setColor(cr, darker(pal::kMint, 0.6));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        flower(cr, 6, 10, 12, 5);
        fillStroke(cr, pal::kPink, 1.5);
        break;
      case 8:  // glass slippers, blue enough to show on any floor
        sole(8, 4);
        setColor(cr, hex(0x9fd0ff), 0.9);
        // Keeps the outline so that the stroke below can trace the same shape after the
        // translucent fill.
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x3a78d0));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, -24, -24, 6, 16);
        fillStroke(cr, hex(0x9fd0ff), 2.5, hex(0x3a78d0));
        shine(cr, 6, 6, 8, 4, 0.95);
        star(cr, -8, 10, 5, 2, 4);
        setColor(cr, pal::kWhite);
        cairo_fill(cr);
        break;
      case 10: {
        const Rgb bands[] = {pal::kRed, pal::kGold, pal::kGreen, pal::kBlue};
        for (int k = 0; k < 4; ++k) {
          // Layers are 8 high but only 7 apart, so neighbours overlap by 1. They fill y -30 to -1,
          // and the shoe is then painted over the top of the stack.
          roundRect(cr, -28, -30 + k * 7, 58, 8, 3);
          fillStroke(cr, bands[k], 2);
        }
        cairo_save(cr);
        cairo_translate(cr, 0, -2);
        sole(10, 4);
        fillShaded(cr, pal::kPink, 0, 20, 0, -10, 3);
        cairo_restore(cr);
        break;
      }
      default:
        break;
    }
    cairo_restore(cr);
  }
}

// Strokes a bag handle as a dark line with a lighter one on top. The arch rises three quarters of
// the way from bottomY to topY + 20: for 470 and 440 its peak is at 477.5. The centre 252 must
// stay equal to cx in paintBag().
void handle(cairo_t* cr, double topY, double bottomY, double halfW, Rgb c) {
  cairo_move_to(cr, 252 - halfW, bottomY);
  cairo_curve_to(cr, 252 - halfW, topY + 20, 252 + halfW, topY + 20, 252 + halfW, bottomY);
  setColor(cr, darker(c, 0.55));
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  setColor(cr, c);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
}

// Draws the bag beside the figure, centred on x 252. Where a handle is used it is painted first,
// so that the body goes over it. A number without a case draws nothing.
void paintBag(cairo_t* cr, int v) {
  const double cx = 252;
  switch (v) {
    case 1:
      handle(cr, 470, 440, 26, pal::kRose);
      cairo_move_to(cr, cx - 40, 440);
      cairo_line_to(cr, cx + 40, 440);
      cairo_line_to(cr, cx + 50, 378);
      cairo_curve_to(cr, cx + 20, 370, cx - 20, 370, cx - 50, 378);
      cairo_close_path(cr);
      fillShaded(cr, pal::kPink, 0, 440, 0, 378, 4);
      roundRect(cr, cx - 12, 418, 24, 14, 4);
      fillStroke(cr, pal::kGold, 2.5);
      break;
    case 2:
      handle(cr, 470, 430, 18, pal::kRed);
      heart(cr, cx, 414, 42);
      fillShaded(cr, pal::kRed, 0, 440, 0, 374, 4);
      shine(cr, cx - 14, 422, 9, 6);
      break;
    case 3:
      cairo_move_to(cr, cx, 478);
      cairo_line_to(cr, cx - 30, 430);
      cairo_move_to(cr, cx, 478);
      cairo_line_to(cr, cx + 30, 430);
      setColor(cr, pal::kGold);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      star(cr, cx, 408, 44, 22, 5);
      fillShaded(cr, pal::kLemon, 0, 450, 0, 370, 4);
      break;
    case 4:
      handle(cr, 470, 430, 34, hex(0xc8924a));
      cairo_move_to(cr, cx - 46, 432);
      cairo_line_to(cr, cx + 46, 432);
      cairo_line_to(cr, cx + 36, 372);
      cairo_line_to(cr, cx - 36, 372);
      cairo_close_path(cr);
      fillStroke(cr, hex(0xe8b878), 4);
      setColor(cr, hex(0xb8824a));
      cairo_set_line_width(cr, 3);
      for (int k = 0; k < 4; ++k) {
        // The weave lines shorten by 2.5 at each end per row to follow the basket's sloping sides.
        // At k = 3 the half-length is 36.5 at y 376, where the side is about 36.7 from the centre.
        cairo_move_to(cr, cx - 44 + k * 2.5, 418 - k * 14);
        cairo_line_to(cr, cx + 44 - k * 2.5, 418 - k * 14);
      }
      cairo_stroke(cr);
      for (double x : {-24.0, 0.0, 24.0}) {
        flower(cr, cx + x, 438, 16, 5);
        fillStroke(cr, x == 0 ? pal::kLemon : pal::kPink, 2);
      }
      break;
    case 5:
      handle(cr, 472, 440, 20, pal::kTeal);
      ellipse(cr, cx, 410, 36, 36);
      fillShaded(cr, pal::kMint, 0, 446, 0, 374, 4);
      cairo_new_sub_path(cr);
      // With y upward, this part of the circle is its upper arc, peaking at y 435.
      cairo_arc(cr, cx, 410, 25, 0.2 * M_PI, 0.8 * M_PI);
      setColor(cr, pal::kTeal);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case 6:
      handle(cr, 474, 444, 22, pal::kBlue);
      cairo_move_to(cr, cx - 34, 444);
      cairo_line_to(cr, cx + 34, 444);
      cairo_curve_to(cr, cx + 40, 404, cx + 36, 378, cx, 374);
      cairo_curve_to(cr, cx - 36, 378, cx - 40, 404, cx - 34, 444);
      cairo_close_path(cr);
      fillShaded(cr, pal::kSky, 0, 444, 0, 374, 4);
      cairo_move_to(cr, cx - 32, 430);
      cairo_line_to(cr, cx + 32, 430);
      setColor(cr, pal::kWhite);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case 7:
      handle(cr, 474, 440, 16, pal::kPink);
      for (int side = -1; side <= 1; side += 2) {
        // Ears come before the head, which covers their lower ends.
        ellipse(cr, cx + side * 18, 450, 9, 24);
        fillStroke(cr, pal::kWhite, 3);
      }
      ellipse(cr, cx, 408, 40, 32);
      fillStroke(cr, pal::kWhite, 4);
      for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, cx + side * 13, 414, 4, 5);
        setColor(cr, pal::kInk);
        cairo_fill(cr);
        ellipse(cr, cx + side * 22, 400, 7, 4);
        setColor(cr, pal::kPink);
        cairo_fill(cr);
      }
      ellipse(cr, cx, 404, 4, 3);
      setColor(cr, pal::kRose);
      cairo_fill(cr);
      break;
    case 8:
      handle(cr, 470, 440, 24, pal::kGold);
      roundRect(cr, cx - 40, 372, 80, 68, 12);
      fillShaded(cr, pal::kPurple, 0, 440, 0, 372, 4);
      roundRect(cr, cx - 40, 410, 80, 30, 10);
      fillStroke(cr, darker(pal::kPurple, 0.85), 3);
      ellipse(cr, cx, 410, 8, 8);
      fillStroke(cr, pal::kGold, 2.5);
      break;
    case 9:
      handle(cr, 472, 436, 20, pal::kCoral);
      cairo_move_to(cr, cx - 46, 420);
      for (int k = 0; k < 5; ++k) {
        // Five scallops of 18.4 add up to 92, the full width from cx - 46 to cx + 46, so the last
        // one ends where the right side starts. Changing the count means changing this step too.
        const double x0 = cx - 46 + k * 18.4;
        cairo_curve_to(cr, x0 + 2, 440, x0 + 16, 440, x0 + 18.4, 420);
      }
      cairo_curve_to(cr, cx + 40, 384, cx + 14, 374, cx, 374);
      cairo_curve_to(cr, cx - 14, 374, cx - 40, 384, cx - 46, 420);
      cairo_close_path(cr);
      fillShaded(cr, pal::kPeach, 0, 440, 0, 374, 4);
      setColor(cr, darker(pal::kPeach, 0.7));
      cairo_set_line_width(cr, 2.5);
      for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, cx, 380);
        cairo_line_to(cr, cx + k * 16, 424);
      }
      cairo_stroke(cr);
      break;
    case 10:
      handle(cr, 474, 430, 20, pal::kGold);
      cairo_move_to(cr, cx - 44, 372);
      cairo_line_to(cr, cx + 44, 372);
      cairo_line_to(cr, cx + 46, 440);
      cairo_line_to(cr, cx + 24, 416);
      cairo_line_to(cr, cx, 448);
      cairo_line_to(cr, cx - 24, 416);
      cairo_line_to(cr, cx - 46, 440);
      cairo_close_path(cr);
      fillShaded(cr, pal::kGold, 0, 448, 0, 372, 4);
      for (double x : {-22.0, 0.0, 22.0}) {
        ellipse(cr, cx + x, 392, 7, 7);
        fillStroke(cr, x == 0 ? pal::kRed : pal::kSky, 2.5);
      }
      break;
    default:
      break;
  }
}

}  // namespace

// Selects the painter for category c and item v. Categories 0, 2 and 3 reuse the makeover painter
// under its own numbers 0, 8 and 7, inside a save and restore so that the head transform does not
// affect later drawing. An unknown category draws nothing.
void paintDressUpItem(cairo_t* cr, int c, int v) {
  switch (c) {
    case 0:
    case 2:
    case 3:
      cairo_save(cr);
      toFigureHeadShape(cr);
      paintMakeoverItem(cr, c == 0 ? 0 : c == 2 ? 8 : 7, v);
      cairo_restore(cr);
      break;
    case 1:
      paintDress(cr, v);
      break;
    case 4:
      paintBag(cr, v);
      break;
    case 5:
      paintShoes(cr, v);
      break;
    default:
      break;
  }
}

// Gives the area to show in a thumbnail for category c, using the same 0, 8 and 7 mapping as
// paintDressUpItem(), so the two must change together. The other regions are tied to the fixed
// drawing positions: the shoe area spans x 312 to 444, centred on 378, and moving an item means
// moving its region.
Rect dressUpThumbRegion(int c) {
  switch (c) {
    case 0:
      return makeoverThumbRegion(0);
    case 1:
      return {188, 100, 380, 640};
    case 2:
      return makeoverThumbRegion(8);
    case 3:
      return makeoverThumbRegion(7);
    case 4:
      return {186, 360, 132, 124};
    case 5:
      return {312, 50, 132, 150};
    default:
      return {0, 0, 768, 1024};
  }
}

}  // namespace zw::assets
