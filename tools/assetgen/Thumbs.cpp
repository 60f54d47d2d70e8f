// Item thumbnails (the item on a card) and the category icons of both activities.
#include "tools/assetgen/Painters.h"

namespace zw::assets {
namespace {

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
  fitRegion(cr, makeoverThumbRegion(c), cx, cy, box);
  paintMakeoverThumbBackdrop(cr, c);
  paintMakeoverItem(cr, c, v);
  cairo_restore(cr);
}

void dressUpItemIn(cairo_t* cr, int c, int v, double cx, double cy, double box) {
  if (c == 0 || c == 2 || c == 3) {
    // Head items show at the portrait's scale, where they have their detail.
    makeoverItemIn(cr, c == 0 ? 0 : c == 2 ? 8 : 7, v, cx, cy, box);
    return;
  }
  cairo_save(cr);
  fitRegion(cr, dressUpThumbRegion(c), cx, cy, box);
  paintDressUpItem(cr, c, v);
  cairo_restore(cr);
}

void card(cairo_t* cr, double w, double h, Rgb c) {
  roundRect(cr, 4, 4, w - 8, h - 8, 22);
  fillShaded(cr, c, 0, h, 0, 0, 5);
  roundRect(cr, 13, 13, w - 26, h - 26, 15);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
}

void tile(cairo_t* cr, double w, double h, Rgb c) {
  roundRect(cr, 6, 6, w - 12, h - 12, h * 0.4);
  fillShaded(cr, c, 0, h, 0, 0, 5);
  roundRect(cr, 14, 14, w - 28, h - 28, h * 0.32);
  setColor(cr, lighter(c, 0.6));
  cairo_fill(cr);
  shine(cr, w * 0.3, h * 0.75, w * 0.2, h * 0.08, 0.6);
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
    roundRect(cr, 13, 13, w - 26, h - 26, 15);
    cairo_clip(cr);
    if (mv)
      makeoverItemIn(cr, e.a, e.b, w / 2, h / 2, w - 30);
    else
      dressUpItemIn(cr, e.a, e.b, w / 2, h / 2, w - 30);
    cairo_restore(cr);
    return true;
  }
  if (e.group == "mv_icon" || e.group == "dv_icon") {
    const bool mv = e.group == "mv_icon";
    tile(cr, w, h, mv ? kMakeoverCards[e.a] : kDressUpCards[e.a]);
    cairo_save(cr);
    roundRect(cr, 14, 14, w - 28, h - 28, h * 0.32);
    cairo_clip(cr);
    if (mv)
      makeoverItemIn(cr, e.a, kMakeoverIconItem[e.a], w / 2, h / 2, h - 24);
    else
      dressUpItemIn(cr, e.a, kDressUpIconItem[e.a], w / 2, h / 2, h - 20);
    cairo_restore(cr);
    return true;
  }
  return false;
}

}  // namespace zw::assets
