// The makeover's fixed tables: categories, category icons and where each item list stands.
// Positions are design points.
#pragma once

#include <iterator>

#include "engine/base/Geometry.h"
#include "game/core/Globals.h"
#include "game/makeover/MackOver_View.h"
#include "game/wardrobe/WardrobeScreen.h"

namespace makeover {

/// By category: the choice global, the picture pattern and the bursts of a put-on item.
inline constexpr wardrobe::WornCategory kCategories[] = {
    {&isHair, "MV_HairCrown_Use_%d.png", {{369, 792}, {}}, 1},
    {&isEyeBall, "MV_EyeBall_Use_%d.png", {{295, 577}, {503, 576}}, 2},
    {&isEyeLash, "MV_EyeLash_Use_%d.png", {{295, 577}, {503, 576}}, 2},
    {&isEyeBro, "MV_EyeBro_Use_%d.png", {{299, 662}, {493, 662}}, 2},
    {&isLips, "MV_Lips_Use_%d.png", {{403, 409}, {}}, 1},
    {&isBlush, "MV_Blush_Use_%d.png", {{266, 452}, {527, 450}}, 2},
    {&isEyeShadow, "MV_EyeShaow_Use_%d.png", {{295, 577}, {503, 576}}, 2},
    {&isEaring, "MV_Earing_Use_%d.png", {{218, 436}, {565, 436}}, 2},
    {&isNecklash, "MV_NeckLash_Use_%d.png", {{382, 201}, {}}, 1},
};

struct Icon {
  zw::Vec2 position;
  int page;
};
/// Icon c is "MV_PanalTool_c.png".
inline constexpr Icon kIcons[] = {
    {{216, 119}, 0}, {{596, 120}, 0}, {{216, 139}, 1}, {{570, 100}, 1}, {{226, 119}, 2},
    {{586, 120}, 2}, {{216, 119}, 3}, {{576, 130}, 3}, {{416, 129}, 4},
};

inline constexpr zw::Vec2 kListPositions[] = {
    {642, 353}, {662, 354}, {648, 351}, {643, 356}, {655, 342},
    {645, 350}, {653, 357}, {632, 355}, {635, 355},
};

static_assert(std::size(kCategories) == MackOver_View::kCategories &&
              std::size(kIcons) == MackOver_View::kCategories &&
              std::size(kListPositions) == MackOver_View::kCategories);
static_assert(kIcons[MackOver_View::kCategories - 1].page == MackOver_View::kPages - 1,
              "the last icon is on the last page");

/// Items 4, 7 and 10 of every category but the eyebrows (3) and the lips (4).
constexpr bool isLocked(int c, int i) {
  return c != 3 && c != 4 && i % 3 == 0 && i >= 2;
}

/// The wardrobe's lists, locks and overlays.
inline constexpr wardrobe::Setup kWardrobe = {kCategories,
                                              kListPositions,
                                              {"MV_Thumb_%d_%d.png", 500, isLocked},
                                              &MackUpSetting,
                                              MV_Indication};

}  // namespace makeover
