#include "game/overlays/Hand_Indication.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/GameScreen.h"
#include "game/core/Layout.h"

std::unique_ptr<Hand_Indication> Hand_Indication::create() {
  return makeScreen<Hand_Indication>();
}

bool Hand_Indication::init() {
  return zw::Layer::init();
}

void Hand_Indication::Particle(zw::Vec2 position, float delay, bool phaseComplete) {
  auto emitter = zw::ParticleSystem::create(phaseComplete ? "PhaseCompleteParticle.plist"
                                                          : "play_particle.plist");
  emitter->setScale(layout::mf());
  emitter->setPosition(position);
  emitter->stopSystem();
  zw::ParticleSystem* added = addChild(std::move(emitter), 0);

  // The delayed start reads the member when it fires, not the emitter made here: a second burst
  // of the same kind within the delay takes over both starts (the older emitter stays silent).
  if (phaseComplete) {
    completeParticle = added;
    runAction(zw::Sequence(zw::DelayTime(delay),
                           zw::CallFunc([this] { completeParticle->resetSystem(); })));
  } else {
    burstParticle = added;
    runAction(zw::Sequence(zw::DelayTime(delay), zw::CallFunc([this] {
                             burstParticle->resetSystem();
                             zw::AudioEngine::instance().playEffect("Correct Put.mp3", false, 1.0f,
                                                                    0.0f, 1.0f);
                           })));
  }
}
