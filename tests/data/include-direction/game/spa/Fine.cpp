#include <vector>
#include "engine/scene/Node.h"
#include "game/overlays/setting_panel.h"
#include "game/core/Layout.h"
