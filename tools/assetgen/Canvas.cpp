/*
 * Puts a cairo image surface behind design coordinates with y up, and draws outlined, shaded
 * shapes and text on it. Path helpers such as star and heart add to the context's current path
 * without painting; fillStroke or fillShaded then paints that path and uses it up. So a painter
 * builds a path, paints it, and calls toImage once the picture is done. Rng supplies numbers that
 * depend on nothing but the seed and the order of the calls.
 */
#include "tools/assetgen/Canvas.h"

#include <cmath>

namespace zw::assets {

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Canvas::Canvas(int w, int h, Vec2 centre) : w_(w), h_(h) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr_ = cairo_create(surface_);
  // Cairo applies the later call to points first, so y is flipped before the shift is added. On a
  // 440 x 620 canvas centred on (247, 337), that design point lands on pixel (220, 310) and y 647
  // on the top edge. Swapping the calls would flip the shift too.
  cairo_translate(cr_, -(centre.x - w / 2.0), centre.y + h / 2.0);
  cairo_scale(cr_, 1, -1);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::Canvas(int w, int h) : Canvas(w, h, Vec2(w / 2.0f, h / 2.0f)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Image Canvas::toImage() {
  // Cairo may still hold back drawing; the flush makes the bytes read below current.
  cairo_surface_flush(surface_);
  Image img;
  img.width = w_;
  img.height = h_;
  img.rgba.resize(static_cast<size_t>(w_) * h_ * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  // Cairo picks the row length, which may exceed w_ * 4, so source rows step by stride while the
  // output is tightly packed.
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < h_; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* out = img.rgba.data() + static_cast<size_t>(y) * w_ * 4;
    for (int x = 0; x < w_; ++x) {
      const uint32_t p = row[x];
      const unsigned a = p >> 24;
      unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (a == 0) {
        r = g = b = 0;
      } else if (a < 255) {
        // Cairo stores colour multiplied by alpha; this divides it out again, adding a / 2 to
        // round to nearest. Red 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 is split
        // off above because it would divide by zero.
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      out[x * 4 + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
      out[x * 4 + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
      out[x * 4 + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
      out[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  return img;
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void fillStroke(cairo_t* cr, Rgb fill, double line, Rgb outline) {
  setColor(cr, fill);
  if (line <= 0) {
    cairo_fill(cr);
    return;
  }
  // The path must outlive the fill to be stroked. The pen runs centred on it, so half of `line`
  // covers the fill's edge.
  cairo_fill_preserve(cr);
  setColor(cr, outline);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void fillStroke(cairo_t* cr, Rgb fill, double line) {
  fillStroke(cr, fill, line, mix(darker(fill, 0.45), pal::kInk, 0.5));
}

// The light tint sits at (x0, y0) and plain `fill` at (x1, y1), so with y up a top-lit shape
// passes its higher y first.
void fillShaded(cairo_t* cr, Rgb fill, double x0, double y0, double x1, double y1, double line) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  const Rgb top = lighter(fill, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, fill.r, fill.g, fill.b);
  cairo_set_source(cr, g);
  if (line > 0) {
    cairo_fill_preserve(cr);
    setColor(cr, mix(darker(fill, 0.45), pal::kInk, 0.5));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_pattern_destroy(g);
}

void shine(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Scaling a unit circle stretches gradient and shape together. Neither radius may be zero, as
  // cairo needs an invertible matrix.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void softSpot(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double a) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
  // This stop keeps the middle dense: with `a` 0.28 the spot still has 0.21 at 0.6 of its radius.
  cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, a * 0.75);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A larger radius would make the corner arcs overlap; an 80 x 14 bar gets at most 7.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring keeps the path but drops the stretch, so a later stroke has an even width.
  cairo_restore(cr);
  cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turnDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2) ? inner : outer;
    // Tips and notches alternate every 180 / points degrees: five points at turn 90 start with a
    // tip straight up and a notch at 126.
    const double a = turnDeg * M_PI / 180 + i * M_PI / points;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx - s * 1.4, cy - s * 0.1, cx - s * 0.9, cy + s * 1.0, cx, cy + s * 0.45);
  cairo_curve_to(cr, cx + s * 0.9, cy + s * 1.0, cx + s * 1.4, cy - s * 0.1, cx, cy - s);
  cairo_close_path(cr);
}

void drop(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + r * 1.9);
  cairo_curve_to(cr, cx + r * 0.4, cy + r * 1.1, cx + r, cy + r * 0.6, cx + r, cy);
  // From 0 down to -pi the arc passes below the centre; cairo_arc would take the upper half.
  cairo_arc_negative(cr, cx, cy, r, 0, -M_PI);
  cairo_curve_to(cr, cx - r, cy + r * 0.6, cx - r * 0.4, cy + r * 1.1, cx, cy + r * 1.9);
  cairo_close_path(cr);
}

void flower(cairo_t* cr, double cx, double cy, double r, int petals) {
  for (int i = 0; i < petals; ++i) {
    const double a = i * 2 * M_PI / petals + M_PI / 2;
    ellipse(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.45, r * 0.45);
  }
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           Rgb outline, double line) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, -1);
  // Centres the ink, not the advance width: with width 40 and x_bearing 2 the pen starts at -22
  // and the ink spans -20 to 20.
  cairo_move_to(cr, -ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
  if (line > 0) {
    setColor(cr, outline);
    cairo_set_line_width(cr, line);
    // Stroking before filling lets the fill cover the inner half of the outline, so letters keep
    // their weight.
    cairo_stroke_preserve(cr);
  }
  setColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

Rng::Rng(const std::string& seed) : s_(1469598103934665603ull) {
  // Unsigned bytes keep the seed the same whether or not plain char is signed.
  for (unsigned char c : seed) s_ = (s_ ^ c) * 1099511628211ull;
}

uint64_t Rng::next() {
  // The state moves by a fixed step with harmless wraparound, and the mixing below works on a
  // copy. An extra draw shifts every later number from the same generator.
  uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

double Rng::uniform(double lo, double hi) {
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd.
  return lo + (hi - lo) * static_cast<double>(next() >> 11) / 9007199254740992.0;
}

}  // namespace zw::assets
