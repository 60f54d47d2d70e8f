// Dispatches a catalog entry to its painter and turns the drawing into an image.
#include <cmath>
#include <functional>

#include "tools/assetgen/Centroid.h"
#include "tools/assetgen/Painters.h"

namespace zw::assets {
namespace {

Canvas makeCanvas(const Entry& e) {
  return e.placed() ? Canvas(e.width, e.height, e.centre) : Canvas(e.width, e.height);
}

// Alpha-weighted centre of a picture, in the canvas's drawing coordinates.
Vec2 alphaCentroid(const Entry& e, const std::function<void(cairo_t*)>& paint) {
  Canvas probe = makeCanvas(e);
  paint(probe.cr());
  const Vec2 origin = e.placed() ? e.centre : Vec2(e.width / 2.0f, e.height / 2.0f);
  Vec2 c;
  if (!designCentroid(probe.toImage(), origin, c)) return {};
  return c;
}

// Paints so that the picture's opaque centre lands exactly on its sprite's point: lips are
// lopsided shapes, and the game lines them up by the picture's centre.
void paintCentred(Canvas& canvas, const Entry& e, const std::function<void(cairo_t*)>& paint) {
  const Vec2 target = e.placed() ? e.centre : Vec2(e.width / 2.0f, e.height / 2.0f);
  const Vec2 c = alphaCentroid(e, paint);
  cairo_save(canvas.cr());
  if (c.x != 0 || c.y != 0) cairo_translate(canvas.cr(), target.x - c.x, target.y - c.y);
  paint(canvas.cr());
  cairo_restore(canvas.cr());
}

}  // namespace

bool paintPicture(const Entry& e, Image& out) {
  Canvas canvas = makeCanvas(e);
  cairo_t* cr = canvas.cr();
  const std::string& g = e.group;
  if (g == "mv_body") {
    paintPortrait(cr, e.a, true);
  } else if (g == "eye_white") {
    paintEyeWhite(cr, e.a == 0 ? kEyeLeft : kEyeRight);
  } else if (g == "dv_eye_white") {
    toFigureEyes(cr);
    paintEyeWhite(cr, kEyeLeft);
    paintEyeWhite(cr, kEyeRight);
  } else if (g == "mv_item") {
    if (e.a == 4)
      paintCentred(canvas, e, [&](cairo_t* c) { paintMakeoverItem(c, e.a, e.b); });
    else
      paintMakeoverItem(cr, e.a, e.b);
  } else if (g == "dv_face") {
    toFigureFace(cr, e.a);
    paintMakeoverItem(cr, e.a, e.b);
  } else if (g == "dv_item") {
    paintDressUpItem(cr, e.a, e.b);
  } else if (g == "dv_body") {
    paintFigure(cr, e.a);
  } else if (g == "dv_hand") {
    paintArms(cr, e.a);
  } else if (g == "dv_hand_front") {
    paintHandFront(cr, e.a);
  } else if (!paintSpaPicture(cr, e) && !paintThumbPicture(cr, e) && !paintUiPicture(cr, e)) {
    return false;
  }
  out = canvas.toImage();
  return true;
}

}  // namespace zw::assets
