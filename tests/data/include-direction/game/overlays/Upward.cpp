#include "engine/ui/Button.h"
#include "game/core/Globals.h"
#include "game/menus/Level_Screen.h"
