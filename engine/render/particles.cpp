/*
 * Simulates particles on the CPU and supplies their size and opacity. Emitting draws each
 * particle's random traits from one seeded generator and appends it to a list; onFrame then ages,
 * moves and removes them. Positions and velocities are in world space, so particles already
 * launched do not follow the emitter. The list stays in order of emission, which lets a full
 * system drop its oldest from the front.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/colliders.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace brio {

namespace {
// A check returns null to accept a value and a message to reject it. NaN fails both comparisons
// and is rejected.
const char* share(const float& v) { return v >= 0 && v <= 1 ? nullptr : "must be between 0 and 1"; }
const char* atLeastOne(const int& v) { return v >= 1 ? nullptr : "must be at least 1"; }
}  // namespace

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
  d.field("look", &ParticleSystem::look)
      .field("maxParticles", &ParticleSystem::maxParticles, atLeastOne)
      .field("lifetime", &ParticleSystem::lifetime, valueCheck::positive)
      .field("lifetimeVariation", &ParticleSystem::lifetimeVariation, share)
      .field("speed", &ParticleSystem::speed, valueCheck::notNegative)
      .field("speedVariation", &ParticleSystem::speedVariation, share)
      .field("direction", &ParticleSystem::direction)
      .field("spread", &ParticleSystem::spread, valueCheck::notNegative)
      .field("area", &ParticleSystem::area)
      .field("startSize", &ParticleSystem::startSize, valueCheck::notNegative)
      .field("endSize", &ParticleSystem::endSize, valueCheck::notNegative)
      .field("gravity", &ParticleSystem::gravity)
      .field("drag", &ParticleSystem::drag, valueCheck::notNegative)
      .field("spinSpeed", &ParticleSystem::spinSpeed)
      .field("colors", &ParticleSystem::colors)
      .field("seed", &ParticleSystem::seed);
}

// Going through 32 bits first keeps a negative seed from being sign-extended: -1 becomes
// 4294967295.
void ParticleSystem::onCreate() { random_.setSeed(static_cast<uint64_t>(static_cast<uint32_t>(seed))); }

Vec3 ParticleSystem::launchDirection() {
  Vec3 axis = direction.sqrLength() > 1e-8f ? direction.normalized() : Vec3::up();
  // A direction in the cone round the axis, uniform over the cone's cap.
  float cosMax = std::cos(std::min(spread, 180.0f) * kDegToRad);
  // Equal steps in the cosine cover equal areas of a sphere, so drawing c evenly avoids crowding
  // at the axis. A spread of 0 gives the axis itself, 90 a hemisphere and 180 the full sphere. The
  // max guards the root against rounding.
  float c = random_.range(cosMax, 1.0f), s = std::sqrt(std::max(0.0f, 1 - c * c));
  float turn = random_.range(0.0f, 2 * kPi);
  // Crossing with up would give almost nothing for a near-vertical axis, so right is used there.
  Vec3 side = std::fabs(axis.y) < 0.9f ? axis.cross(Vec3::up()).normalized() : axis.cross(Vec3::right()).normalized();
  Vec3 other = axis.cross(side);
  Vec3 local = axis * c + side * (s * std::cos(turn)) + other * (s * std::sin(turn));
  return transform().rotation() * local;
}

void ParticleSystem::emit(int count, Vec3 carry) {
  for (int i = 0; i < count; ++i) {
    Vec3 offset{random_.range(-0.5f, 0.5f) * area.x, random_.range(-0.5f, 0.5f) * area.y, random_.range(-0.5f, 0.5f) * area.z};
    // Going one at a time gives each particle its own point in the box, which is centred on the
    // object and follows its transform.
    emitAt(1, transform().transformPoint(offset), carry);
  }
}

void ParticleSystem::emitAt(int count, Vec3 at, Vec3 carry) {
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = at;
    // carry is added after the speed and its variation, unscaled and in world space.
    p.velocity = launchDirection() * (speed * (1 + speedVariation * random_.range(-1.0f, 1.0f))) + carry;
    // Full variation can bring the lifetime to zero, and sizeOf and opacityOf divide by it; hence
    // the floor.
    p.lifetime = std::max(0.01f, lifetime * (1 + lifetimeVariation * random_.range(-1.0f, 1.0f)));
    p.color = colors.empty() ? Color() : colors[static_cast<size_t>(random_.range(0, static_cast<int32_t>(colors.size())))];
    p.spin = random_.range(0.0f, 2 * kPi);
    p.spinSpeed = spinSpeed * (random_.value() < 0.5f ? -1.0f : 1.0f) * random_.range(0.5f, 1.0f);
    // The oldest makes way.
    if (static_cast<int>(particles_.size()) >= std::max(1, maxParticles)) particles_.erase(particles_.begin());
    particles_.push_back(p);
  }
}

float ParticleSystem::sizeOf(const Particle& p) const {
  return mathf::lerp(startSize, endSize, p.age / p.lifetime);
}

float ParticleSystem::opacityOf(const Particle& p) const {
  float t = mathf::clamp01(p.age / p.lifetime);
  switch (look) {
    // Peaks at 0.875 when t is 0.125, since the fade already runs during the rise.
    case ParticleLook::Soft: return std::min(1.0f, t * 8) * (1 - t);  // puffs up, thins away
    case ParticleLook::Spark: return 1 - t * t;                      // bright until it cools
    // At t = 0.8 the second branch also gives 1, so there is no jump.
    case ParticleLook::Flake: return t < 0.8f ? 1.0f : (1 - t) * 5;  // whole, gone at the end
  }
  return 1 - t;
}

void ParticleSystem::onFrame() {
  const float dt = world().time().deltaTime();
  if (dt <= 0 || particles_.empty()) return;
  // Clamped so that strong drag stops a particle instead of reversing it: drag 20 over 0.1 s would
  // give -1.
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity is updated before position, so this frame's gravity and drag already affect the
    // move.
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position = p.position + p.velocity * dt;
    p.spin += p.spinSpeed * dt;
  }
  // Survivors keep their order, so the front remains the oldest for emitAt.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
}

}  // namespace brio
