// The painters of the pack. Face and figure painters draw in design coordinates, so a picture
// cut around any design point shows exactly its part of the stack.
#pragma once

#include <cairo.h>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Catalog.h"

namespace zw::assets {

// ---- Characters (Character.cpp) --------------------------------------------------------------
struct Look {
  Rgb skin, hair, top, iris;
  int hairStyle;  ///< 0 long with bangs, 1 curly cloud, 2 blonde bunches
};
const Look& look(int character);  ///< 1 to 3

// Makeover face geometry (design points of the big portrait).
constexpr Vec2 kEyeLeft{292, 579}, kEyeRight{491, 579};
constexpr double kEyeRx = 50, kEyeRy = 35;
constexpr double kFaceX = 393;

/// Maps the portrait's lips and cheeks onto the dress-up figure.
void toFigureHead(cairo_t* cr);
constexpr double kFigureHeadScale = 0.3;
/// Maps the portrait's eyes and what frames them (whites, eyeballs, lashes, brows, shadow) onto
/// the figure: a little larger than the lips, as large as their picture frames hold.
void toFigureEyes(cairo_t* cr);
constexpr double kFigureEyeScale = 0.325;
/// The one of the two above for makeover category c (1 eyeballs ... 6 eye shadow).
void toFigureFace(cairo_t* cr, int c);
/// Maps the portrait's head itself (outline, hair, ears, neck, and what is worn on them) onto
/// the figure, a little larger than its face parts and raised: a young child's big head, with
/// the features gathered low in it.
void toFigureHeadShape(cairo_t* cr);
constexpr double kFigureHeadShapeScale = 0.35;

void faceOutline(cairo_t* cr);
void eyeHole(cairo_t* cr, Vec2 c);
void paintPortrait(cairo_t* cr, int character, bool shoulders);
void paintEyeWhite(cairo_t* cr, Vec2 c);
void paintFigure(cairo_t* cr, int character);
void paintArms(cairo_t* cr, int character);
void paintHandFront(cairo_t* cr, int character);

// ---- Items --------------------------------------------------------------------------------
/// Makeover category c (0 hair crown ... 8 necklace), item v (0 bare, 1-10).
void paintMakeoverItem(cairo_t* cr, int c, int v);
/// Dress-up outfit category c (1 dress, 4 bag, 5 shoes; others are makeover items at figure
/// scale), item v.
void paintDressUpItem(cairo_t* cr, int c, int v);
/// Design-space box that shows an item best on its thumbnail.
Rect makeoverThumbRegion(int c);
Rect dressUpThumbRegion(int c);
/// The ear lobe the earrings hang from, in the portrait.
Vec2 makeoverLobe(bool right);
/// True for a powder blush, with the colour of its powder.
bool blushPowder(int v, Rgb& colour);
/// What a thumbnail shows behind the item (skin, eye) so that it reads.
void paintMakeoverThumbBackdrop(cairo_t* cr, int c, Rect region);

// ---- Spa (SpaArt.cpp) ----------------------------------------------------------------------
/// Each group painter returns false when it does not know the entry's group.
bool paintSpaPicture(cairo_t* cr, const Entry& e);

// ---- Interface and scenery (UiArt.cpp) -------------------------------------------------------
bool paintUiPicture(cairo_t* cr, const Entry& e);

// ---- Thumbnails and icons (Thumbs.cpp) ------------------------------------------------------
bool paintThumbPicture(cairo_t* cr, const Entry& e);

/// Paints one catalog picture; false when no painter knows its group.
bool paintPicture(const Entry& e, Image& out);

}  // namespace zw::assets
