// The game state shared by every screen: plain globals, one definition each. Screens hand
// nothing to each other directly; they write these and the next screen reads them when built.
#pragma once

class setting_panel;
class Hand_Indication;

extern int isSound;         ///< 1 sound on, 0 off
extern float Scale_XY;      ///< extra factor on the title screen's vertical scales
extern int how_open;        ///< settings panel layout: 1 a column, 0 a row
extern int isWhichLevel;    ///< activity on show or chosen, its row from 1 (game/menus/Activities)
extern int isSelectedChar;  ///< character on show or chosen, 1 to kCharacterCount
/// The characters to choose from; every character picture comes in this many.
inline constexpr int kCharacterCount = 3;
extern const char* AppActivityClassName;  ///< JNI class path of the host activity

extern bool isIphon5;
extern bool isIphon;
extern bool isIphon6;

extern bool adShown;    ///< the banner "home" has been asked to show
extern float heightY;   ///< frame height of the view in pixels, taken at start-up
extern bool Addloaded;  ///< the banner is available and shown (refreshed every frame)

// Item choices: 0 none, n >= 1 item n.
extern int isHair;
extern int isEyeBall;
extern int isEyeLash;
extern int isEyeBro;
extern int isLips;
extern int isBlush;
extern int isEyeShadow;
extern int isEaring;
extern int isNecklash;
extern int isDress;
extern int isShoose;
extern int isBag;

// Overlays of the activity on stage; non-owning, set by each build and cleared when that
// activity goes (null while none is on stage).
extern setting_panel* SpaSetting;
extern Hand_Indication* SV_Indication;
extern setting_panel* MackUpSetting;
extern Hand_Indication* MV_Indication[2];
extern setting_panel* DressUpSetting;
extern Hand_Indication* DV_Indication[2];

/// Sets the twelve item choices to 0 (title screen and character selection).
void resetItemChoices();
/// Puts every global back to its launch value, as a new process has them (players and tests).
void resetGlobalsToLaunchValues();
