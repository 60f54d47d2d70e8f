/*
 * Simulates one emitter's particles on the CPU and draws them as a single batch of quads.
 * configure() sizes the pool and starts emission; a scheduled step then calls update(), which
 * ages, removes and moves the living particles before adding new ones. The living always fill the
 * first count_ slots of pool_, and draw() builds quads from just those. visit() must run before
 * draw(), because it saves the parent's transform that draw() works from. The step is dropped once
 * emission has ended and the last particle has died, and resetSystem() brings it back.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/particles/ParticleFile.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"

namespace zw {
namespace {

constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;
constexpr const char* kStepKey = "particles.step";
// A broken file must not ask for gigabytes; no effect of the game comes near this.
constexpr int kMaxPool = 100000;
// Absorbs the rounding of summed 1/60 s steps, so whole-frame lives and rates come out exact.
constexpr double kTimeEpsilon = 1e-5;

// A zero variance returns base exactly and draws no random number.
float vary(float base, float variance) {
  return variance == 0 ? base : base + variance * particleRandom().minus1to1();
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

Color4F varyColor(const Color4F& base, const Color4F& var) {
  return {clamp01(vary(base.r, var.r)), clamp01(vary(base.g, var.g)), clamp01(vary(base.b, var.b)),
          clamp01(vary(base.a, var.a))};
}

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// The range test relies on the factors from kSrcColor to kOneMinusDstColor being numbered without
// gaps.
bool isBlendFactor(uint32_t f) {
  return f == blend::kZero || f == blend::kOne ||
         (f >= blend::kSrcColor && f <= blend::kOneMinusDstColor);
}

// Clamping first keeps the cast from wrapping; 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
  auto ps = std::make_unique<ParticleSystem>();
  std::string path = FileUtils::instance().fullPathForFilename(plistFile);
  ParticleConfig config;
  std::string error = path.empty() ? "not found" : "";
  // Success is judged below by an empty error, so a failure that gave no reason needs one here.
  if (error.empty() && !loadParticleFile(path, config, error) && error.empty())
    error = "unreadable";
  if (!error.empty()) {
    log("particles: cannot load \"%s\" (%s); the emitter stays empty", plistFile.c_str(),
        error.c_str());
    traceRecord(TraceEvent("missing").str("file", plistFile));
    // configure() has not run, so loaded_ stays false: update() returns at once and resetSystem()
    // cannot activate the emitter.
    return ps;
  }
  ps->configure(config, loadParticleTexture(config, path, plistFile));
  return ps;
}

std::unique_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                                 TexturePtr texture) {
  auto ps = std::make_unique<ParticleSystem>();
  ps->configure(config, std::move(texture));
  return ps;
}

void ParticleSystem::configure(const ParticleConfig& config, TexturePtr texture) {
  config_ = config;
  if (config_.maxParticles > kMaxPool) {
    log("particles: %d particles asked for; limited to %d", config_.maxParticles, kMaxPool);
    config_.maxParticles = kMaxPool;
  }
  // This must come before the casts to size_t below, where -1 would become an enormous pool.
  config_.maxParticles = std::max(config_.maxParticles, 0);
  texture_ = std::move(texture);
  BlendFunc b = config_.blend;
  // An unknown source factor passes through kSrcAlpha here and so ends up as kOne below.
  if (!isBlendFactor(b.src)) b.src = blend::kSrcAlpha;
  if (!isBlendFactor(b.dst)) b.dst = blend::kOneMinusSrcAlpha;
  // Every picture is premultiplied, so its colour already carries the alpha.
  if (b.src == blend::kSrcAlpha) b.src = blend::kOne;
  drawBlend_ = b;
  // Both arrays get the same length because draw() writes the quad of particle i at index i.
  pool_.assign(static_cast<size_t>(config_.maxParticles), Particle{});
  quads_.assign(static_cast<size_t>(config_.maxParticles), Quad{});
  // Set before the reset, which copies loaded_ into active_.
  loaded_ = true;
  resetSystem();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  count_ = 0;
  elapsed_ = 0;
  emitCounter_ = 0;
  active_ = loaded_;
  // A finished emitter gave up its step; a restarted one needs it again.
  if (active_ && isRunning() && Director::instance() && !isScheduled(kStepKey))
    schedule(kStepKey, [this](float dt) { update(dt); });
}

// Only the linear part of the transform is used: the translation comes from the origin stored at
// birth, so moving the emitter leaves living particles in place. The index is not checked and must
// be below particleCount().
Vec2 ParticleSystem::particlePosition(size_t i) const {
  const Particle& p = pool_[i];
  AffineTransform t = nodeToParentTransform();
  return {p.origin.x + t.a * p.pos.x + t.c * p.pos.y, p.origin.y + t.b * p.pos.x + t.d * p.pos.y};
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  if ((active_ || count_ > 0) && Director::instance())
    schedule(kStepKey, [this](float dt) { update(dt); });
}

// The pool and the clocks are kept, so an emitter that enters again goes on from where it stopped.
void ParticleSystem::onExit() {
  unschedule(kStepKey);
  Node::onExit();
}

void ParticleSystem::update(float dt) {
  if (!loaded_) return;
  for (size_t i = 0; i < count_;) {
    Particle& p = pool_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= kTimeEpsilon) {
      // Order among particles does not matter; filling the hole keeps the pool dense.
      p = pool_[--count_];
      // The index stays put so that the particle moved into this slot is aged in this step too.
      continue;
    }
    stepParticle(p, dt);
    ++i;
  }
  if (active_) {
    double emitTime = dt;
    // The last step emits only for the time left: with a duration of 1, 0.95 elapsed and a dt of
    // 0.1, it counts 0.05 seconds.
    if (config_.duration >= 0) emitTime = std::min(emitTime, config_.duration - elapsed_);
    elapsed_ += dt;
    if (emitTime > 0 && config_.emissionRate > 0) {
      // Fractions carry over between steps: 90 per second at 1/60 s adds 1.5, so one particle is
      // born and 0.5 waits; the next step reaches 2 and gives two.
      emitCounter_ += config_.emissionRate * emitTime;
      double whole = std::floor(emitCounter_ + kTimeEpsilon);
      // The epsilon can round a count just under a whole number up, which would leave a tiny
      // negative remainder.
      emitCounter_ = std::max(0.0, emitCounter_ - whole);
      // All births of this step share one origin, and they first move in the next update, as the
      // loop above has already run.
      Vec2 origin = nodeToParentTransform().apply({0, 0});
      // A full pool drops what does not fit rather than bursting when room frees up.
      for (double n = whole; n > 0 && count_ < pool_.size(); --n) emit(origin);
    }
    if (config_.duration >= 0 && elapsed_ + kTimeEpsilon >= config_.duration) active_ = false;
  }
  // A finished emitter stays on its parent (bursts are kept); it should cost nothing there.
  if (!active_ && count_ == 0) unschedule(kStepKey);
}

// The caller must make sure that the pool has a free slot; nothing here checks it.
void ParticleSystem::emit(Vec2 origin) {
  const ParticleConfig& c = config_;
  Particle& p = pool_[count_++];
  // Clears what the slot's previous particle left, including fields that the current mode does not
  // set.
  p = Particle{};
  p.origin = origin;
  p.life = p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVariance));
  p.startColor = varyColor(c.startColor, c.startColorVariance);
  p.endColor = varyColor(c.finishColor, c.finishColorVariance);
  p.startSize = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
  // Exactly -1 means no change of size, and the finish variance is then ignored.
  p.endSize =
      c.finishSize == -1 ? p.startSize : std::max(0.0f, vary(c.finishSize, c.finishSizeVariance));
  p.startSpin = vary(c.startSpin, c.startSpinVariance);
  p.endSpin = vary(c.endSpin, c.endSpinVariance);
  float angle = vary(c.angle, c.angleVariance) * kDegToRad;
  Vec2 dir{std::cos(angle), std::sin(angle)};
  if (c.mode == ParticleConfig::Mode::Gravity) {
    p.pos = {vary(0, c.sourceVariance.x), vary(0, c.sourceVariance.y)};
    p.velocity = dir * vary(c.speed, c.speedVariance);
    p.radialAccel = vary(c.radialAccel, c.radialAccelVariance);
    p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVariance);
  } else {
    // The circle is centred on the emitter itself, so the birth area does not apply here.
    p.angle = angle;
    p.radius = vary(c.maxRadius, c.maxRadiusVariance);
    float endRadius = vary(c.minRadius, c.minRadiusVariance);
    // The radius moves evenly from the first value to the second: from 100 to 20 over 2 seconds is
    // -40 per second. A zero life would divide by zero.
    p.deltaRadius = p.life > 0 ? (endRadius - p.radius) / p.life : 0;
    p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVariance);
    p.pos = dir * p.radius;
  }
  p.color = p.startColor;
  p.size = p.startSize;
  p.spin = p.startSpin;
  // A particle at rest has no direction and keeps its start spin. Velocity (0, 1) is 90 degrees
  // counter-clockwise, hence a spin of -90.
  if (c.mode == ParticleConfig::Mode::Gravity && c.rotationIsDir &&
      (p.velocity.x != 0 || p.velocity.y != 0))
    p.spin = -std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
}

void ParticleSystem::stepParticle(Particle& p, float dt) const {
  const ParticleConfig& c = config_;
  // The fraction of life used up, with dt already taken off by update(): life 2 with 0.5 left
  // gives 0.75, so a size going from 10 to 30 is now 25.
  float t = p.life > 0 ? 1.0f - p.timeToLive / p.life : 1.0f;
  p.color = {lerp(p.startColor.r, p.endColor.r, t), lerp(p.startColor.g, p.endColor.g, t),
             lerp(p.startColor.b, p.endColor.b, t), lerp(p.startColor.a, p.endColor.a, t)};
  p.size = lerp(p.startSize, p.endSize, t);
  p.spin = lerp(p.startSpin, p.endSpin, t);
  if (c.mode == ParticleConfig::Mode::Gravity) {
    Vec2 radial;
    float len = p.pos.length();
    // On the origin itself there is no outward direction, and dividing by the length would fail.
    if (len > 0) radial = p.pos / len;
    // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    Vec2 tangential{-radial.y, radial.x};
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
    // Velocity changes before position, so this step's acceleration already counts in this step's
    // move.
    p.velocity += accel * dt;
    p.pos += p.velocity * dt;
    // Spin is clockwise, travel angles counter-clockwise.
    if (c.rotationIsDir && (p.velocity.x != 0 || p.velocity.y != 0))
      p.spin = -std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
  } else {
    p.angle += p.degreesPerSecond * kDegToRad * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
  }
}

void ParticleSystem::visit(Renderer& r, const AffineTransform& parentToWorld) {
  if (count_ == 0 && childCount() == 0) return;  // nothing to draw, nothing below
  parentToWorld_ = parentToWorld;
  Node::visit(r, parentToWorld);
}

void ParticleSystem::draw(Renderer& r, const AffineTransform&) {
  if (count_ == 0 || !texture_) return;
  // Particles live in the parent's space; the emitter's own transform only shapes their
  // offsets and sizes (so a negative X scale mirrors the whole effect).
  const AffineTransform& w = parentToWorld_;
  AffineTransform e = nodeToParentTransform();
  // The product of both linear parts, with no translation, since each particle's origin already
  // places it.
  AffineTransform k{w.a * e.a + w.c * e.b,
                    w.b * e.a + w.d * e.b,
                    w.a * e.c + w.c * e.d,
                    w.b * e.c + w.d * e.d,
                    0,
                    0};
  float opacity = static_cast<float>(this->opacity()) / 255.0f;
  // A picture stored without its transparent borders covers only its part of the square.
  const Size full = texture_->contentSize();
  const Rect& kept = texture_->storedRect();
  // Maps the stored part onto a square running from -1 to 1: a width of 100 kept from 25 to 75
  // gives -0.5 and 0.5. Picture rows count downwards, so the vertical edges below are flipped.
  const float left = 2 * kept.minX() / full.width - 1, right = 2 * kept.maxX() / full.width - 1;
  const float top = 1 - 2 * kept.minY() / full.height;
  const float bottom = 1 - 2 * kept.maxY() / full.height;
  for (size_t i = 0; i < count_; ++i) {
    const Particle& p = pool_[i];
    Vec2 centre = w.apply(p.origin) + k.apply(p.pos);
    float h = p.size * 0.5f;
    Vec2 ex, ey;  // half-diagonals of the rotated square, in world units
    // The same result as the general case at angle zero, without the sine and cosine.
    if (p.spin == 0) {
      ex = {k.a * h, k.b * h};
      ey = {k.c * h, k.d * h};
    } else {
      float rad = p.spin * kDegToRad, cs = std::cos(rad) * h, sn = std::sin(rad) * h;
      ex = k.apply({cs, -sn});
      ey = k.apply({sn, cs});
    }
    // Colour is multiplied by alpha to match the premultiplied blend: red 1 at alpha 0.5 is stored
    // as 128.
    float a = clamp01(p.color.a) * opacity;
    Color4B col{toByte(p.color.r * a), toByte(p.color.g * a), toByte(p.color.b * a), toByte(a)};
    Quad& q = quads_[i];
    auto corner = [&](float fx, float fy, float u, float v) {
      return Vertex{centre.x + ex.x * fx + ey.x * fy, centre.y + ex.y * fx + ey.y * fy, u, v, col};
    };
    q.bl = corner(left, bottom, 0, 1);
    q.br = corner(right, bottom, 1, 1);
    q.tl = corner(left, top, 0, 0);
    q.tr = corner(right, top, 1, 0);
  }
  r.drawQuads(texture_, drawBlend_, quads_.data(), count_);
}

}  // namespace zw
