// The character selection: the characters paged by arrows; a tap on the one on show chooses
// it (isSelectedChar) and leads to the activity selection. Building it clears the item choices.
#pragma once

#include <memory>

#include "game/menus/PagingPicker.h"

class Character_Selection : public PagingPicker {
 public:
  Character_Selection();
  static std::unique_ptr<Character_Selection> create();
  static std::unique_ptr<zw::Scene> createScene();
  bool init() override;

  /// To the title screen, through the fade.
  void ReplaceHome() override;
  /// To the activity selection, through the fade.
  void ReplaceScene() override;

  Pages characterSprites;  ///< "CS_Character_%d.png", indexed by character number from 1
  zw::Sprite* homeButton = nullptr;

 protected:
  Pages& pageSprites() override { return characterSprites; }
  zw::Sprite*& backButton() override { return homeButton; }
};
