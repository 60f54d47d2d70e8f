#pragma once
#include "../scene/Node.h"
#include "game/app/Globals.h"
