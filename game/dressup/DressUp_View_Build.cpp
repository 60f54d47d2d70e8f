// Building the dress-up: overlays, the full-length picture stack with the makeover's face, the
// category list and the six item lists, all at once.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/core/Globals.h"
#include "game/core/Layout.h"
#include "game/dressup/DressUp_Tables.h"
#include "game/dressup/DressUp_View.h"
#include "game/wardrobe/ItemLists.h"

namespace {
using layout::addPicture;
}  // namespace

// A failed base init returns before anything is built here. currentCategory is set early because
// buildCategoryList starts the wobble of that button. Each side panel is added ahead of the lists
// that stand on it, since the left panel and the category list share z-order 0.
bool DressUp_View::init() {
  if (!ActivityScreen::init()) return false;
  currentCategory = 0;
  how_open = 0;  // before the panel is built: it reads it to lay its buttons out in a row

  buildOverlays();
  buildPictures();
  leftPanel = addPicture(this, "DV_LeftPnl.png", 72, 480);
  buildCategoryList();
  rightPanel = addPicture(this, "DV_RightPnl.png", 688, 480);
  buildItemLists();

  buildTail();
  return true;
}

// All the character's pictures share z-order 0, so the order of the calls is what layers them: the
// dress follows the body, and the bag goes between the hand and the front of the hand. kCategories
// here is the table from dressup, not the class constant of six, so kCategories[5] is the row of
// the shoes.
void DressUp_View::buildPictures() {
  using dressup::kCategories;
  // The centre is already in window coordinates, so it must not pass through point() again: on a
  // 1536 x 2048 window it is (768, 1024), and addPicture would scale that to the corner at (1536,
  // 2048).
  backgroundSprite = layout::addPictureAt(this, "DV_BG.png", layout::centre());

  characterLayer = addChild(zw::Layer::create(), 0);
  characterLayer->setPosition(0, 0);
  zw::Layer* ch = characterLayer;
  eyeWhiteSprite = addPicture(ch, "DV_Char_EyeWhite_1.png", 378, 816);
  eyeBallSprite = addPicture(ch, pictureName("DV_Char_Eyeball_%d.png", isEyeBall), 377, 815);
  bodySprite = addPicture(ch, pictureName("DV_Char_Body_%d.png", isSelectedChar), 369, 476);
  eyeBrowSprite = addPicture(ch, pictureName("DV_EyeBro_Use_%d.png", isEyeBro), 375, 827);
  eyeShadowSprite = addPicture(ch, pictureName("DV_EyeShaow_Use_%d.png", isEyeShadow), 377, 820);
  eyeLashSprite = addPicture(ch, pictureName("DV_EyeLash_Use_%d.png", isEyeLash), 377, 816);
  lipsSprite = addPicture(ch, pictureName("DV_Lips_Use_%d.png", isLips), 377, 773);
  blushSprite = addPicture(ch, pictureName("DV_Blush_Use_%d.png", isBlush), 379, 787);
  shoesSprite = addPicture(ch, pictureName(kCategories[5].pattern, isShoose), 380, 121);
  dressSprite = addPicture(ch, pictureName(kCategories[1].pattern, isDress), 359, 417);
  necklaceSprite = addPicture(ch, pictureName(kCategories[2].pattern, isNecklash), 374, 709);
  handSprite = addPicture(ch, pictureName("DV_Char_Hand_%d.png", isSelectedChar), 368, 475);
  hairCrownSprite = addPicture(ch, pictureName(kCategories[0].pattern, isHair), 375, 764);
  earringSprite = addPicture(ch, pictureName(kCategories[3].pattern, isEaring), 379, 778);
  bagSprite = addPicture(ch, pictureName(kCategories[4].pattern, isBag), 252, 473);
  handFrontSprite =
      addPicture(ch, pictureName("DV_Char_HandFront_%d.png", isSelectedChar), 248, 468);
}

void DressUp_View::buildCategoryList() {
  categoryList = addChild(zw::ui::ListView::create(), 0);
  wardrobe::styleList(categoryList);
  categoryList->setPosition(layout::point(2, 165));

  for (int c = 0; c < kCategories; ++c) {
    auto button = zw::ui::Button::create(pictureName("DV_PanalIcon_%d.png", c + 1), "", "");
    button->setEnabled(true);
    // The tag holds the category number, counted from 0, while the icon pictures count from 1:
    // category 0 shows DV_PanalIcon_1.png.
    button->setTag(c);
    button->addTouchEventListener(
        [this](zw::Node* sender, zw::ui::TouchEventType type) { MainButtonClick(sender, type); });
    // The move hands the button to the list, so `button` is empty from here on and only the
    // pointer returned by addItem can be used later.
    categoryButtons[c] = categoryList->addItem(std::move(button));
  }
  wardrobe::layoutColumn(categoryList, categoryButtons, kCategories, 620, -1);
  startWobble(currentCategory);
}

// Swings the button to 10 degrees and back, 0.2 s each way, until MainButtonClick stops it.
// categoryButtons[c] must be filled by then, so buildCategoryList calls this last.
void DressUp_View::startWobble(int c) {
  categoryButtons[c]->runAction(
      zw::RepeatForever(zw::Sequence(zw::RotateTo(0.2, 10), zw::RotateTo(0.2, 0))));
}
