/*
 * Defines the state the screens share, with two resets of different reach: one clears only the
 * item choices, for a new character, the other also restores settings, device flags, banner state
 * and overlay pointers. The launch values are written out twice, in the definitions and in the
 * full reset, so a change to one must be made in both.
 */
#include "game/core/Globals.h"

#include "game/core/ObjClass.h"

#ifndef ZW_HOST_ACTIVITY_CLASS
// Used only when the build defines no class path of its own.
#define ZW_HOST_ACTIVITY_CLASS "org/zorbelwick/game/AppActivity"
#endif

int isSound = 1;
float Scale_XY = 1.0f;
int how_open = 1;
int isWhichLevel = 1;
int isSelectedChar = 1;
const char* AppActivityClassName = ZW_HOST_ACTIVITY_CLASS;

bool isIphon5 = false;
bool isIphon = false;
bool isIphon6 = false;

bool adShown = false;
float heightY = 0;
bool Addloaded = false;

int isHair = 0;
int isEyeBall = 0;
int isEyeLash = 0;
int isEyeBro = 0;
int isLips = 0;
int isBlush = 0;
int isEyeShadow = 0;
int isEaring = 0;
int isNecklash = 0;
int isDress = 0;
int isShoose = 0;
int isBag = 0;

setting_panel* SpaSetting = nullptr;
Hand_Indication* SV_Indication = nullptr;
setting_panel* MackUpSetting = nullptr;
Hand_Indication* MV_Indication[2] = {nullptr, nullptr};
setting_panel* DressUpSetting = nullptr;
Hand_Indication* DV_Indication[2] = {nullptr, nullptr};

void resetItemChoices() {
  isHair = isEyeBall = isEyeLash = isEyeBro = isLips = isBlush = 0;
  isEyeShadow = isEaring = isNecklash = isDress = isShoose = isBag = 0;
}

void resetGlobalsToLaunchValues() {
  isSound = 1;
  Scale_XY = 1.0f;
  how_open = 1;
  isWhichLevel = 1;
  isSelectedChar = 1;
  isIphon5 = isIphon = isIphon6 = false;
  adShown = false;
  heightY = 0;
  Addloaded = false;
  ObjClass::isAdShowing = false;
  resetItemChoices();
  // Pointers are only nulled, not deleted, because these globals do not own the overlays.
  SpaSetting = MackUpSetting = DressUpSetting = nullptr;
  SV_Indication = nullptr;
  MV_Indication[0] = MV_Indication[1] = DV_Indication[0] = DV_Indication[1] = nullptr;
}
