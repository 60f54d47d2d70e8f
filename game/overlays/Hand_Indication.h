// The celebration overlay the activities place above their content: a small sparkle burst with
// a chime, or the large phase-complete burst. It has no sprites of its own and takes no input.
#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace zw {
class ParticleSystem;
}

class Hand_Indication : public zw::Layer {
 public:
  static std::unique_ptr<Hand_Indication> create();
  bool init() override;

  /// A burst at `position` (overlay coordinates) after `delay` seconds: the phase-complete
  /// confetti when `phaseComplete`, else the sparkle with the chime.
  void Particle(zw::Vec2 position, float delay, bool phaseComplete);

  zw::ParticleSystem* burstParticle = nullptr;     ///< newest small burst emitter
  zw::ParticleSystem* completeParticle = nullptr;  ///< newest phase-complete emitter
};
