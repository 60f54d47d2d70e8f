// The dress-up's fixed tables: categories and where each item list stands (design points).
#pragma once

#include <iterator>

#include "engine/base/Geometry.h"
#include "game/core/Globals.h"
#include "game/dressup/DressUp_View.h"
#include "game/wardrobe/WardrobeScreen.h"

namespace dressup {

/// By category: the choice global, the picture pattern and the bursts of a put-on item.
inline constexpr wardrobe::WornCategory kCategories[] = {
    {&isHair, "DV_HairCrown_Use_%d.png", {{369, 858}, {}}, 1},
    {&isDress, "DV_Dress_Use_%d.png", {{380, 583}, {}}, 1},
    {&isNecklash, "DV_NeckLash_Use_%d.png", {{372, 718}, {}}, 1},
    {&isEaring, "DV_Earing_Use_%d.png", {{338, 780}, {418, 780}}, 2},
    {&isBag, "DV_Bag_Use_%d.png", {{245, 449}, {}}, 1},
    {&isShoose, "DV_Shoese_Use_%d.png", {{382, 115}, {}}, 1},
};

inline constexpr zw::Vec2 kListPositions[] = {
    {637, 174}, {632, 169}, {633, 168}, {636, 168}, {632, 168}, {653, 162},
};

static_assert(std::size(kCategories) == DressUp_View::kCategories &&
              std::size(kListPositions) == DressUp_View::kCategories);

/// Items 4, 7 and 10 of every category.
constexpr bool isLocked(int, int i) {
  return i % 3 == 0 && i >= 2;
}

/// The wardrobe's lists, locks and overlays.
inline constexpr wardrobe::Setup kWardrobe = {kCategories,
                                              kListPositions,
                                              {"DV_Thumb_%d_%d.png", 620, isLocked},
                                              &DressUpSetting,
                                              DV_Indication};

}  // namespace dressup
