// The menus' side of the shared parts' navigation (game/core/Navigation.h).
#pragma once

#include "game/core/Navigation.h"

/// The activity list and the activities' table, as the start-up installs them.
Navigation menuNavigation();
