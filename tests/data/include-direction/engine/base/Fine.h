#pragma once
#include <vector>
#include "engine/base/Geometry.h"
