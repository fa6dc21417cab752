/*
 * Produces repeatable random numbers and smooth two-dimensional noise. A seed is stretched by
 * splitmix64 into the 128-bit state of a xoshiro128** generator, and value() and both range()
 * forms draw from next(), so the order of calls decides the results. perlinNoise is separate: it
 * uses a fixed table, touches no generator state and gives the same answer for the same point.
 */
#include "platform/random.h"

#include <array>
#include <cmath>

namespace brio {
namespace {

// Advances x by reference, so two calls in a row on one seed give different words.
uint64_t splitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

Random::Random(uint64_t seed) { setSeed(seed); }

void Random::setSeed(uint64_t seed) {
  // Two consecutive splitmix64 outputs are never both zero, so the state is never all zero.
  uint64_t a = splitMix64(seed);
  uint64_t b = splitMix64(seed);
  state_[0] = static_cast<uint32_t>(a);
  state_[1] = static_cast<uint32_t>(a >> 32);
  state_[2] = static_cast<uint32_t>(b);
  state_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::next() {
  // The result comes from the state before it is advanced. The order of the xors below matters,
  // since later ones read words already changed, and t keeps the old state_[1] for the last of
  // them.
  uint32_t result = rotl(state_[1] * 5, 7) * 9;
  uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 11);
  return result;
}

float Random::value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable exactly.
  return static_cast<float>(next() >> 8) / 16777215.0f;
}

float Random::range(float min, float max) {
  float t = value();
  // The blend form cannot overflow for extreme bounds; the clamp absorbs its rounding.
  float r = min * (1.0f - t) + max * t;
  // Bounds may come in either order, so the clamp sorts them first.
  float lo = min < max ? min : max;
  float hi = min < max ? max : min;
  if (r < lo) return lo;
  if (r > hi) return hi;
  return r;
}

int32_t Random::range(int32_t min, int32_t maxExclusive) {
  // An empty or reversed range gives min without drawing a number, so the sequence does not
  // advance.
  if (maxExclusive <= min) return min;
  // Subtracting in 64 bits keeps the widest range, from -2147483648 to 2147483647, from
  // overflowing.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // Lemire's multiply-and-reject: unbiased for any span, with integer arithmetic only.
  uint64_t m = static_cast<uint64_t>(next()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 modulo span, the count of low words to reject so that results are equally
    // likely. For span 6 it is 4, so low words 0 to 3 are drawn again. It is below span, so the
    // division can be skipped when low is at least span.
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(next()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  // The high word is the offset: a draw of 3000000000 with span 6 gives 18000000000, whose high
  // word is 4, so range(10, 16) returns 14.
  return static_cast<int32_t>(min + static_cast<int64_t>(m >> 32));
}

namespace {

// Ken Perlin's reference permutation.
constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// With 256 entries and 256 possible bytes, having no duplicate means that none is missing.
constexpr bool isPermutation(const std::array<uint8_t, 256>& p) {
  std::array<bool, 256> seen{};
  for (uint8_t v : p) {
    if (seen[v]) return false;
    seen[v] = true;
  }
  return true;
}
static_assert(isPermutation(kPermutation), "the noise table must hold every byte once");

// The mask also wraps negative cells, so -1 reads entry 255 and the noise repeats every 256 units.
int hash(int i) { return kPermutation[static_cast<size_t>(i & 255)]; }

// Maps 0, 0.5 and 1 to themselves with zero slope at both ends, so neighbouring cells join without
// a crease.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float lerp(float t, float a, float b) { return a + t * (b - a); }

// The eight gradients (±1, ±1), (±1, 0), (0, ±1).
float gradient(int h, float x, float y) {
  switch (h & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

// The lattice cell of a coordinate, reduced (by fmod, exactly) so that a huge float never meets an
// int conversion; the sign left by fmod is harmless because hash() wraps.
int cell(float floored) { return static_cast<int>(std::fmod(floored, 256.0f)); }

}  // namespace

float perlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  float fx = std::floor(x);
  float fy = std::floor(y);
  int X = cell(fx);
  int Y = cell(fy);
  x -= fx;
  y -= fy;
  float u = fade(x);
  float v = fade(y);
  // a and b stand for the left and right columns of the cell; adding 1 to either gives its other
  // row. Sums past 255 wrap in hash().
  int a = hash(X) + Y;
  int b = hash(X + 1) + Y;
  // Each corner's gradient is applied to the offset from that corner, hence x - 1 and y - 1. On a
  // whole-number point the near offset is zero and the result is 0.5.
  float n = lerp(v, lerp(u, gradient(hash(a), x, y), gradient(hash(b), x - 1, y)),
                 lerp(u, gradient(hash(a + 1), x, y - 1), gradient(hash(b + 1), x - 1, y - 1)));
  return (n + 1.0f) * 0.5f;
}

}  // namespace brio
