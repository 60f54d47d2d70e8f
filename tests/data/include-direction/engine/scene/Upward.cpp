#include "engine/scene/Node.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
