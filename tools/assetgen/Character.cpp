// The three characters: the big makeover/spa portrait and the full-length dress-up figure, whose
// head is the portrait's head drawn at a third of its size. A young child's proportions: a big
// round face, large eyes, soft round shapes everywhere; the resting smile is the lips item 0.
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

Rgb skinLine(const Look& l) {
  return mix(darker(l.skin, 0.55), pal::kInk, 0.35);
}
Rgb hairLine(const Look& l) {
  return mix(darker(l.hair, 0.5), pal::kInk, 0.4);
}
Rgb hairShine(const Look& l) {
  return lighter(l.hair, l.hairStyle == 1 ? 0.22 : 0.4);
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

// A glossy band across the top of the hair, as cartoon hair catches the light.
void hairGloss(cairo_t* cr, const Look& l, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_new_sub_path(cr);
  cairo_translate(cr, 393, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0.62 * M_PI, 0.86 * M_PI);
  cairo_restore(cr);
  setColor(cr, hairShine(l), 0.8);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
}

void backHair(cairo_t* cr, const Look& l) {
  const Rgb line = hairLine(l);
  switch (l.hairStyle) {
    case 0: {  // long and straight, falling to the shoulders with rounded ends
      cairo_move_to(cr, 393, 908);
      cairo_curve_to(cr, 545, 908, 624, 812, 620, 660);
      cairo_curve_to(cr, 618, 540, 630, 420, 622, 330);
      cairo_curve_to(cr, 618, 286, 570, 270, 548, 300);
      cairo_curve_to(cr, 530, 326, 500, 360, 393, 360);
      cairo_curve_to(cr, 286, 360, 256, 326, 238, 300);
      cairo_curve_to(cr, 216, 270, 168, 286, 164, 330);
      cairo_curve_to(cr, 156, 420, 168, 540, 166, 660);
      cairo_curve_to(cr, 162, 812, 241, 908, 393, 908);
      cairo_close_path(cr);
      fillStroke(cr, l.hair, 6, line);
      setColor(cr, lighter(l.hair, 0.22));
      cairo_set_line_width(cr, 5);
      for (int side = -1; side <= 1; side += 2)
        for (double dx : {196.0, 214.0}) {
          cairo_move_to(cr, 393 + side * dx, 640);
          cairo_curve_to(cr, 393 + side * (dx + 6), 540, 393 + side * (dx - 4), 440,
                         393 + side * (dx + 4), 340);
        }
      cairo_stroke(cr);
      break;
    }
    case 1: {  // a round cloud of curls, solid behind so nothing shows through at the temples
      std::vector<Vec2> c;
      for (int i = 0; i <= 18; ++i) {
        const double a = (-40 + i * 260.0 / 18) * M_PI / 180;
        c.push_back({static_cast<float>(393 + 236 * std::cos(a)),
                     static_cast<float>(634 + 222 * std::sin(a))});
      }
      for (Vec2 p : {Vec2(393, 650), Vec2(290, 560), Vec2(496, 560), Vec2(393, 480)})
        c.push_back(p);
      circleCloud(cr, c, 64, l.hair, line, 3.5);
      ellipse(cr, 393, 630, 230, 230);
      setColor(cr, l.hair);
      cairo_fill(cr);
      setColor(cr, lighter(l.hair, 0.2));
      cairo_set_line_width(cr, 4);
      for (size_t i = 0; i + 4 < c.size(); i += 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c[i].x, c[i].y, 32, 0.3, 2.0);
      }
      cairo_stroke(cr);
      break;
    }
    default: {  // a round cap of hair and two bunches with bows
      for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 393 + side * 226, 600);
        cairo_rotate(cr, side * 0.28);
        cairo_move_to(cr, 0, 120);
        cairo_curve_to(cr, 96, 110, 104, -70, 36, -170);
        cairo_curve_to(cr, 14, -200, -14, -170, -4, -130);
        cairo_curve_to(cr, -70, -50, -86, 96, 0, 120);
        cairo_close_path(cr);
        fillStroke(cr, l.hair, 6, line);
        setColor(cr, hairShine(l));
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, 14, 84);
        cairo_curve_to(cr, 48, 10, 48, -70, 24, -130);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      ellipse(cr, 393, 660, 206, 226);
      fillStroke(cr, l.hair, 6, line);
      for (int side = -1; side <= 1; side += 2) {
        const double x = 393 + side * 206, y = 690;
        for (int s2 = -1; s2 <= 1; s2 += 2) {
          cairo_move_to(cr, x, y);
          cairo_curve_to(cr, x + s2 * 40, y + 34, x + s2 * 44, y - 30, x, y);
          cairo_close_path(cr);
        }
        fillStroke(cr, pal::kRose, 4);
        ellipse(cr, x, y, 11, 12);
        fillStroke(cr, pal::kPink, 4, darker(pal::kRose, 0.7));
      }
      break;
    }
  }
}

void frontHair(cairo_t* cr, const Look& l) {
  const Rgb line = hairLine(l);
  switch (l.hairStyle) {
    case 0: {  // rounded bangs, with a lock down each temple; one with the hair behind them
      auto edge = [cr] {
        cairo_move_to(cr, 572, 586);
        cairo_curve_to(cr, 562, 620, 552, 660, 540, 690);
        const double xs[] = {540, 484, 426, 366, 306, 246};
        for (int i = 0; i + 1 < 6; ++i) {
          const double a = xs[i], b = xs[i + 1];
          cairo_curve_to(cr, a - 6, 726, b + 6, 726, b, 690);
        }
        cairo_curve_to(cr, 234, 660, 224, 620, 214, 586);
      };
      edge();
      cairo_curve_to(cr, 196, 780, 282, 900, 393, 900);
      cairo_curve_to(cr, 504, 900, 590, 780, 572, 586);
      cairo_close_path(cr);
      setColor(cr, l.hair);
      cairo_fill(cr);
      edge();
      setColor(cr, line);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      hairGloss(cr, l, 760, 150, 100);
      break;
    }
    case 1: {  // a fringe of round curls
      std::vector<Vec2> c;
      for (int i = 0; i <= 10; ++i) {
        const double a = (166 - i * 152.0 / 10) * M_PI / 180;
        c.push_back({static_cast<float>(393 + 176 * std::cos(a)),
                     static_cast<float>(690 + 120 * std::sin(a))});
      }
      for (Vec2 p : {Vec2(393, 850), Vec2(316, 830), Vec2(470, 830)}) c.push_back(p);
      circleCloud(cr, c, 36, l.hair, line, 3.5);
      setColor(cr, lighter(l.hair, 0.25));
      cairo_set_line_width(cr, 4);
      for (size_t i = 1; i + 4 < c.size(); i += 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c[i].x, c[i].y + 4, 18, 0.5, 2.2);
      }
      cairo_stroke(cr);
      break;
    }
    default: {  // a side-swept fringe
      auto edge = [cr] {
        cairo_move_to(cr, 572, 600);
        cairo_curve_to(cr, 560, 670, 530, 722, 476, 752);
        cairo_curve_to(cr, 420, 782, 334, 748, 296, 716);
        cairo_curve_to(cr, 262, 688, 234, 650, 216, 590);
      };
      edge();
      cairo_curve_to(cr, 200, 790, 284, 880, 393, 880);
      cairo_curve_to(cr, 506, 880, 590, 790, 572, 600);
      cairo_close_path(cr);
      setColor(cr, l.hair);
      cairo_fill(cr);
      edge();
      setColor(cr, line);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      hairGloss(cr, l, 760, 152, 104);
      break;
    }
  }
}

void torso(cairo_t* cr, const Look& l, int character) {
  // Skin of the shoulders, outlined only along the shoulders: no line across the neck.
  auto shoulders = [cr] {
    cairo_move_to(cr, 60, -5);
    cairo_curve_to(cr, 66, 150, 170, 232, 326, 252);
    cairo_line_to(cr, 460, 252);
    cairo_curve_to(cr, 616, 236, 720, 150, 726, -5);
  };
  shoulders();
  cairo_close_path(cr);
  setColor(cr, l.skin);
  cairo_fill(cr);
  shoulders();
  setColor(cr, skinLine(l));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);

  // The top, with a round neckline.
  auto top = [cr] {
    cairo_move_to(cr, 60, -5);
    cairo_curve_to(cr, 66, 140, 160, 214, 290, 236);
    cairo_curve_to(cr, 322, 170, 464, 170, 496, 236);
    cairo_curve_to(cr, 626, 214, 720, 140, 726, -5);
    cairo_close_path(cr);
  };
  top();
  fillShaded(cr, l.top, 0, 240, 0, 0, 5);
  cairo_save(cr);
  top();
  cairo_clip(cr);
  if (character == 1) {
    for (int y = 20; y < 240; y += 56)
      for (int x = 90 + (y / 56 % 2) * 40; x < 720; x += 80) ellipse(cr, x, y, 12, 12);
    setColor(cr, pal::kWhite, 0.8);
    cairo_fill(cr);
  } else if (character == 2) {
    star(cr, 393, 90, 52, 24, 5);
    fillStroke(cr, pal::kLemon, 4);
  } else {
    for (int y = 10; y < 240; y += 44) cairo_rectangle(cr, 0, y, 768, 16);
    setColor(cr, pal::kWhite, 0.55);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The neck down to `base`: the portrait's to its shoulders, the figure's a short child's one.
void neck(cairo_t* cr, const Look& l, double base) {
  const double flare = (420 - base) / 176;
  auto sides = [cr, base, flare](bool close) {
    cairo_move_to(cr, 346, 420);
    cairo_curve_to(cr, 348, 420 - 90 * flare, 346 - 4 * flare, base + 38 * flare, 346 - 24 * flare,
                   base);
    if (close) {
      cairo_line_to(cr, 440 + 24 * flare, base);
    } else {
      cairo_move_to(cr, 440 + 24 * flare, base);
    }
    cairo_curve_to(cr, 440 + 4 * flare, base + 38 * flare, 438, 420 - 90 * flare, 440, 420);
  };
  sides(true);
  cairo_close_path(cr);
  setColor(cr, l.skin);
  cairo_fill(cr);
  // A soft shade under the chin, not a line.
  cairo_save(cr);
  sides(true);
  cairo_close_path(cr);
  cairo_clip(cr);
  softSpot(cr, 393, 352, 70, 34, darker(l.skin, 0.8), 0.5);
  cairo_restore(cr);
  sides(false);
  setColor(cr, skinLine(l));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void ears(cairo_t* cr, const Look& l) {
  for (int side = -1; side <= 1; side += 2) {
    const double x = kFaceX + side * 172;
    ellipse(cr, x, 522, 26, 42);
    fillStroke(cr, l.skin, 5, skinLine(l));
    setColor(cr, darker(l.skin, 0.82));
    cairo_set_line_width(cr, 4);
    cairo_new_sub_path(cr);
    if (side < 0)
      cairo_arc(cr, x + 2, 522, 13, M_PI * 0.6, M_PI * 1.4);
    else
      cairo_arc_negative(cr, x - 2, 522, 13, M_PI * 0.4, -M_PI * 0.4);
    cairo_stroke(cr);
  }
}

// The neck, the ears and the face's skin and outline.
void headShape(cairo_t* cr, const Look& l, double neckBase) {
  neck(cr, l, neckBase);
  ears(cr, l);
  faceOutline(cr);
  fillStroke(cr, l.skin, 6, skinLine(l));
}

// The lids round the eye holes: a strong upper line with a little flick at the outer corner, a
// soft lower one.
void eyeLids(cairo_t* cr, const Look& l) {
  for (int side = -1; side <= 1; side += 2) {
    const Vec2 e = side < 0 ? kEyeLeft : kEyeRight;
    cairo_save(cr);
    cairo_translate(cr, e.x, e.y);
    cairo_scale(cr, side, 1);  // +x towards the outer corner
    cairo_save(cr);
    cairo_scale(cr, kEyeRx, kEyeRy);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, -0.12, M_PI + 0.12);
    cairo_restore(cr);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_move_to(cr, kEyeRx - 4, 8);
    cairo_curve_to(cr, kEyeRx + 6, 12, kEyeRx + 12, 18, kEyeRx + 16, 24);
    cairo_curve_to(cr, kEyeRx + 6, 22, kEyeRx - 2, 18, kEyeRx - 8, 16);
    cairo_close_path(cr);
    fillStroke(cr, pal::kInk, 2, pal::kInk);
    cairo_save(cr);
    cairo_scale(cr, kEyeRx, kEyeRy);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, M_PI + 0.35, 2 * M_PI - 0.35);
    cairo_restore(cr);
    setColor(cr, skinLine(l));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// The nose, cheeks and freckles.
void faceMarks(cairo_t* cr, const Look& l, int character) {
  // A small button nose: a soft shade and a shine, nothing that reads as a second mouth.
  softSpot(cr, 393, 498, 18, 12, darker(l.skin, 0.72), 0.45);
  ellipse(cr, 395, 502, 7, 5);
  setColor(cr, darker(l.skin, 0.78), 0.7);
  cairo_fill(cr);
  shine(cr, 389, 508, 5, 3.5, 0.8);
  // Rosy cheeks so a bare face still looks alive.
  for (Vec2 c : {Vec2(262, 454), Vec2(524, 454)})
    softSpot(cr, c.x, c.y, 52, 32, {1, 0.5, 0.58}, 0.28);
  if (character == 3) {
    Rng rng("freckles");
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 6; ++i)
        ellipse(cr, kFaceX + side * (118 + rng.uniform(-22, 22)), 486 + rng.uniform(-14, 14), 3.5,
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

// ---- The figure ---------------------------------------------------------------------------------

// A limb as a soft tapered shape around a curve from a through b to c: half-width w0 at a, w1 at c.
void limb(cairo_t* cr, Vec2 a, Vec2 b, Vec2 c, double w0, double w1) {
  constexpr int kSteps = 16;
  std::vector<Vec2> left, right;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = double(i) / kSteps, u = 1 - t;
    const double x = u * u * a.x + 2 * u * t * b.x + t * t * c.x;
    const double y = u * u * a.y + 2 * u * t * b.y + t * t * c.y;
    double dx = 2 * u * (b.x - a.x) + 2 * t * (c.x - b.x);
    double dy = 2 * u * (b.y - a.y) + 2 * t * (c.y - b.y);
    const double n = std::sqrt(dx * dx + dy * dy);
    dx /= n;
    dy /= n;
    const double w = w0 + (w1 - w0) * t;
    left.push_back({static_cast<float>(x - dy * w), static_cast<float>(y + dx * w)});
    right.push_back({static_cast<float>(x + dy * w), static_cast<float>(y - dx * w)});
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, right[0].x, right[0].y);
  cairo_curve_to(cr, right[0].x - (b.x - a.x) * 0.25, right[0].y - (b.y - a.y) * 0.25,
                 left[0].x - (b.x - a.x) * 0.25, left[0].y - (b.y - a.y) * 0.25, left[0].x,
                 left[0].y);
  for (const Vec2& p : left) cairo_line_to(cr, p.x, p.y);
  // Round ends.
  const Vec2 endL = left.back(), endR = right.back();
  cairo_curve_to(cr, endL.x + (c.x - b.x) * 0.15, endL.y + (c.y - b.y) * 0.15,
                 endR.x + (c.x - b.x) * 0.15, endR.y + (c.y - b.y) * 0.15, endR.x, endR.y);
  for (int i = kSteps; i >= 0; --i) cairo_line_to(cr, right[i].x, right[i].y);
  cairo_close_path(cr);
}

void leg(cairo_t* cr, const Look& l, int side) {
  // Soft, round legs with a little calf; the inner edges meet under the shorts.
  const double x = 378 + side * 21;
  cairo_move_to(cr, x - 25, 540);
  cairo_curve_to(cr, x - 27, 420, x - 20, 350, x - 18, 300);
  cairo_curve_to(cr, x - 22, 250, x - 16, 170, x - 12, 116);
  cairo_line_to(cr, x + 12, 116);
  cairo_curve_to(cr, x + 15, 170, x + 22, 250, x + 18, 300);
  cairo_curve_to(cr, x + 19, 350, x + 27, 420, x + 25, 540);
  cairo_close_path(cr);
  fillStroke(cr, l.skin, 3.5, skinLine(l));
  ellipse(cr, x + side * 7, 101, 24, 14);
  fillStroke(cr, l.skin, 3.5, skinLine(l));
}

// The figure's body in figure coordinates; the neck comes with the head, over it.
void figureBody(cairo_t* cr, const Look& l) {
  const Rgb line = skinLine(l);
  cairo_move_to(cr, 356, 724);
  cairo_curve_to(cr, 336, 722, 322, 712, 322, 692);
  cairo_curve_to(cr, 322, 678, 328, 668, 334, 660);
  cairo_curve_to(cr, 334, 626, 336, 600, 338, 580);
  cairo_curve_to(cr, 334, 560, 332, 544, 334, 520);
  cairo_line_to(cr, 422, 520);
  cairo_curve_to(cr, 424, 544, 422, 560, 418, 580);
  cairo_curve_to(cr, 420, 600, 422, 626, 422, 660);
  cairo_curve_to(cr, 428, 668, 434, 678, 434, 692);
  cairo_curve_to(cr, 434, 712, 420, 722, 400, 724);
  cairo_close_path(cr);
  fillStroke(cr, l.skin, 3.5, line);
  // A romper with round straps: the bare default under every dress.
  const Rgb c = lighter(l.top, 0.45);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 378 + side * 32, 684);
    cairo_line_to(cr, 378 + side * 30, 716);
  }
  setColor(cr, darker(c, 0.6));
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  setColor(cr, c);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 336, 686);
  cairo_curve_to(cr, 336, 644, 338, 600, 338, 580);
  cairo_curve_to(cr, 334, 540, 330, 500, 330, 440);
  cairo_curve_to(cr, 346, 436, 362, 436, 376, 442);
  cairo_line_to(cr, 378, 500);
  cairo_line_to(cr, 380, 442);
  cairo_curve_to(cr, 394, 436, 410, 436, 426, 440);
  cairo_curve_to(cr, 426, 500, 422, 540, 418, 580);
  cairo_curve_to(cr, 418, 600, 420, 644, 420, 686);
  cairo_curve_to(cr, 404, 694, 394, 674, 378, 674);
  cairo_curve_to(cr, 362, 674, 352, 694, 336, 686);
  cairo_close_path(cr);
  fillShaded(cr, c, 0, 690, 0, 440, 3);
  roundRect(cr, 338, 566, 80, 14, 7);
  fillStroke(cr, l.top, 2.5);
  heart(cr, 378, 626, 11);
  fillStroke(cr, l.top, 2.5);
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

void toFigureEyes(cairo_t* cr) {
  // A point to the left: the brows' and lashes' frames stand left of the figure's middle.
  cairo_translate(cr, 377 - 391.5 * kFigureEyeScale, 816 - 579 * kFigureEyeScale);
  cairo_scale(cr, kFigureEyeScale, kFigureEyeScale);
}

void toFigureFace(cairo_t* cr, int c) {
  if (c == 4 || c == 5)
    toFigureHead(cr);
  else
    toFigureEyes(cr);
}

void toFigureHeadShape(cairo_t* cr) {
  cairo_translate(cr, 378 - 391.5 * kFigureHeadShapeScale, 824 - 579 * kFigureHeadShapeScale);
  cairo_scale(cr, kFigureHeadShapeScale, kFigureHeadShapeScale);
}

void faceOutline(cairo_t* cr) {
  // Round and full-cheeked, with a small soft chin.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 393, 818);
  cairo_curve_to(cr, 490, 818, 566, 752, 569, 630);
  cairo_curve_to(cr, 572, 540, 556, 452, 512, 398);
  cairo_curve_to(cr, 476, 356, 434, 342, 393, 342);
  cairo_curve_to(cr, 352, 342, 310, 356, 274, 398);
  cairo_curve_to(cr, 230, 452, 214, 540, 217, 630);
  cairo_curve_to(cr, 220, 752, 296, 818, 393, 818);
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
  if (shoulders) torso(cr, l, character);
  headShape(cr, l, 244);
  eyeLids(cr, l);
  faceMarks(cr, l, character);
  frontHair(cr, l);
  clearEyes(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void paintFigure(cairo_t* cr, int character) {
  const Look& l = look(character);
  cairo_push_group(cr);
  // Back hair of the head first, then legs, body and the head itself, its face parts at the
  // scale of the face items the game lays over them.
  cairo_save(cr);
  toFigureHeadShape(cr);
  backHair(cr, l);
  cairo_restore(cr);
  for (int side = -1; side <= 1; side += 2) leg(cr, l, side);
  figureBody(cr, l);
  cairo_save(cr);
  toFigureHeadShape(cr);
  headShape(cr, l, 276);
  cairo_restore(cr);
  cairo_save(cr);
  toFigureEyes(cr);
  eyeLids(cr, l);
  cairo_restore(cr);
  cairo_save(cr);
  toFigureHead(cr);
  faceMarks(cr, l, character);
  cairo_restore(cr);
  cairo_save(cr);
  toFigureHeadShape(cr);
  frontHair(cr, l);
  cairo_restore(cr);
  cairo_save(cr);
  toFigureEyes(cr);
  clearEyes(cr);
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void paintArms(cairo_t* cr, int character) {
  const Look& l = look(character);
  const Rgb line = skinLine(l);
  // Soft round arms from the shoulders, the left hand out to where the bag hangs.
  limb(cr, {334, 700}, {290, 600}, {254, 494}, 19, 13);
  fillStroke(cr, l.skin, 3.5, line);
  limb(cr, {422, 700}, {462, 600}, {466, 494}, 19, 13);
  fillStroke(cr, l.skin, 3.5, line);
  ellipse(cr, 467, 478, 17, 19);
  fillStroke(cr, l.skin, 3.5, line);
  ellipse(cr, 479, 490, 7, 10);
  fillStroke(cr, l.skin, 3, line);
}

void paintHandFront(cairo_t* cr, int character) {
  const Look& l = look(character);
  ellipse(cr, 250, 478, 17, 19);
  fillStroke(cr, l.skin, 3.5, skinLine(l));
  ellipse(cr, 237, 490, 7, 10);
  fillStroke(cr, l.skin, 3, skinLine(l));
  setColor(cr, skinLine(l));
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 244 + i * 7, 468);
    cairo_line_to(cr, 245 + i * 7, 476);
  }
  cairo_stroke(cr);
}

}  // namespace zw::assets
