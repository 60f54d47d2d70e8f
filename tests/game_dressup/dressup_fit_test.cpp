// The category column and every item list, at the places the layout gives them, show their
// pictures whole on their panels: none runs under a panel's edge or off the screen.
#include "game/dressup/DressUp_View.h"
#include "game_makeover/ShownWhole.h"
#include "game_makeover/WardrobeFixture.h"

namespace wardrobe_test {
namespace {

using DressUpFit = WardrobeFixture;

TEST_F(DressUpFit, TheCategoryColumnAndEveryListShowTheirPicturesWholeOnTheirPanels) {
  DressUp_View* v = enter<DressUp_View>();
  expectShownWhole("the category column", v->categoryList, v->categoryButtons, 6, v->leftPanel);
  for (int c = 0; c < 6; ++c)
    expectShownWhole("list " + std::to_string(c), v->itemLists[c], v->itemButtons[c], 10,
                     v->rightPanel);
}

}  // namespace
}  // namespace wardrobe_test
