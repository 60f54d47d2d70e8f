#include "game/overlays/Hand_Indication.h"

#include "game/app/GameScreen.h"

std::unique_ptr<Hand_Indication> Hand_Indication::create() { return makeScreen<Hand_Indication>(); }

bool Hand_Indication::init() { return zw::Layer::init(); }

void Hand_Indication::Particle(zw::Vec2, float, bool) {}
