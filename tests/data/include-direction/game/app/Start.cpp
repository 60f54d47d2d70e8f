#include "game/menus/Main_Screen.h"
