/*
 * Keeps the activities in one fixed table whose row order is their numbering, shared by the picker
 * and the level lookup.
 */
#include "game/menus/Activities.h"

#include <iterator>

#include "engine/scene/Layer.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeover/MackOver_View.h"
#include "game/spa/Spa_View.h"

namespace {
constexpr Activity kActivities[] = {
    {"LV_Icon_1.png", "Spa_View", &Spa_View::createScene},
    {"LV_Icon_2.png", "MackOver_View", &MackOver_View::createScene},
    {"LV_Icon_3.png", "DressUp_View", &DressUp_View::createScene},
};
}  // namespace

std::span<const Activity> activities() {
  return kActivities;
}

const Activity* activityAt(int level) {
  // Levels count from 1 and rows from 0: 3 gives row 2, while 0 and 4 give null.
  if (level < 1 || level > static_cast<int>(std::size(kActivities))) return nullptr;
  return &kActivities[level - 1];
}
