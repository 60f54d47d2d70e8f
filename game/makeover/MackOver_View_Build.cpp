// Building the makeover: overlays, the picture stack, the paged category panel and the nine item
// lists, all at once, so nothing is loaded while the player browses.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/core/Globals.h"
#include "game/core/Layout.h"
#include "game/makeover/MackOver_Tables.h"
#include "game/makeover/MackOver_View.h"
#include "game/wardrobe/ItemLists.h"

namespace {
using layout::addPicture;
}  // namespace

// The order matters: currentPage is reset before buildPagedPanel, which puts that page at (0, 0)
// and the others off-screen. buildPanel then needs the page layers made there, and startJump comes
// after buildPanel has filled categoryIcons.
bool MackOver_View::init() {
  if (!ActivityScreen::init()) return false;
  currentPage = 0;
  currentCategory = 0;

  buildOverlays();
  buildPictures();
  buildPagedPanel("MV_Panel.png", 382, 89, 0);
  buildPanel();
  sidePanel = addPicture(this, "MV_Side_panel.png", 693, 596);
  buildItemLists();

  Selected_Layar_Manage();
  startJump(currentCategory);

  buildTail();
  return true;
}

// With one z-order for all the pictures, the order of the calls decides what covers what: the eye
// whites and eyeballs go in before the body, the make-up and jewellery after it. This is not the
// table's order: the eye shadow, kCategories[6], is added ahead of the lashes, kCategories[2].
void MackOver_View::buildPictures() {
  using makeover::kCategories;
  backgroundSprite = layout::addPictureAt(this, "MakeOverBG.png", layout::centre());

  characterLayer = addChild(zw::Layer::create(), 0);
  characterLayer->setPosition(0, 0);
  zw::Layer* ch = characterLayer;
  eyeWhiteLeft = addPicture(ch, "Char_White_1_1.png", 292, 579);
  eyeWhiteRight = addPicture(ch, "Char_White_1_2.png", 491, 579);
  eyeBallSprite = addPicture(ch, pictureName(kCategories[1].pattern, isEyeBall), 395, 581);
  bodySprite = addPicture(ch, pictureName("Char_Body_%d.png", isSelectedChar), 384, 512);
  eyeBrowSprite = addPicture(ch, pictureName(kCategories[3].pattern, isEyeBro), 392, 652);
  eyeShadowSprite = addPicture(ch, pictureName(kCategories[6].pattern, isEyeShadow), 393, 606);
  eyeLashSprite = addPicture(ch, pictureName(kCategories[2].pattern, isEyeLash), 393, 592);
  lipsSprite = addPicture(ch, pictureName(kCategories[4].pattern, isLips), 393, 403);
  blushSprite = addPicture(ch, pictureName(kCategories[5].pattern, isBlush), 392, 470);
  necklaceSprite = addPicture(ch, pictureName(kCategories[8].pattern, isNecklash), 385, 78);
  hairCrownSprite = addPicture(ch, pictureName(kCategories[0].pattern, isHair), 384, 512);
  earringSprite = addPicture(ch, pictureName(kCategories[7].pattern, isEaring), 393, 428);
}

void MackOver_View::buildPanel() {
  for (int c = 0; c < kCategories; ++c) {
    const makeover::Icon& icon = makeover::kIcons[c];
    // Each icon is a child of its page and moves with it: icon 3 stands at design point (570, 100)
    // of page 1, which waits off-screen until it slides in. Picture numbers start at 0 here, and
    // the loop fills slots 0 to 8 of the ten in categoryIcons.
    categoryIcons[c] = addPicture(panelPages[icon.page], pictureName("MV_PanalTool_%d.png", c),
                                  icon.position.x, icon.position.y);
  }
}
