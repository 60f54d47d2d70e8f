#include "engine/render/passes/FillCuller.h"
