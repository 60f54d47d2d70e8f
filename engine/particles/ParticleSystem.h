// Particle emitters loaded from property-list files (gravity and radius modes). Particles are
// born in the parent's space at the emitter's position and stay there when the emitter moves;
// the emitter's scale, rotation and mirroring apply to their offsets and sizes. All particles
// of one emitter are drawn in one batch from a fixed pool of maxParticles.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace zw {

/// What a particle file describes. Every "x, xVariance" pair yields x + xVariance * r per
/// particle, r uniform in [-1, 1]. Angles in degrees; sizes and distances in points.
struct ParticleConfig {
  enum class Mode { Gravity = 0, Radius = 1 };

  int maxParticles = 0;
  float duration = -1;     ///< seconds of emission after a (re)start; negative: for ever
  float emissionRate = 0;  ///< particles per second
  Mode mode = Mode::Gravity;
  float life = 0, lifeVariance = 0;
  float angle = 0, angleVariance = 0;  ///< 0 = +x, counter-clockwise
  Vec2 sourceVariance;  ///< half-extent of the birth area around the emitter (gravity mode)
  float startSize = 0, startSizeVariance = 0;
  float finishSize = -1, finishSizeVariance = 0;  ///< finishSize -1: the start size
  float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;  ///< clockwise
  Color4F startColor, startColorVariance{0, 0, 0, 0};
  Color4F finishColor, finishColorVariance{0, 0, 0, 0};
  BlendFunc blend{blend::kSrcAlpha, blend::kOneMinusSrcAlpha};  ///< as written in the file

  // Gravity mode.
  Vec2 gravity;
  float speed = 0, speedVariance = 0;
  float radialAccel = 0, radialAccelVariance = 0;
  float tangentialAccel = 0, tangentialAccelVariance = 0;
  bool rotationIsDir = false;

  // Radius mode.
  float maxRadius = 0, maxRadiusVariance = 0;
  float minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;

  std::string textureFileName;
  std::string textureImageData;  ///< base64, possibly of gzip data
};

class ParticleSystem : public Node {
 public:
  /// One living particle. Positions are relative to where the emitter stood at its birth, in
  /// the emitter's own (unscaled) axes.
  struct Particle {
    Vec2 origin;    ///< the emitter's position in the parent's space at birth
    Vec2 pos;       ///< offset from origin
    Vec2 velocity;  ///< gravity mode
    float radialAccel = 0, tangentialAccel = 0;                          ///< gravity mode
    float angle = 0, radius = 0, deltaRadius = 0, degreesPerSecond = 0;  ///< radius mode
    Color4F startColor, endColor;
    float startSize = 0, endSize = 0;
    float startSpin = 0, endSpin = 0;
    float life = 0, timeToLive = 0;
    // Current values, refreshed each step.
    Color4F color;
    float size = 0, spin = 0;
  };

  /// Never null: a missing or malformed file logs one line, records a `missing` trace event and
  /// gives an emitter that emits nothing.
  static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
  /// An emitter from a description already in memory; `texture` may be null (nothing drawn).
  static std::unique_ptr<ParticleSystem> createWithConfig(const ParticleConfig& config,
                                                          TexturePtr texture);

  /// No new particles; the living ones finish their lives.
  void stopSystem();
  /// Removes every living particle and emits afresh; the duration counts from now.
  void resetSystem();
  /// True while the emitter emits (not stopped, within its duration).
  bool isActive() const { return active_; }
  /// False for the inert emitter of a file that did not load.
  bool isLoaded() const { return loaded_; }
  size_t particleCount() const { return count_; }
  std::span<const Particle> particles() const { return {pool_.data(), count_}; }
  /// Where particle i is now, in the parent's coordinates (the emitter's transform applied).
  Vec2 particlePosition(size_t i) const;

  const ParticleConfig& config() const { return config_; }
  const TexturePtr& texture() const { return texture_; }
  /// The blend the particles are drawn with (source alpha becomes one on premultiplied pictures).
  BlendFunc blendFunc() const { return drawBlend_; }

  /// Advances the system by dt seconds; the per-frame schedule calls it while on stage.
  void update(float dt);

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& r, const AffineTransform& parentToWorld) override;
  void draw(Renderer& r, const AffineTransform& world) override;

  ParticleSystem();

 private:
  void configure(const ParticleConfig& config, TexturePtr texture);
  void emit(Vec2 origin);
  void stepParticle(Particle& p, float dt) const;

  ParticleConfig config_;
  TexturePtr texture_;
  BlendFunc drawBlend_ = BlendFunc::premultiplied();
  std::vector<Particle> pool_;  // sized maxParticles once; never grows
  std::vector<Quad> quads_;     // drawing scratch, same capacity
  size_t count_ = 0;
  double elapsed_ = 0;
  double emitCounter_ = 0;
  bool active_ = false;
  bool loaded_ = false;
  AffineTransform parentToWorld_;
};

}  // namespace zw
