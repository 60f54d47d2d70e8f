#pragma once
#include "platform/common/GameSession.h"
#include "Layout.h"
