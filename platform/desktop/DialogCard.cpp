/*
 * Measures a dialog card, places its boxes on the design canvas and paints it into an image.
 * stackOf adds up the heights of the parts from the top, layoutCard turns those offsets into
 * rectangles with y up, and paintCard turns them back into panel coordinates with y down for
 * cairo. Measuring and painting are separate passes, so a change to a part's font, width or line
 * limit has to be made in both stackOf and paintCard, or text will overlap its neighbours. A
 * layout fits only the card it was made from.
 */
#include "platform/desktop/DialogCard.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zw::desktop {
namespace {

// Design units. Every key and button is far above the smallest comfortable touch target at
// any window size the player allows.
constexpr float kPanelWidth = 620, kMargin = 32, kBand = 86, kRadius = 28;
constexpr float kKeyW = 150, kKeyH = 74, kKeyGap = 14;
constexpr float kFieldW = 260, kFieldH = 76;
constexpr float kButtonH = 84, kButtonGap = 20, kButtonMaxW = 260;
constexpr int kMaxTextLines = 8;

constexpr const char* kTitleFont = "DejaVu Sans, sans-serif Bold 38px";
constexpr const char* kTextFont = "DejaVu Sans, sans-serif 28px";
constexpr const char* kQuestionFont = "DejaVu Sans, sans-serif Bold 44px";
constexpr const char* kFieldFont = "DejaVu Sans, sans-serif Bold 48px";
constexpr const char* kNoteFont = "DejaVu Sans, sans-serif Bold 26px";
constexpr const char* kKeyFont = "DejaVu Sans, sans-serif Bold 36px";
constexpr const char* kButtonFont = "DejaVu Sans, sans-serif Bold 30px";

struct Rgb {
  double r, g, b;
};
constexpr Rgb kPanel{1.0, 0.98, 0.94}, kInk{0.20, 0.16, 0.28}, kAccent{0.43, 0.31, 0.67},
    kBandColour{0.59, 0.43, 0.82}, kKey{0.92, 0.88, 0.98}, kKeyHeld{0.75, 0.67, 0.90},
    kButton{0.47, 0.35, 0.78}, kButtonHeld{0.31, 0.22, 0.59}, kWarning{0.78, 0.12, 0.16},
    kWhite{1, 1, 1};

// Carries the release function in the type, so the pointer needs no stored deleter. g_object_unref
// takes a void*, hence T is void for LayoutPtr; a PangoLayout* converts to it implicitly.
template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, Freer<void, g_object_unref>>;

void freeFontDescription(PangoFontDescription* d) {
  pango_font_description_free(d);
}

// Hinting off: text measures the same at every scale, so the layout made at one unit a pixel
// fits the picture painted at any other.
void unhinted(PangoContext* ctx) {
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  // Pango keeps its own copy of the options, so they can be destroyed straight after.
  pango_cairo_context_set_font_options(ctx, o);
  cairo_font_options_destroy(o);
}

PangoContext* measureContext() {
  // Made on the first call and kept until the program ends, so measuring needs neither a cairo
  // surface nor a new context each time.
  static PangoContext* ctx = [] {
    PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
    unhinted(c);
    return c;
  }();
  return ctx;
}

// Plain text (never markup), made valid UTF-8 first so a broken string still shows.
LayoutPtr makeLayout(PangoContext* ctx, const std::string& text, const char* font, float width,
                     int maxLines = 1) {
  LayoutPtr l(pango_layout_new(ctx));
  std::unique_ptr<PangoFontDescription, Freer<PangoFontDescription, freeFontDescription>> d(
      pango_font_description_from_string(font));
  pango_layout_set_font_description(l.get(), d.get());
  // Pango counts in 1/PANGO_SCALE units, so a width of 556 is passed as 556 * 1024 = 569344.
  pango_layout_set_width(l.get(), static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD_CHAR);
  // A negative height is a number of lines, counted for each paragraph: -8 lets every
  // newline-separated paragraph run to eight lines before it is cut. It takes effect only with a
  // width set and ellipsizing on, so the calls around it belong together.
  pango_layout_set_height(l.get(), -maxLines);
  pango_layout_set_ellipsize(l.get(), PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(l.get(), PANGO_ALIGN_CENTER);
  // Returns a new string that must be freed with g_free; the layout copies the text, so that can
  // happen before it is drawn.
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  pango_layout_set_text(l.get(), valid, -1);
  g_free(valid);
  return l;
}

float heightOf(PangoLayout* l) {
  // The logical box covers full line heights rather than the inked shapes, so "a" and "g" measure
  // the same in one font.
  PangoRectangle logical;
  pango_layout_get_extents(l, nullptr, &logical);
  return static_cast<float>(logical.height) / PANGO_SCALE;
}

float textHeight(const std::string& text, const char* font, float width, int maxLines = 1) {
  return heightOf(makeLayout(measureContext(), text, font, width, maxLines).get());
}

constexpr float kInner = kPanelWidth - 2 * kMargin;

// The parts in order from the top, as offsets down from the panel's top edge.
struct Stack {
  float textTop, questionTop, fieldTop, noteTop, keysTop, buttonsTop, height;
};

// Walks y down the panel, adding each present part's height and the gap below it. A card with only
// buttons gets 86 + 26 = 112 as their top and 112 + 84 + 30 = 226 as its height. An absent part
// adds nothing and shares its top with the next one, so a top alone does not show that a part
// exists.
Stack stackOf(const DialogCard& c) {
  Stack s{};
  float y = kBand + 26;
  s.textTop = y;
  if (!c.text.empty()) y += textHeight(c.text, kTextFont, kInner, kMaxTextLines) + 18;
  s.questionTop = y;
  if (!c.question.empty()) y += textHeight(c.question, kQuestionFont, kInner) + 14;
  s.fieldTop = y;
  if (c.keypad) y += kFieldH + 10;
  s.noteTop = y;
  // A keypad keeps room for the note, so the keys do not jump when one appears.
  if (c.keypad || !c.note.empty())
    y += textHeight(c.note.empty() ? "Ag" : c.note, kNoteFont, kInner, 2) + 12;
  s.keysTop = y;
  // Four rows of keys, the three gaps between them and the space below: 296 + 42 + 22 = 360.
  if (c.keypad) y += 4 * kKeyH + 3 * kKeyGap + 22;
  s.buttonsTop = y;
  if (!c.buttons.empty()) y += kButtonH;
  s.height = y + 30;
  return s;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limited to half the shorter side, as larger corner arcs would run into each other.
  r = std::min({r, w / 2, h / 2});
  // Without a fresh sub-path, cairo would draw a line from the current point to the first arc. The
  // straight sides come from cairo joining each arc to the next.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void setColour(cairo_t* cr, Rgb c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

class Painter {
 public:
  Painter(cairo_t* cr, const CardLayout& layout) : cr_(cr), layout_(layout) {
    // Picks up the transform cr has at this moment, so the scale must be set before a Painter is
    // made.
    ctx_ = pango_cairo_create_context(cr);
    unhinted(ctx_);
  }
  ~Painter() { g_object_unref(ctx_); }

  /// Text centred in a band `width` wide starting at panel-local (x, top).
  void text(const std::string& s, const char* font, Rgb colour, float x, float top, float width,
            int maxLines = 1) {
    LayoutPtr l = makeLayout(ctx_, s, font, width, maxLines);
    setColour(cr_, colour);
    cairo_move_to(cr_, x, top);
    pango_cairo_show_layout(cr_, l.get());
  }
  /// Text centred both ways in a panel-local box.
  void centred(const std::string& s, const char* font, Rgb colour, const Rect& local) {
    LayoutPtr l = makeLayout(ctx_, s, font, local.size.width);
    float h = heightOf(l.get());
    setColour(cr_, colour);
    // Only the vertical centring is worked out here; the horizontal one comes from the layout's
    // alignment across the box's full width.
    cairo_move_to(cr_, local.minX(), local.minY() + (local.size.height - h) / 2);
    pango_cairo_show_layout(cr_, l.get());
  }
  /// A design box as panel-local coordinates, y down.
  Rect local(const Rect& r) const {
    // Undoes the flip made in layoutCard: with the panel's top edge at y = 500, a box whose upper
    // edge is at 388 starts 112 down.
    return {r.minX() - layout_.panel.minX(), layout_.panel.maxY() - r.maxY(), r.size.width,
            r.size.height};
  }
  void box(const Rect& r, double radius, Rgb fill, const Rgb* border, double width) {
    roundedRect(cr_, r.minX(), r.minY(), r.size.width, r.size.height, radius);
    setColour(cr_, fill);
    if (!border) {
      cairo_fill(cr_);
      return;
    }
    // The path is kept because the border is stroked along the same outline.
    cairo_fill_preserve(cr_);
    setColour(cr_, *border);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
  }

 private:
  cairo_t* cr_;
  const CardLayout& layout_;
  PangoContext* ctx_;
};

}  // namespace

// Button indices start after the keys, so the first button is 12 on a keypad card and 0 on one
// without. paintCard's `pressed` uses the same numbering.
int CardLayout::hit(Vec2 p) const {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].containsPoint(p)) return static_cast<int>(i);
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].containsPoint(p)) return static_cast<int>(keys.size() + i);
  return -1;
}

CardLayout layoutCard(const DialogCard& card, Size design) {
  Stack s = stackOf(card);
  CardLayout l;
  // A card taller than the canvas gets a negative origin and sticks out equally at both ends, give
  // or take the rounding.
  l.panel = {std::round((design.width - kPanelWidth) / 2),
             std::round((design.height - s.height) / 2), kPanelWidth, s.height};
  l.textTop = s.textTop;
  l.questionTop = s.questionTop;
  l.fieldTop = s.fieldTop;
  l.noteTop = s.noteTop;
  const float top = l.panel.maxY(), mid = l.panel.midX();
  // A box given by its panel-local top edge (y down), as a design rectangle (y up).
  auto at = [&](float x, float localTop, float w, float h) {
    return Rect{x, top - localTop - h, w, h};
  };
  if (card.keypad) {
    l.field = at(mid - kFieldW / 2, s.fieldTop, kFieldW, kFieldH);
    const float left = mid - (3 * kKeyW + 2 * kKeyGap) / 2;
    // Column is i % 3 and row is i / 3, so index 10, the "0" key, lands in the middle of the last
    // row. The order has to match kKeypadLabels.
    for (int i = 0; i < 12; ++i)
      l.keys.push_back(at(left + (i % 3) * (kKeyW + kKeyGap),
                          s.keysTop + (i / 3) * (kKeyH + kKeyGap), kKeyW, kKeyH));
  }
  const float n = static_cast<float>(card.buttons.size());
  if (n > 0) {
    // Buttons share the inner width up to a cap: two would get (556 - 20) / 2 = 268 and are held
    // to 260, three get (556 - 40) / 3 = 172. The row is then centred as a whole. The check on n
    // keeps an empty row from dividing by zero.
    float w = std::min(kButtonMaxW, (kInner - (n - 1) * kButtonGap) / n);
    float left = mid - (n * w + (n - 1) * kButtonGap) / 2;
    for (size_t i = 0; i < card.buttons.size(); ++i)
      l.buttons.push_back(at(left + i * (w + kButtonGap), s.buttonsTop, w, kButtonH));
  }
  return l;
}

Image paintCard(const DialogCard& card, const CardLayout& layout, float scale, int pressed) {
  const Size panel = layout.panel.size;
  const int w = std::max(1, static_cast<int>(std::ceil(panel.width * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(panel.height * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // Scales by the rounded-up pixel size rather than by `scale`, so the panel fills the image
  // exactly: at 0.33, 204.6 becomes 205 pixels and the factor 205 / 620.
  cairo_scale(cr, w / panel.width, h / panel.height);
  {
    Painter p(cr, layout);
    // The panel with its title band: the band is clipped by the panel's rounded corners.
    auto outline = [&] { roundedRect(cr, 2.5, 2.5, panel.width - 5, panel.height - 5, kRadius); };
    outline();
    setColour(cr, kPanel);
    cairo_fill_preserve(cr);
    // cairo_clip uses up the path, and the restore lifts the clip again so that it does not cut
    // the border and the parts drawn later.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, panel.width, kBand);
    setColour(cr, kBandColour);
    cairo_fill(cr);
    cairo_restore(cr);
    // Built anew because the earlier path is gone, and stroked after the band so the border lies
    // on top of it. The 2.5 inset is half the line width, which keeps the whole stroke inside the
    // image.
    outline();
    setColour(cr, kAccent);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);

    p.centred(card.title, kTitleFont, kWhite, {kMargin, 0, kInner, kBand});
    if (!card.text.empty())
      p.text(card.text, kTextFont, kInk, kMargin, layout.textTop, kInner, kMaxTextLines);
    if (!card.question.empty())
      p.text(card.question, kQuestionFont, kInk, kMargin, layout.questionTop, kInner);
    if (card.keypad) {
      Rect f = p.local(layout.field);
      p.box(f, 14, kWhite, &kAccent, 4);
      // An empty answer shows a pale "?" as a placeholder.
      p.centred(card.typed.empty() ? "?" : card.typed, kFieldFont,
                card.typed.empty() ? kKeyHeld : kInk, f);
    }
    if (!card.note.empty())
      p.text(card.note, kNoteFont, kWarning, kMargin, layout.noteTop, kInner, 2);
    for (size_t i = 0; i < layout.keys.size(); ++i) {
      Rect k = p.local(layout.keys[i]);
      bool held = static_cast<int>(i) == pressed;
      p.box(k, 16, held ? kKeyHeld : kKey, &kAccent, 3);
      p.centred(kKeypadLabels[i], kKeyFont, kInk, k);
    }
    // Labels are looked up by the layout's indices, so the card must have at least as many buttons
    // as the layout.
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
      Rect b = p.local(layout.buttons[i]);
      bool held = static_cast<int>(layout.keys.size() + i) == pressed;
      p.box(b, 20, held ? kButtonHeld : kButton, nullptr, 0);
      p.centred(card.buttons[i], kButtonFont, kWhite, b);
    }
  }
  cairo_destroy(cr);
  // Finishes any pending drawing before the pixels are read directly.
  cairo_surface_flush(surface);

  // Cairo keeps premultiplied ARGB in native-endian words; the renderer wants RGBA bytes.
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so the source advances by the stride while the output is packed at w * 4
  // bytes.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* out = &img.rgba[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x) {
      // Shifting the whole word gives the same channels on either byte order: 0x80402010 becomes
      // the bytes 40 20 10 80, alpha last.
      uint32_t px = row[x];
      out[x * 4 + 0] = static_cast<uint8_t>(px >> 16);
      out[x * 4 + 1] = static_cast<uint8_t>(px >> 8);
      out[x * 4 + 2] = static_cast<uint8_t>(px);
      out[x * 4 + 3] = static_cast<uint8_t>(px >> 24);
    }
  }
  // Only now, because `data` points into the surface's own memory.
  cairo_surface_destroy(surface);
  return img;
}

}  // namespace zw::desktop
