#pragma once
// Particles: short-lived sprites in the world (dust, sparks, confetti) that code emits in bursts.
//
// The component keeps and moves its particles in every world, headless ones too, on scaled
// frame time, so a paused game holds them and a test can count them; the window draws them
// after the scene's meshes as quads facing the camera, bent with the world like the lit meshes.
// Particles live in world space: moving the emitter does not drag those already out.
//
// In data: {"type": "ParticleSystem", "look": "Spark", "speed": 5, "spread": 60,
//           "colors": [[1, 0.8, 0.3, 1]], "gravity": [0, -9.81, 0]}
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/math.h"
#include "platform/random.h"

namespace brio {

// How a particle is drawn: a soft round puff over what lies behind it; a hot streak along its
// flight, added to what lies behind it; a flat spinning flake, as confetti.
enum class ParticleLook { Soft, Spark, Flake };

struct Particle {
  Vec3 position;  // world, metres
  Vec3 velocity;  // metres per second
  Color color;
  float age = 0, lifetime = 1;  // seconds
  float spin = 0, spinSpeed = 0;  // radians, radians per second
};

class ParticleSystem : public Behaviour {
 public:
  ParticleLook look = ParticleLook::Soft;
  // Past this many live particles the oldest make way for new ones.
  int maxParticles = 200;
  float lifetime = 1;            // seconds
  float lifetimeVariation = 0.3f;  // share of `lifetime` each particle may differ by
  float speed = 2;               // metres per second at birth
  float speedVariation = 0.5f;   // share of `speed`
  Vec3 direction = Vec3::up();   // of flight at birth, in the emitter's space
  float spread = 30;             // degrees off `direction`
  Vec3 area;                     // size of the box, in the emitter's space, births are spread over
  float startSize = 0.2f, endSize = 0.4f;  // metres across, over each particle's life
  Vec3 gravity{0, -9.81f, 0};    // metres per second², world
  float drag = 0;                // share of the velocity lost per second
  float spinSpeed = 0;           // radians per second, either way at random
  std::vector<Color> colors;     // each particle takes one at random; white when empty
  int32_t seed = 1;              // of the emitter's own random numbers, so runs replay

  // `count` particles from the emitter's position (spread over `area`), each carrying `carry`
  // (metres per second, world) on top of its own speed.
  void emit(int count, Vec3 carry = Vec3::zero());
  // The same from `at` (world) instead of the emitter's position.
  void emitAt(int count, Vec3 at, Vec3 carry = Vec3::zero());
  void clear() { particles_.clear(); }

  const std::vector<Particle>& particles() const { return particles_; }
  // Metres across and opacity (0..1, times the colour's alpha) of a particle now.
  float sizeOf(const Particle& p) const;
  float opacityOf(const Particle& p) const;

  static void describe(Describe<ParticleSystem>& d);

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  Vec3 launchDirection();

  std::vector<Particle> particles_;
  Random random_;
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::ParticleLook, {"Soft", brio::ParticleLook::Soft}, {"Spark", brio::ParticleLook::Spark},
                {"Flake", brio::ParticleLook::Flake});
