#pragma once
#include "../scene/Node.h"
#include "game/core/Globals.h"
