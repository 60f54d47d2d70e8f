// assetsheet: lays every picture of a pack on review sheets with its name, and composes a few
// screens from the pack's own files (each sprite at its documented point) to check alignment.
// With --before, it also lays an earlier pack beside this one, picture by picture, for review.
// Usage: assetsheet --assets DIR --out DIR [--before DIR]
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Catalog.h"

namespace fs = std::filesystem;
using namespace zw;
using namespace zw::assets;

namespace {

// A loaded picture as a cairo surface (premultiplied); null when it does not decode.
cairo_surface_t* loadSurface(const fs::path& path) {
  // Each call decodes the file again and hands a new surface to the caller, who must destroy it.
  // Callers take null as a picture that is missing or unreadable and carry on with the rest.
  Image img;
  if (!loadPng(path.string(), img)) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
  unsigned char* data = cairo_image_surface_get_data(s);
  // Cairo may pad its rows, so each row starts at y times the stride in bytes, while the decoded
  // picture is packed at four bytes a pixel without gaps.
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      const unsigned a = p[3];
      // ARGB32 is one native 32-bit word with alpha in the top byte, so shifts build it correctly
      // on either byte order. Cairo expects colours already multiplied by alpha; a red of 200 at
      // alpha 128 becomes 200 * 128 / 255 = 100. Without this, half-transparent edges would come
      // out too bright.
      row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
    }
  }
  // The pixels were written behind cairo's back, so it has to be told before the surface is used
  // as a source.
  cairo_surface_mark_dirty(s);
  return s;
}

// This is also where a failed surface shows up. Cairo returns an error surface rather than null
// when it cannot create one, drawing on it does nothing, and writing it gives a status other than
// success.
bool writeSurface(cairo_surface_t* s, const fs::path& path) {
  return cairo_surface_write_to_png(s, path.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

// Fills a box with 10-unit tiles in two light greys, so transparent parts of a picture drawn over
// it can be told from white ones.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  for (int j = 0; j * 10 < h; ++j)
    for (int i = 0; i * 10 < w; ++i) {
      // The last column and row are cut to stay inside the box. For a width of 152 there are 16
      // tiles across, and the last is 152 - 150 = 2 wide.
      cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10),
                      std::min(10.0, h - j * 10));
      const double v = (i + j) % 2 ? 0.86 : 0.95;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_fill(cr);
    }
}

// Lays the PNG files directly inside the folder on numbered sheets, without going into
// sub-folders. Returns the number of pictures that did not load plus sheets that could not be
// written; an empty folder gives no sheet and no failure.
int sheets(const fs::path& assets, const fs::path& out) {
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(assets))
    if (f.path().extension() == ".png") names.push_back(f.path().filename().string());
  // A directory is listed in no particular order, so the sort is what keeps a picture in the same
  // place from run to run.
  std::sort(names.begin(), names.end());
  // A sheet holds 8 * 7 = 56 pictures and measures 1280 by 7 * (160 + 22) = 1274 pixels.
  const int cols = 8, rows = 7, cell = 160, labelH = 22;
  const int perSheet = cols * rows;
  int failures = 0;
  for (size_t first = 0, sheet = 1; first < names.size(); first += perSheet, ++sheet) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rows * (cell + labelH));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (size_t k = first; k < std::min(names.size(), first + perSheet); ++k) {
      // Cells fill row by row from the sheet's own first picture. The fourteenth on a sheet has k
      // - first = 13, which gives column 5 and row 1.
      const int i = static_cast<int>((k - first) % cols), j = static_cast<int>((k - first) / cols);
      const double x = i * cell, y = j * (cell + labelH);
      checker(cr, x + 4, y + 4, cell - 8, cell - 8);
      cairo_surface_t* pic = loadSurface(assets / names[k]);
      if (pic) {
        const double w = cairo_image_surface_get_width(pic),
                     h = cairo_image_surface_get_height(pic);
        // Large pictures shrink to fit 148 units, but small ones keep their size because the scale
        // is capped at 1. A picture of 296 by 100 gets 0.5, and one of 40 by 40 gets 1.
        const double sc = std::min(1.0, std::min((cell - 12) / w, (cell - 12) / h));
        cairo_save(cr);
        // The scaled size is halved here because the translation happens before the scale and so
        // is measured in sheet pixels.
        cairo_translate(cr, x + cell / 2.0 - w * sc / 2, y + cell / 2.0 - h * sc / 2);
        cairo_scale(cr, sc, sc);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pic);
      } else {
        ++failures;
      }
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, 10);
      // The surface is already released by now, so the pointer serves only as a flag. The name of
      // a picture that did not load is written in red under its empty checker.
      cairo_set_source_rgb(cr, pic ? 0.1 : 0.8, 0.1, 0.1);
      cairo_move_to(cr, x + 4, y + cell + 12);
      cairo_show_text(cr, names[k].c_str());
    }
    cairo_destroy(cr);
    char file[64];
    std::snprintf(file, sizeof file, "sheet-%02zu.png", sheet);
    if (!writeSurface(s, out / file)) ++failures;
    cairo_surface_destroy(s);
  }
  // Rounds up, so 57 pictures are reported on (57 + 55) / 56 = 2 sheets.
  std::printf("assetsheet: %zu pictures on %zu sheets\n", names.size(),
              (names.size() + perSheet - 1) / perSheet);
  return failures;
}

// One sprite of a composed screen: a file, its centre in design points, mirrored or not.
struct Place {
  std::string file;
  // The sign of x alone decides between this point and the catalog's, for both coordinates, so a
  // place with its own point must have x at 0 or more. Points count y upwards from the bottom of
  // the screen.
  float x = -1, y = -1;  ///< x < 0: the catalog's point
  bool mirror = false;
};

// The screen `stack` builds from the pack in `assets`; `failures` counts what could not be placed.
cairo_surface_t* composeSurface(const fs::path& assets, const char* name,
                                const std::vector<Place>& stack, int& failures) {
  // One design point is one pixel here, on a screen of 768 by 1024. The caller owns the surface
  // and gets one even when some sprites could not be placed.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 768, 1024);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_paint(cr);
  // The order of the stack is the order of painting, so each sprite covers those before it.
  for (const Place& p : stack) {
    cairo_surface_t* pic = loadSurface(assets / p.file);
    const Entry* e = findEntry(p.file);
    // A sprite with its own point needs no catalog entry; one without needs it for the centre.
    // This test must come before e is read below. A sprite that fails is reported and counted, and
    // the rest are still painted.
    if (!pic || (!e && p.x < 0)) {
      std::fprintf(stderr, "assetsheet: %s: cannot place %s\n", name, p.file.c_str());
      ++failures;
      if (pic) cairo_surface_destroy(pic);
      continue;
    }
    const double x = p.x >= 0 ? p.x : e->centre.x, y = p.x >= 0 ? p.y : e->centre.y;
    const double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
    cairo_save(cr);
    // Cairo counts y downwards, so the height is turned over; a centre at y = 89 lands on row 1024
    // - 89 = 935. The origin moves to the sprite's centre.
    cairo_translate(cr, x, 1024 - y);
    // With the origin at the sprite's centre, the flip turns the sprite over in place. Done before
    // the translation, it would throw the sprite off the screen.
    if (p.mirror) cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, pic, -w / 2, -h / 2);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(pic);
  }
  cairo_destroy(cr);
  return s;
}

// Writes one screen under its name, which therefore has to carry the .png ending. The file is
// written even when sprites are missing, so the gap can be seen in it.
int compose(const fs::path& assets, const fs::path& out, const char* name,
            const std::vector<Place>& stack) {
  int failures = 0;
  cairo_surface_t* s = composeSurface(assets, name, stack, failures);
  if (!writeSurface(s, out / name)) ++failures;
  cairo_surface_destroy(s);
  return failures;
}

// Builds the makeover screen from back to front. The eye whites and the eyeball go in before the
// body and so lie beneath it, and the panels and buttons come last. The numbers in items pick the
// file variant for each slot.
std::vector<Place> makeover(int who, const int items[9]) {
  std::vector<Place> v = {{"MakeOverBG.png"}, {"Char_White_1_1.png"}, {"Char_White_1_2.png"}};
  v.push_back({format("MV_EyeBall_Use_%d.png", items[1])});
  v.push_back({format("Char_Body_%d.png", who)});
  const char* order[] = {"MV_EyeBro_Use_%d.png",    "MV_EyeShaow_Use_%d.png",
                         "MV_EyeLash_Use_%d.png",   "MV_Lips_Use_%d.png",
                         "MV_Blush_Use_%d.png",     "MV_NeckLash_Use_%d.png",
                         "MV_HairCrown_Use_%d.png", "MV_Earing_Use_%d.png"};
  // Gives the items slot for each pattern in order, since the painting order differs from the slot
  // order. The two arrays must stay in step. With items[0] = 1, the seventh pattern, whose index
  // is 0, becomes MV_HairCrown_Use_1.png.
  const int idx[] = {3, 6, 2, 4, 5, 8, 0, 7};
  for (int k = 0; k < 8; ++k) v.push_back({format(order[k], items[idx[k]])});
  v.push_back({"MV_Panel.png", 382, 89});
  v.push_back({"SV_Next.png"});
  v.push_back({"SV_Pre.png"});
  v.push_back({"MV_PanalTool_0.png", 216, 119});
  v.push_back({"MV_PanalTool_1.png", 596, 120});
  v.push_back({"MV_Side_panel.png"});
  for (int i = 1; i <= 5; ++i)
    v.push_back({format("MV_Thumb_1_%d.png", i), 697, 798 - (i - 1) * 110.0f});
  // Lies on the fourth thumbnail, whose centre is also 798 - 330 = 468, and must follow the loop
  // to be painted over it.
  v.push_back({"Img_lock.png", 697, 798 - 3 * 110.0f});
  v.push_back({"Btn_setting.png"});
  return v;
}

// Shares the face slots with makeover, so one face array serves both screens, but reads only slots
// 1 to 6. Hair, necklace and earrings come from outfit instead. Both parameters are plain
// pointers, so outfit may be a longer array as long as its first six values exist.
std::vector<Place> dressup(int who, const int face[9], const int outfit[6]) {
  std::vector<Place> v = {{"DV_BG.png"}, {"DV_Char_EyeWhite_1.png"}};
  v.push_back({format("DV_Char_Eyeball_%d.png", face[1])});
  v.push_back({format("DV_Char_Body_%d.png", who)});
  v.push_back({format("DV_EyeBro_Use_%d.png", face[3])});
  v.push_back({format("DV_EyeShaow_Use_%d.png", face[6])});
  v.push_back({format("DV_EyeLash_Use_%d.png", face[2])});
  v.push_back({format("DV_Lips_Use_%d.png", face[4])});
  v.push_back({format("DV_Blush_Use_%d.png", face[5])});
  v.push_back({format("DV_Shoese_Use_%d.png", outfit[5])});
  v.push_back({format("DV_Dress_Use_%d.png", outfit[1])});
  v.push_back({format("DV_NeckLash_Use_%d.png", outfit[2])});
  // The hand is painted in two layers with the bag between them: this one goes behind the bag and
  // DV_Char_HandFront goes over it. Moving any of the three breaks the grip.
  v.push_back({format("DV_Char_Hand_%d.png", who)});
  v.push_back({format("DV_HairCrown_Use_%d.png", outfit[0])});
  v.push_back({format("DV_Earing_Use_%d.png", outfit[3])});
  v.push_back({format("DV_Bag_Use_%d.png", outfit[4])});
  v.push_back({format("DV_Char_HandFront_%d.png", who)});
  v.push_back({"DV_LeftPnl.png"});
  for (int c = 1; c <= 6; ++c)
    v.push_back({format("DV_PanalIcon_%d.png", c), 67, 734 - (c - 1) * 100.0f});
  v.push_back({"DV_RightPnl.png"});
  for (int i = 1; i <= 6; ++i)
    v.push_back({format("DV_Thumb_2_%d.png", i), 692, 739 - (i - 1) * 110.0f});
  v.push_back({"Btn_setting.png"});
  return v;
}

// Builds the spa screen in one of two states. Dirt, pimples and brow pieces are in both; cream
// adds the soap mask over them and swaps the tools shown in use at the end.
std::vector<Place> spa(int who, bool cream) {
  std::vector<Place> v = {{"SpaBG.png"},
                          {"Char_White_1_1.png"},
                          {"Char_White_1_2.png"},
                          {"MV_EyeBall_Use_0.png"},
                          {format("Char_Body_%d.png", who)},
                          {"MV_EyeBro_Use_0.png"},
                          {"MV_Lips_Use_0.png"},
                          {"SV_Char_Towel.png"},
                          {"Char_Black_CircleL.png", 286, 551},
                          {"Char_Black_CircleL.png", 498, 552, true},
                          {"Spa_eye_Durt_L.png"},
                          {"Spa_eye_Durt_R.png"},
                          {"Char_DirtNose.png"},
                          {"Spa_dirty_mask.png"},
                          {"Spa_face_dotDurt.png"}};
  // Each row is one sprite's centre in design points. Row i of first goes with the file
  // EyeBro_Cut_L(i + 1) and row i of second with EyeBro_Cut_R(i + 1), so rows cannot be reordered
  // freely.
  const float pimples[6][2] = {{260, 474}, {324, 716}, {501, 722},
                               {507, 498}, {484, 385}, {298, 394}};
  const float first[6][2] = {{422, 649}, {447, 656}, {471, 666},
                             {505, 675}, {532, 670}, {552, 658}};
  const float second[6][2] = {{356, 651}, {328, 658}, {299, 671},
                              {272, 671}, {249, 664}, {226, 653}};
  for (int i = 0; i < 6; ++i) {
    v.push_back({"Character_pimpal.png", pimples[i][0], pimples[i][1]});
    v.push_back({format("EyeBro_Cut_L%d.png", i + 1), first[i][0], first[i][1]});
    v.push_back({format("EyeBro_Cut_R%d.png", i + 1), second[i][0], second[i][1]});
  }
  // Has to come after the dirt and brow pieces to cover them, and before the panels so that it
  // stays under them.
  if (cream) v.push_back({"Soap_Mask.png"});
  const char* rest[] = {"MV_Panel.png",         "SV_Next.png",     "SV_Pre.png",
                        "SV_Pnl_SoapStand.png", "SV_Pnl_Soap.png", "SV_Pnl_Towel.png",
                        "SV_Pnl_Shower.png",    "Btn_setting.png"};
  for (const char* r : rest) v.push_back({r});
  if (cream) {
    v.push_back({"SV_Use_Shower.png", 470, 640});
    v.push_back({"HInt_arrow.png", 330, 523});
  } else {
    v.push_back({"Water_Drop.png", 296, 713});
    v.push_back({"Water_Drop.png", 503, 736});
    v.push_back({"Use_EyeClipper2_1.png", 600, 700});
    v.push_back({"Use_Kakkumber.png", 284, 580});
  }
  return v;
}

// Spreads tools over one background to check their art, many at points chosen for this sheet; no
// face is drawn.
std::vector<Place> spaTools() {
  std::vector<Place> v = {{"SpaBG.png"},          {"MV_Panel.png"},
                          {"SV_Pnl_PinkBox.png"}, {"SV_Pnl_PinkBrush.png"},
                          {"SV_Pnl_Towel.png"},   {"SV_Pnl_Shower.png"}};
  v.push_back({"SV_Pnl_Plate.png", 370, 300});
  v.push_back({"SV_Pnl_Kakkumber.png", 329, 304});
  v.push_back({"SV_Pnl_Kakkumber.png", 405, 304});
  v.push_back({"SV_Pnl_Steamer.png", 150, 500});
  v.push_back({"SV_Pnl_PimpleRemover.png", 420, 480});
  v.push_back({"SV_Pnl_EyeBroCutter.png", 214, 700});
  v.push_back({"SV_Pnl_BlackCircle_Remover.png", 569, 700});
  v.push_back({"Use_EyeClipper2_2.png", 214, 800});
  v.push_back({"Use_Steamer.png", 620, 480});
  v.push_back({"Pink_Mask.png", 392, 900});
  return v;
}

// Every sprite here takes its point from the catalog, so a file without an entry there is counted
// as a failure by composeSurface.
std::vector<Place> menus(bool title) {
  if (title)
    return {{"MS_BG.png"},     {"MS_Character.png"}, {"MS_Hand1.png"}, {"MS_hand2.png"},
            {"MS_ray.png"},    {"MS_TaiTal.png"},    {"MS_Play.png"},  {"MS_Saund_On.png"},
            {"MS_Rateus.png"}, {"Btn_MoreApps.png"}};
  return {{"LSV_BG.png"},  {"LV_Rays.png"}, {"CS_Character_2.png"},
          {"LV_Next.png"}, {"LV_Pre.png"},  {"Btn_Home.png"}};
}

// ---- Before and after --------------------------------------------------------------------------

// One picture (or a composed screen) of each pack, side by side.
struct Pair {
  std::string name;
  // Null means that the pack has no readable picture of this name. The pair owns both surfaces,
  // but copying it copies only the pointers, so they are freed by hand through release.
  cairo_surface_t* before = nullptr;
  cairo_surface_t* after = nullptr;
};

void paintFitted(cairo_t* cr, cairo_surface_t* pic, double x, double y, double box) {
  if (!pic) {
    cairo_set_source_rgb(cr, 0.85, 0.3, 0.3);
    cairo_move_to(cr, x + 4, y + box / 2);
    // Uses whatever font and size the caller has set.
    cairo_show_text(cr, "(none)");
    return;
  }
  const double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
  const double sc = std::min(box / w, box / h);
  cairo_save(cr);
  cairo_translate(cr, x + (box - w * sc) / 2, y + (box - h * sc) / 2);
  cairo_scale(cr, sc, sc);
  cairo_set_source_surface(cr, pic, 0, 0);
  // The filter belongs to the current source pattern, so it must be set after the source; setting
  // a new source would drop it.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A sheet of pairs: each cell the earlier picture on the left, this pack's on the right, on one
// flat light ground (a checker would double the file for nothing), the name below.
bool pairSheet(const std::vector<Pair>& pairs, double box, int cols, const char* title,
               const fs::path& file) {
  // Sizes come from the box. With a box of 250 and 3 columns a cell is 518 by 269, so 12 pairs
  // take 4 rows and the sheet is 1554 by 26 + 4 * 269 = 1102. With no pairs only the title strip
  // is left.
  const double gap = 6, labelH = 13, titleH = 26;
  const double cellW = 2 * box + 3 * gap, cellH = box + labelH + gap;
  const int rows = static_cast<int>((pairs.size() + cols - 1) / cols);
  cairo_surface_t* s = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(cols * cellW), static_cast<int>(titleH + rows * cellH));
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 14);
  cairo_set_source_rgb(cr, 0.2, 0.15, 0.2);
  cairo_move_to(cr, 8, 18);
  cairo_show_text(cr, title);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (size_t k = 0; k < pairs.size(); ++k) {
    const double x = (k % cols) * cellW, y = titleH + (k / cols) * cellH;
    for (int side = 0; side < 2; ++side) {
      const double bx = x + gap + side * (box + gap);
      cairo_rectangle(cr, bx, y, box, box);
      // The earlier picture stands on neutral grey and this pack's on a slightly blue ground,
      // which tells the sides apart.
      cairo_set_source_rgb(cr, side ? 0.9 : 0.86, side ? 0.92 : 0.86, side ? 0.96 : 0.86);
      cairo_fill(cr);
      cairo_set_font_size(cr, 9);
      paintFitted(cr, side ? pairs[k].after : pairs[k].before, bx, y, box);
    }
    cairo_set_font_size(cr, 9);
    cairo_set_source_rgb(cr, 0.25, 0.2, 0.25);
    cairo_move_to(cr, x + gap, y + box + 10);
    cairo_show_text(cr, pairs[k].name.c_str());
  }
  cairo_destroy(cr);
  // The pairs stay with the caller, who still has to release them.
  const bool ok = writeSurface(s, file);
  cairo_surface_destroy(s);
  return ok;
}

// A picture missing from either pack becomes a null surface and is later shown as "(none)"; it is
// not counted as a failure here.
std::vector<Pair> picturePairs(const fs::path& before, const fs::path& after,
                               const std::vector<std::string>& names) {
  std::vector<Pair> out;
  for (const std::string& n : names)
    out.push_back({n, loadSurface(before / n), loadSurface(after / n)});
  return out;
}

void release(std::vector<Pair>& pairs) {
  for (Pair& p : pairs) {
    if (p.before) cairo_surface_destroy(p.before);
    if (p.after) cairo_surface_destroy(p.after);
  }
  // Emptying the list keeps the freed pointers from being used or destroyed again when
  // compareSheets refills it.
  pairs.clear();
}

// Catalog pictures whose name starts with one of `prefixes`, in catalog order.
std::vector<std::string> picturesNamed(std::initializer_list<const char*> prefixes) {
  // The outer loop runs over the prefixes, so names are grouped by prefix, and catalog order holds
  // within each group. A name that matched two prefixes would be listed twice.
  std::vector<std::string> out;
  for (const char* p : prefixes)
    for (const Entry& e : catalog())
      if (e.kind == Kind::Picture && e.name.rfind(p, 0) == 0) out.push_back(e.name);
  return out;
}

using Screen = std::pair<const char*, std::vector<Place>>;

// Draws the composed screens first, then the groups of single pictures. Names and sprite points
// come from the current catalog for both packs, so a picture found only in the earlier pack does
// not appear.
int compareSheets(const fs::path& before, const fs::path& after, const fs::path& out,
                  const std::vector<Screen>& screens) {
  int failures = 0;
  std::vector<Pair> pairs;
  for (const auto& [name, stack] : screens) {
    // This count is dropped on purpose, while gaps in the current pack go into failures.
    int missing = 0;  // a screen of the earlier pack may lack a picture: it shows as it was
    pairs.push_back({name, composeSurface(before, name, stack, missing),
                     composeSurface(after, name, stack, failures)});
  }
  failures += !pairSheet(pairs, 250, 3, "Screens composed from each pack: before | after",
                         out / "compare-screens.png");
  release(pairs);

  struct Group {
    const char* file;
    const char* title;
    std::vector<std::string> names;
    double box;
    int cols;
  };
  // The box size and column count are balanced for each group: 5 columns of 150 make a sheet 5 *
  // 318 = 1590 wide, and 10 columns of 58 make one 10 * 134 = 1340 wide.
  const Group groups[] = {
      {"compare-characters.png", "Characters, title art and activity cards: before | after",
       picturesNamed({"CS_Character_", "DV_Char_Body_", "DV_Char_Hand", "MS_Character", "MS_Hand1",
                      "MS_hand2", "LV_Icon_", "Btn_Char", "app-icon/icon-192"}),
       150, 5},
      {"compare-items.png", "Every item as its thumbnail, and the category icons: before | after",
       picturesNamed({"MV_Thumb_", "DV_Thumb_", "MV_PanalTool_", "DV_PanalIcon_", "Img_lock"}), 58,
       10},
      {"compare-spa.png", "The spa: dirt, creams, towel and every tool: before | after",
       picturesNamed({"SV_", "Use_", "Spa_", "Char_Dirt", "Char_Black", "Soap_Mask", "Pink_Mask",
                      "Character_pimpal", "EyeBro_Cut_L1", "Water_Drop", "HInt_arrow"}),
       110, 6},
  };
  for (const Group& g : groups) {
    // Each group is loaded, drawn and freed before the next, so only one group's pictures are in
    // memory at a time.
    pairs = picturePairs(before, after, g.names);
    failures += !pairSheet(pairs, g.box, g.cols, g.title, out / g.file);
    release(pairs);
  }
  std::printf("assetsheet: before and after on 4 sheets\n");
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path assets, out, before;
  // Options are read as name and value pairs. A last option without a value is not read, so
  // "--assets A --out" leaves out empty and ends in the usage message.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--assets") assets = argv[i + 1];
    if (a == "--out") out = argv[i + 1];
    if (a == "--before") before = argv[i + 1];
  }
  if (assets.empty() || out.empty()) {
    std::fprintf(stderr, "usage: assetsheet --assets DIR --out DIR [--before DIR]\n");
    return 2;
  }
  std::error_code ec;
  // The error code only keeps this from throwing. If the folder cannot be made, the writes that
  // follow fail and are counted.
  fs::create_directories(out, ec);
  int failures = sheets(assets, out);
  // Nine slots as makeover and dressup index them; zero picks the _0 file of each item.
  const int bare[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  const int dressed[9] = {1, 3, 2, 1, 2, 1, 3, 1, 2};
  const int dressed2[9] = {10, 6, 8, 10, 5, 3, 6, 7, 4};
  const int outfit[6] = {4, 1, 2, 3, 2, 2};
  const int outfit2[6] = {7, 4, 5, 10, 7, 5};
  // One list serves both compose and compareSheets, so the previews and the comparison show the
  // same stacks. The name is at once the file written and the label on the comparison sheet.
  const std::vector<Screen> screens = {
      {"preview-makeover-bare.png", makeover(1, bare)},
      {"preview-makeover-1.png", makeover(1, dressed)},
      {"preview-makeover-2.png", makeover(2, dressed2)},
      {"preview-makeover-3.png", makeover(3, dressed)},
      {"preview-dressup-bare.png", dressup(3, bare, bare)},
      {"preview-dressup-1.png", dressup(1, dressed, outfit)},
      {"preview-dressup-2.png", dressup(2, dressed2, outfit2)},
      {"preview-spa-dirty.png", spa(1, false)},
      {"preview-spa-cream.png", spa(2, true)},
      {"preview-spa-tools.png", spaTools()},
      {"preview-title.png", menus(true)},
      {"preview-select.png", menus(false)},
  };
  for (const auto& [name, stack] : screens) failures += compose(assets, out, name, stack);
  if (!before.empty()) failures += compareSheets(before, assets, out, screens);
  if (failures) std::fprintf(stderr, "assetsheet: %d problems\n", failures);
  return failures ? 1 : 0;
}
