// Item thumbnails (the item on a card) and the category icons of both activities.
#include <algorithm>
#include <functional>

#include "tools/assetgen/Painters.h"

namespace zw::assets {
namespace {

// Design-space box around what `paint` draws (found on a quarter-size rendering), padded and at
// least `minSide` wide and high; `fallback` when nothing is drawn.
Rect drawnBounds(const std::function<void(cairo_t*)>& paint, Rect fallback, double minSide) {
  const double s = 0.25;
  Canvas c(192, 256);
  cairo_scale(c.cr(), s, s);
  paint(c.cr());
  const Image img = c.toImage();
  int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] > 8) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return fallback;
  double minX = x0 / s, maxX = (x1 + 1) / s;
  double minY = (img.height - y1 - 1) / s, maxY = (img.height - y0) / s;
  const double pad = std::max(maxX - minX, maxY - minY) * 0.08;
  double w = std::max(minSide, maxX - minX + 2 * pad), h = std::max(minSide, maxY - minY + 2 * pad);
  const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
  return Rect(static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
              static_cast<float>(h));
}

// Items shown on an eye keep the eye's box; the rest are framed on what they draw (the left
// one of a pair).
Rect thumbRegion(int c, int v) {
  if (c == 1 || c == 2 || c == 3 || c == 6) return makeoverThumbRegion(c);
  const Rect fixed = makeoverThumbRegion(c);
  return drawnBounds(
      [&](cairo_t* cr) {
        cairo_rectangle(cr, fixed.minX(), fixed.minY(), fixed.size.width, fixed.size.height);
        cairo_clip(cr);
        paintMakeoverItem(cr, c, v);
      },
      fixed, c == 7 ? 90 : 70);
}

constexpr Rgb kMakeoverCards[9] = {pal::kLilac, pal::kSky,  pal::kPink,  pal::kPeach, pal::kRose,
                                   pal::kCoral, pal::kMint, pal::kLemon, pal::kPurple};
constexpr Rgb kDressUpCards[6] = {pal::kLilac, pal::kPink, pal::kPurple,
                                  pal::kLemon, pal::kMint, pal::kSky};

// Maps a design region onto a box of the picture, keeping proportions.
void fitRegion(cairo_t* cr, Rect region, double cx, double cy, double box) {
  const double s = std::min(box / region.size.width, box / region.size.height);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -region.midX(), -region.midY());
}

void makeoverItemIn(cairo_t* cr, int c, int v, double cx, double cy, double box) {
  cairo_save(cr);
  const Rect region = thumbRegion(c, v);
  fitRegion(cr, region, cx, cy, box);
  paintMakeoverThumbBackdrop(cr, c, region);
  paintMakeoverItem(cr, c, v);
  cairo_restore(cr);
}

// A powder blush in its compact: the powder's own colour, which on skin would hardly show.
void blushCompact(cairo_t* cr, Rgb powder, bool glitter, double cx, double cy, double box) {
  const double r = box * 0.4;
  ellipse(cr, cx, cy, r + 7, r + 7);
  fillShaded(cr, pal::kGold, 0, cy + r, 0, cy - r, 3);
  ellipse(cr, cx, cy, r, r);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy + r * 0.3, 0, cx, cy, r);
  const Rgb light = lighter(powder, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, powder.r, powder.g, powder.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, darker(powder, 0.7));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  heart(cr, cx, cy - 2, r * 0.32);
  setColor(cr, lighter(powder, 0.3), 0.9);
  cairo_fill(cr);
  if (glitter) {
    Rng rng("compact-glitter");
    for (int k = 0; k < 9; ++k)
      star(cr, cx + rng.uniform(-0.7, 0.7) * r, cy + rng.uniform(-0.7, 0.7) * r, 4, 1.5, 4);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  }
  shine(cr, cx - r * 0.4, cy + r * 0.45, r * 0.3, r * 0.14, 0.8);
}

// A pair of pearl drops: the earrings' icon, unlike the necklace's heart.
void earringPair(cairo_t* cr, double cx, double cy, double box) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    const double s = box / 90;
    cairo_translate(cr, cx + side * box * 0.22, cy + box * 0.2);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -makeoverLobe(side > 0).x, -makeoverLobe(side > 0).y);
    paintMakeoverItem(cr, 7, 2);
    cairo_restore(cr);
  }
}

void dressUpItemIn(cairo_t* cr, int c, int v, double cx, double cy, double box) {
  if (c == 0 || c == 2 || c == 3) {
    // Head items show at the portrait's scale, where they have their detail.
    makeoverItemIn(cr, c == 0 ? 0 : c == 2 ? 8 : 7, v, cx, cy, box);
    return;
  }
  cairo_save(cr);
  fitRegion(cr,
            drawnBounds([&](cairo_t* d) { paintDressUpItem(d, c, v); }, dressUpThumbRegion(c), 70),
            cx, cy, box);
  paintDressUpItem(cr, c, v);
  cairo_restore(cr);
}

// The white window of a card, where its item shows.
void cardWindow(cairo_t* cr, double w, double h) {
  roundRect(cr, 13, 13, w - 26, h - 26, 15);
}

void card(cairo_t* cr, double w, double h, Rgb c) {
  roundRect(cr, 5, 5, w - 10, h - 10, 22);
  fillShaded(cr, c, 0, h, 0, 0, 4);
  // A faint tint of the card, so white and cream items stand out from it.
  cardWindow(cr, w, h);
  setColor(cr, lighter(c, 0.72));
  cairo_fill(cr);
}

// The lighter window of a tile with clear margin `m`, where its item shows.
void tileWindow(cairo_t* cr, double w, double h, double m) {
  roundRect(cr, m + 8, m + 8, w - 2 * m - 16, h - 2 * m - 16, (h - 2 * m) * 0.36);
}

// `m` is the clear margin around the tile.
void tile(cairo_t* cr, double w, double h, Rgb c, double m) {
  roundRect(cr, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) * 0.45);
  fillShaded(cr, c, 0, h, 0, 0, 5);
  tileWindow(cr, w, h, m);
  setColor(cr, lighter(c, 0.6));
  cairo_fill(cr);
  shine(cr, w * 0.3, h - m - h * 0.2, w * 0.2, h * 0.08, 0.6);
}

constexpr int kMakeoverIconItem[9] = {4, 6, 2, 1, 1, 3, 3, 3, 2};
constexpr int kDressUpIconItem[6] = {1, 1, 2, 3, 1, 2};

}  // namespace

bool paintThumbPicture(cairo_t* cr, const Entry& e) {
  const double w = e.width, h = e.height;
  if (e.group == "mv_thumb" || e.group == "dv_thumb") {
    const bool mv = e.group == "mv_thumb";
    card(cr, w, h, mv ? kMakeoverCards[e.a] : kDressUpCards[e.a]);
    cairo_save(cr);
    cardWindow(cr, w, h);
    cairo_clip(cr);
    const double box = std::min(w, h) - 28;
    Rgb powder;
    if (mv && e.a == 5 && blushPowder(e.b, powder))
      blushCompact(cr, powder, e.b == 8, w / 2, h / 2, box);
    else if (mv)
      makeoverItemIn(cr, e.a, e.b, w / 2, h / 2, box);
    else
      dressUpItemIn(cr, e.a, e.b, w / 2, h / 2, box);
    cairo_restore(cr);
    return true;
  }
  if (e.group == "mv_icon" || e.group == "dv_icon") {
    const bool mv = e.group == "mv_icon";
    // The dress-up's category column starts 2 points from the screen's edge, over its panel's
    // frame: its tiles keep clear of it.
    const double m = mv ? 6 : 12;
    tile(cr, w, h, mv ? kMakeoverCards[e.a] : kDressUpCards[e.a], m);
    cairo_save(cr);
    tileWindow(cr, w, h, m);
    cairo_clip(cr);
    const double box = mv ? h - 24 : h - 2 * m - 8;
    if ((mv && e.a == 7) || (!mv && e.a == 3))
      earringPair(cr, w / 2, h / 2, box);
    else if (mv)
      makeoverItemIn(cr, e.a, kMakeoverIconItem[e.a], w / 2, h / 2, box);
    else
      dressUpItemIn(cr, e.a, kDressUpIconItem[e.a], w / 2, h / 2, box);
    cairo_restore(cr);
    return true;
  }
  return false;
}

}  // namespace zw::assets
