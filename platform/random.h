#pragma once
// Seedable random numbers and 2D Perlin noise. The generator (xoshiro128**, seeded through
// splitmix64) and every mapping onto ranges are our own integer code, so a seed gives the same
// sequence on every compiler, standard library and platform; replays depend on that.
#include <cstdint>

namespace brio {

class Random {
 public:
  explicit Random(uint64_t seed = 1);

  // Restarts the sequence: afterwards the generator behaves exactly like Random(seed).
  void setSeed(uint64_t seed);

  // Where the sequence stands; a generator given it carries on exactly from there.
  struct State {
    uint32_t words[4];
  };
  State state() const { return {{state_[0], state_[1], state_[2], state_[3]}}; }
  void setState(const State& s) {
    for (int i = 0; i < 4; ++i) state_[i] = s.words[i];
  }

  // Uniform in [0, 1], both ends included.
  float value();
  // Uniform in [min, max], both ends included; the arguments may come in either order.
  float range(float min, float max);
  // Uniform in [min, maxExclusive); returns min when maxExclusive <= min.
  int32_t range(int32_t min, int32_t maxExclusive);

 private:
  uint32_t next();

  uint32_t state_[4];
};

// Improved Perlin gradient noise, remapped from [-1, 1] to [0, 1]. Continuous, smooth, repeats
// every 256 units on each axis, and is exactly 0.5 at integer lattice points. Non-finite input
// gives 0.5.
float perlinNoise(float x, float y);

}  // namespace brio
