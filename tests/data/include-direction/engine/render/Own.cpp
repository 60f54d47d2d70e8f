#include "engine/render/detail/DrawList.h"
