// The three characters: the big makeover/spa portrait and the full-length dress-up figure, whose
// head is the portrait's head drawn at a quarter of its size.
#include <cmath>
#include <vector>

#include "tools/assetgen/Painters.h"

namespace zw::assets {
namespace {

// look() indexes this table with the character number minus one, so the order of the rows is the
// numbering of the characters. The number that closes a row is the hair style, on which backHair
// and frontHair switch: 0 and 1 have their own cases and 2 takes the default branch in both.
const Look kLooks[3] = {
    {hex(0xffdcc4), hex(0x8a5a3c), hex(0xff9ec4), hex(0x7a5236), 0},
    {hex(0xc68a62), hex(0x3b2b38), hex(0x7fdcb4), hex(0x4a3024), 1},
    {hex(0xffe9dc), hex(0xffd35e), hex(0xc6a6ff), hex(0x5a8acc), 2},
};

// Derives the outline from the skin colour, so a changed skin tone brings its own matching line.
Rgb skinLine(const Look& l) {
  return mix(darker(l.skin, 0.55), pal::kInk, 0.35);
}
Rgb hairLine(const Look& l) {
  return mix(darker(l.hair, 0.5), pal::kInk, 0.4);
}

// Fills every circle with one outline around the union: outlines first, fills on top.
void circleCloud(cairo_t* cr, const std::vector<Vec2>& centres, double r, Rgb fill, Rgb line,
                 double width) {
  // The circles are stroked at twice the wanted width because the fill that follows hides the
  // inner half. With a radius of 62 and a width of 3.5 the stroke is 7 wide and reaches from 58.5
  // to 65.5; the fill covers it up to 62 and leaves 3.5 showing. It also hides the arcs that run
  // through neighbouring circles, so the group reads as one shape.
  for (Vec2 c : centres) ellipse(cr, c.x, c.y, r, r);
  setColor(cr, line);
  cairo_set_line_width(cr, width * 2);
  cairo_stroke(cr);
  for (Vec2 c : centres) ellipse(cr, c.x, c.y, r, r);
  setColor(cr, fill);
  cairo_fill(cr);
}

// Has to be painted before the torso, neck and face, which lie over it. The shapes are laid out
// around x 393, and y grows upwards.
void backHair(cairo_t* cr, const Look& l) {
  const Rgb line = hairLine(l);
  switch (l.hairStyle) {
    case 0: {  // long and straight, falling behind the shoulders
      cairo_move_to(cr, 393, 905);
      cairo_curve_to(cr, 575, 905, 650, 740, 630, 520);
      cairo_curve_to(cr, 620, 400, 632, 330, 600, 286);
      cairo_curve_to(cr, 570, 262, 528, 282, 515, 318);
      cairo_line_to(cr, 271, 318);
      cairo_curve_to(cr, 258, 282, 216, 262, 186, 286);
      cairo_curve_to(cr, 154, 330, 166, 400, 156, 520);
      cairo_curve_to(cr, 136, 740, 211, 905, 393, 905);
      cairo_close_path(cr);
      fillStroke(cr, l.hair, 6, line);
      setColor(cr, lighter(l.hair, 0.25));
      cairo_set_line_width(cr, 5);
      for (double x : {190.0, 214.0, 572.0, 596.0}) {
        cairo_move_to(cr, x, 700);
        cairo_curve_to(cr, x - 8, 560, x + 6, 440, x - 4, 330);
      }
      cairo_stroke(cr);
      break;
    }
    case 1: {  // a cloud of curls down to the jaw
      std::vector<Vec2> c;
      for (int i = 0; i <= 16; ++i) {
        // Seventeen circles sit on an arc from -35 to 215 degrees, 15.625 degrees apart, which
        // leaves the bottom open. The middle one, i = 8, is at 90 degrees and so stands at (393,
        // 897).
        const double a = (-35 + i * 250.0 / 16) * M_PI / 180;
        c.push_back({static_cast<float>(393 + 238 * std::cos(a)),
                     static_cast<float>(635 + 262 * std::sin(a))});
      }
      c.push_back({393, 640});
      c.push_back({300, 560});
      c.push_back({486, 560});
      circleCloud(cr, c, 62, l.hair, line, 3.5);
      setColor(cr, lighter(l.hair, 0.2));
      cairo_set_line_width(cr, 4);
      // The bound leaves out the last three circles, the fillers inside the ring. With 20 entries
      // i runs 0, 2, ... 16, so nine ring circles get a highlight; another filler would need a
      // larger offset here.
      for (size_t i = 0; i + 3 < c.size(); i += 2) {
        // Without a new sub-path cairo would join this arc to the end of the previous one with a
        // straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c[i].x, c[i].y, 30, 0.3, 2.0);
      }
      cairo_stroke(cr);
      break;
    }
    default: {  // a cap of hair and two bunches
      ellipse(cr, 393, 650, 190, 210);
      fillStroke(cr, l.hair, 6, line);
      for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // The bunch is drawn around its own origin, then tilted outwards about it. For side = 1
        // its root at local (0, 130) lands near (587, 667), just under the tie at (589, 660), so
        // the offset, the angle and the tie position must change together.
        cairo_translate(cr, 393 + side * 222, 540);
        cairo_rotate(cr, side * 0.22);
        cairo_move_to(cr, 0, 130);
        cairo_curve_to(cr, 80, 110, 90, -40, 40, -150);
        cairo_curve_to(cr, 20, -190, -10, -150, 0, -120);
        cairo_curve_to(cr, -60, -40, -80, 90, 0, 130);
        cairo_close_path(cr);
        fillStroke(cr, l.hair, 6, line);
        setColor(cr, lighter(l.hair, 0.35));
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, 10, 90);
        cairo_curve_to(cr, 40, 20, 40, -60, 20, -120);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Back in portrait coordinates after the restore, and painted after the bunch so that the
        // tie covers its root.
        ellipse(cr, 393 + side * 196, 660, 24, 20);
        fillStroke(cr, pal::kRose, 4);
      }
      break;
    }
  }
}

void frontHair(cairo_t* cr, const Look& l) {
  const Rgb line = hairLine(l);
  switch (l.hairStyle) {
    case 0: {  // rounded bangs
      // The lower edge of the bangs, listed from right to left because the outer curve below ends
      // at the right-hand point. The last point is where the path began.
      const Vec2 p[] = {{564, 610}, {515, 748}, {455, 768}, {393, 762},
                        {331, 768}, {271, 748}, {222, 610}};
      cairo_move_to(cr, 222, 610);
      cairo_curve_to(cr, 212, 770, 290, 866, 393, 866);
      cairo_curve_to(cr, 496, 866, 574, 770, 564, 610);
      for (int i = 0; i + 1 < 7; ++i) {
        const Vec2 a = p[i], b = p[i + 1];
        // Both control points lie on the chord, lowered by the dip, so the two side pieces stay
        // straight and the four middle ones sag. From (515, 748) to (455, 768) the controls are
        // (497, 734) and (473, 742).
        const double dip = i == 0 || i == 5 ? 0 : 20;
        cairo_curve_to(cr, a.x + (b.x - a.x) * 0.3, a.y + (b.y - a.y) * 0.3 - dip,
                       a.x + (b.x - a.x) * 0.7, a.y + (b.y - a.y) * 0.7 - dip, b.x, b.y);
      }
      cairo_close_path(cr);
      fillStroke(cr, l.hair, 6, line);
      break;
    }
    case 1: {  // curly fringe
      std::vector<Vec2> c;
      for (int i = 0; i <= 9; ++i) {
        // Ten circles, 16 degrees apart, run from 162 down to 18 degrees; the three added after
        // the loop sit higher up, over the crown.
        const double a = (162 - i * 144.0 / 9) * M_PI / 180;
        c.push_back({static_cast<float>(393 + 172 * std::cos(a)),
                     static_cast<float>(668 + 128 * std::sin(a))});
      }
      c.push_back({393, 850});
      c.push_back({320, 830});
      c.push_back({466, 830});
      circleCloud(cr, c, 36, l.hair, line, 3.5);
      break;
    }
    default: {  // side-swept fringe
      cairo_move_to(cr, 226, 600);
      cairo_curve_to(cr, 214, 780, 290, 872, 393, 872);
      cairo_curve_to(cr, 500, 872, 574, 780, 562, 610);
      cairo_curve_to(cr, 548, 690, 520, 740, 470, 772);
      cairo_curve_to(cr, 420, 800, 330, 770, 290, 740);
      cairo_curve_to(cr, 262, 716, 240, 670, 226, 600);
      cairo_close_path(cr);
      fillStroke(cr, l.hair, 6, line);
      setColor(cr, lighter(l.hair, 0.4));
      cairo_set_line_width(cr, 5);
      cairo_move_to(cr, 300, 800);
      cairo_curve_to(cr, 360, 790, 440, 800, 500, 830);
      cairo_stroke(cr);
      break;
    }
  }
}

void torso(cairo_t* cr, const Look& l, int character) {
  // Skin of the shoulders and the neckline, then the top over it.
  cairo_move_to(cr, 66, -5);
  // The skin reaches up to y 262, while the neckline of the top sags to about 180 in the middle.
  // Painting the top second therefore leaves the skin between them bare.
  cairo_curve_to(cr, 72, 150, 170, 236, 330, 262);
  cairo_line_to(cr, 456, 262);
  cairo_curve_to(cr, 616, 236, 714, 150, 720, -5);
  cairo_close_path(cr);
  fillStroke(cr, l.skin, 5, skinLine(l));

  cairo_move_to(cr, 66, -5);
  cairo_curve_to(cr, 72, 140, 160, 212, 282, 238);
  cairo_curve_to(cr, 316, 160, 470, 160, 504, 238);
  cairo_curve_to(cr, 626, 212, 714, 140, 720, -5);
  cairo_close_path(cr);
  cairo_save(cr);
  fillStroke(cr, l.top, 5);
  cairo_restore(cr);
  // A pattern on the top, clipped to it.
  cairo_save(cr);
  cairo_move_to(cr, 66, -5);
  // These curves repeat the outline of the top so that it can serve as a clip. A change to one
  // copy must be made in the other, or the pattern will no longer fit the top.
  cairo_curve_to(cr, 72, 140, 160, 212, 282, 238);
  cairo_curve_to(cr, 316, 160, 470, 160, 504, 238);
  cairo_curve_to(cr, 626, 212, 714, 140, 720, -5);
  cairo_close_path(cr);
  cairo_clip(cr);
  if (character == 1) {
    // Since the step equals the divisor, y / 56 counts the rows 0 to 3, and odd rows start 40
    // further right, half the spacing of 80.
    for (int y = 20; y < 240; y += 56)
      for (int x = 90 + (y / 56 % 2) * 40; x < 720; x += 80) ellipse(cr, x, y, 12, 12);
    setColor(cr, pal::kWhite, 0.8);
    cairo_fill(cr);
  } else if (character == 2) {
    star(cr, 393, 70, 52, 24, 5);
    fillStroke(cr, pal::kLemon, 4);
  } else {
    for (int y = 10; y < 240; y += 44) cairo_rectangle(cr, 0, y, 768, 16);
    setColor(cr, pal::kWhite, 0.55);
    cairo_fill(cr);
  }
  // Drops the clip. If it stayed set, the neck and head painted later would be cut to the shape of
  // the top.
  cairo_restore(cr);
}

void neck(cairo_t* cr, const Look& l) {
  // The upper end at y 400 lies above the chin at 320 and is hidden once the face is painted; the
  // lower end at 250 overlaps the shoulders, which reach 262.
  cairo_move_to(cr, 346, 400);
  cairo_curve_to(cr, 348, 320, 344, 280, 330, 250);
  cairo_line_to(cr, 456, 250);
  cairo_curve_to(cr, 442, 280, 438, 320, 440, 400);
  cairo_close_path(cr);
  fillStroke(cr, l.skin, 5, skinLine(l));
  // Shadow under the chin.
  cairo_move_to(cr, 346, 350);
  cairo_curve_to(cr, 370, 318, 416, 318, 440, 350);
  cairo_line_to(cr, 440, 380);
  cairo_line_to(cr, 346, 380);
  cairo_close_path(cr);
  setColor(cr, darker(l.skin, 0.85), 0.6);
  cairo_fill(cr);
}

void ears(cairo_t* cr, const Look& l) {
  for (int side = -1; side <= 1; side += 2) {
    const double x = kFaceX + side * 165;
    ellipse(cr, x, 515, 22, 42);
    fillStroke(cr, l.skin, 5, skinLine(l));
    setColor(cr, darker(l.skin, 0.8));
    cairo_set_line_width(cr, 4);
    cairo_new_sub_path(cr);
    // The curves in the two ears mirror each other. The right one needs the negative form:
    // cairo_arc would raise the end angle by a full turn and draw the left side of the circle
    // instead.
    if (side < 0)
      cairo_arc(cr, x + 2, 515, 12, M_PI * 0.6, M_PI * 1.4);
    else
      cairo_arc_negative(cr, x - 2, 515, 12, M_PI * 0.4, -M_PI * 0.4);
    cairo_stroke(cr);
  }
}

void face(cairo_t* cr, const Look& l, int character) {
  cairo_save(cr);
  faceOutline(cr);
  eyeHole(cr, kEyeLeft);
  eyeHole(cr, kEyeRight);
  // With the even-odd rule the two eye ellipses inside the outline become holes, whichever way
  // round they are drawn. The rule belongs to the saved state, so the restore below puts the old
  // one back.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColor(cr, l.skin);
  cairo_fill_preserve(cr);
  // The path still holds the eye ellipses. It is dropped and the outline traced alone, so the
  // thick skin line does not run around the eyes as well.
  cairo_new_path(cr);
  faceOutline(cr);
  setColor(cr, skinLine(l));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Lids: a strong upper line, a soft lower one.
  for (Vec2 e : {kEyeLeft, kEyeRight}) {
    cairo_save(cr);
    cairo_translate(cr, e.x, e.y);
    cairo_scale(cr, kEyeRx, kEyeRy);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, -0.15, M_PI + 0.15);
    // The path survives the restore but the scaling does not, so the lid follows the ellipse while
    // the pen keeps an even width. Stroking before the restore would stretch the line with the
    // eye.
    cairo_restore(cr);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, e.x, e.y);
    cairo_scale(cr, kEyeRx, kEyeRy);
    cairo_new_sub_path(cr);
    // Starts and stops where the upper lid does, 0.15 radians below the corners, so the two
    // strokes together close the ellipse.
    cairo_arc(cr, 0, 0, 1, M_PI + 0.15, 2 * M_PI - 0.15);
    cairo_restore(cr);
    setColor(cr, skinLine(l));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // Nose.
  cairo_move_to(cr, 380, 520);
  cairo_curve_to(cr, 376, 498, 386, 488, 396, 490);
  cairo_curve_to(cr, 404, 491, 410, 496, 410, 502);
  setColor(cr, skinLine(l));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Soft cheeks so a bare face still looks alive.
  for (Vec2 c : {Vec2(268, 452), Vec2(522, 450)}) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, 46, 28);
    // The gradient is a unit circle set while the scale is active, so it stretches to 46 by 28
    // with the shape. Its alpha falls from 0.28 to 0 at the rim, which leaves no visible edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.55, 0.6, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.55, 0.6, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
  if (character == 3) {
    Rng rng("freckles");
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 6; ++i)
        ellipse(cr, kFaceX + side * (118 + rng.uniform(-22, 22)), 485 + rng.uniform(-14, 14), 3.5,
                3.5);
    setColor(cr, hex(0xd49a70));
    cairo_fill(cr);
  }
}

// The eye whites and eyeballs are drawn under the body picture, so nothing of it may cover them.
void clearEyes(cairo_t* cr) {
  cairo_save(cr);
  // Clearing ignores the source colour and makes the pixels transparent. The restore must follow,
  // or later painting would erase too.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  eyeHole(cr, kEyeLeft);
  eyeHole(cr, kEyeRight);
  cairo_fill(cr);
  cairo_restore(cr);
}

// What stacks in front of the body, up to the eye holes.
void headFront(cairo_t* cr, const Look& l, int character) {
  // The order is the stacking: the face hides the top of the neck and the inner edges of the ears,
  // and the hair hides the forehead. The eyes are cleared last, because hair painted afterwards
  // could close them again. Callers keep this inside a group.
  neck(cr, l);
  ears(cr, l);
  face(cr, l, character);
  frontHair(cr, l);
  clearEyes(cr);
}

}  // namespace

const Look& look(int character) {
  // Numbers outside 1 to 3 fall back to the first look, so look(0) and look(4) both return
  // kLooks[0] and the index stays in range.
  if (character < 1 || character > 3) character = 1;
  return kLooks[character - 1];
}

void toFigureHead(cairo_t* cr) {
  // Maps the portrait point (391.5, 579) onto (378, 816) in the figure, whatever the scale. The
  // change stays in the context, so callers wrap it in a save and restore.
  cairo_translate(cr, 378 - 391.5 * kFigureHeadScale, 816 - 579 * kFigureHeadScale);
  cairo_scale(cr, kFigureHeadScale, kFigureHeadScale);
}

void faceOutline(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 393, 805);
  cairo_curve_to(cr, 490, 805, 556, 722, 557, 600);
  cairo_curve_to(cr, 558, 500, 530, 410, 480, 360);
  cairo_curve_to(cr, 452, 333, 422, 320, 393, 320);
  cairo_curve_to(cr, 364, 320, 334, 333, 306, 360);
  cairo_curve_to(cr, 256, 410, 228, 500, 229, 600);
  cairo_curve_to(cr, 230, 722, 296, 805, 393, 805);
  cairo_close_path(cr);
}

void eyeHole(cairo_t* cr, Vec2 c) {
  // Shared by face and clearEyes, so the hole in the skin and the area erased later cannot drift
  // apart.
  ellipse(cr, c.x, c.y, kEyeRx, kEyeRy);
}

void paintEyeWhite(cairo_t* cr, Vec2 c) {
  // Larger than the eye hole by 5 and 6 units, so the edge of the white stays hidden under the
  // skin and lids around it.
  ellipse(cr, c.x, c.y, kEyeRx + 5, kEyeRy + 6);
  // Runs from the top of the eye downwards, giving a bluish shade under the upper lid that reaches
  // pure white after 35 percent of the height.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, c.y + kEyeRy, 0, c.y - kEyeRy);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.88, 0.96);
  cairo_pattern_add_color_stop_rgb(g, 0.35, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 1, 1, 1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void paintPortrait(cairo_t* cr, int character, bool shoulders) {
  const Look& l = look(character);
  // Drawn as a group, so opening the eyes does not erase what lies under the portrait.
  cairo_push_group(cr);
  backHair(cr, l);
  // Sits between the back hair and the head, so long hair falls behind the shoulders. Without
  // shoulders the neck is still drawn, as it belongs to headFront.
  if (shoulders) torso(cr, l, character);
  headFront(cr, l, character);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void paintFigure(cairo_t* cr, int character) {
  const Look& l = look(character);
  const Rgb line = skinLine(l);
  cairo_push_group(cr);
  // Back hair of the head first, then legs, body and the head itself.
  cairo_save(cr);
  toFigureHead(cr);
  backHair(cr, l);
  cairo_restore(cr);

  for (int side = -1; side <= 1; side += 2) {
    const double x = 378 + side * 26;
    cairo_move_to(cr, x - 22, 450);
    cairo_curve_to(cr, x - 22, 300, x - 14, 200, x - 12, 100);
    cairo_line_to(cr, x + 12, 100);
    cairo_curve_to(cr, x + 14, 200, x + 22, 300, x + 22, 450);
    cairo_close_path(cr);
    fillStroke(cr, l.skin, 3.5, line);
    // The feet end up at 378 plus or minus 34, y 92. paintShoes uses the same two points as its
    // origins, so moving a foot means moving the shoes.
    ellipse(cr, x + side * 8, 92, 22, 11);
    fillStroke(cr, l.skin, 3.5, line);
  }
  // Body in a plain vest and shorts: the bare default under every dress.
  cairo_move_to(cr, 326, 690);
  cairo_curve_to(cr, 322, 718, 340, 730, 378, 730);
  cairo_curve_to(cr, 416, 730, 434, 718, 430, 690);
  cairo_curve_to(cr, 420, 620, 404, 590, 406, 548);
  cairo_curve_to(cr, 412, 500, 432, 470, 430, 420);
  cairo_line_to(cr, 326, 420);
  cairo_curve_to(cr, 324, 470, 344, 500, 350, 548);
  cairo_curve_to(cr, 352, 590, 336, 620, 326, 690);
  cairo_close_path(cr);
  fillStroke(cr, l.skin, 3.5, line);
  // Vest.
  cairo_move_to(cr, 338, 690);
  cairo_curve_to(cr, 344, 650, 352, 610, 350, 548);
  cairo_curve_to(cr, 352, 520, 356, 505, 358, 495);
  cairo_line_to(cr, 398, 495);
  cairo_curve_to(cr, 400, 505, 404, 520, 406, 548);
  cairo_curve_to(cr, 404, 610, 412, 650, 418, 690);
  cairo_curve_to(cr, 400, 700, 390, 680, 378, 680);
  cairo_curve_to(cr, 366, 680, 356, 700, 338, 690);
  cairo_close_path(cr);
  fillStroke(cr, lighter(l.top, 0.5), 3);
  // Shorts.
  cairo_move_to(cr, 356, 505);
  // The shorts reach up to y 505 and are painted after the vest, covering its hem at 495.
  cairo_curve_to(cr, 340, 470, 326, 440, 326, 380);
  cairo_line_to(cr, 374, 380);
  cairo_line_to(cr, 378, 430);
  cairo_line_to(cr, 382, 380);
  cairo_line_to(cr, 430, 380);
  cairo_curve_to(cr, 430, 440, 416, 470, 400, 505);
  cairo_close_path(cr);
  fillStroke(cr, l.top, 3);

  cairo_save(cr);
  toFigureHead(cr);
  headFront(cr, l, character);
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void paintArms(cairo_t* cr, int character) {
  const Look& l = look(character);
  const Rgb line = skinLine(l);
  auto arm = [&](Vec2 a, Vec2 b, Vec2 c) {
    // The same curve is drawn twice: 31 wide in the line colour, then 24 wide in skin, which
    // leaves an outline of 3.5 on either side to match the body.
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, a.x, a.y);
      cairo_curve_to(cr, b.x, b.y, b.x, b.y, c.x, c.y);
      setColor(cr, pass == 0 ? line : l.skin);
      cairo_set_line_width(cr, pass == 0 ? 31 : 24);
      cairo_stroke(cr);
    }
  };
  arm({334, 700}, {296, 600}, {252, 490});
  arm({422, 700}, {462, 600}, {468, 488});
  // The right arm gets its hand here. The left arm ends without one, and paintHandFront adds it
  // separately, so a bag can be painted between the two.
  ellipse(cr, 468, 476, 13, 16);
  fillStroke(cr, l.skin, 3, line);
}

void paintHandFront(cairo_t* cr, int character) {
  const Look& l = look(character);
  ellipse(cr, 250, 478, 14, 16);
  fillStroke(cr, l.skin, 3, skinLine(l));
  setColor(cr, skinLine(l));
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 240 + i * 7, 470);
    cairo_line_to(cr, 242 + i * 7, 478);
  }
  cairo_stroke(cr);
}

}  // namespace zw::assets
