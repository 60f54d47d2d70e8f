// Every item list, at the place the layout gives it, shows its thumbnails whole on the side
// panel: none runs under the panel's edge or off the screen.
#include "game/makeover/MackOver_View.h"
#include "game_makeover/ShownWhole.h"
#include "game_makeover/WardrobeFixture.h"

namespace wardrobe_test {
namespace {

using MakeoverFit = WardrobeFixture;

TEST_F(MakeoverFit, EveryListShowsItsThumbnailsWholeOnTheSidePanel) {
  MackOver_View* v = enter<MackOver_View>();
  for (int c = 0; c < 9; ++c)
    expectShownWhole("list " + std::to_string(c), v->itemLists[c], v->itemButtons[c], 10,
                     v->sidePanel);
}

}  // namespace
}  // namespace wardrobe_test
