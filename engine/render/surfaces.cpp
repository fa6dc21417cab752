// Procedural surfaces: tileable noise shaped into tarmac, grass, concrete, crate wood, metal,
// earth, stone, deck planks and water. Every pattern repeats exactly over the texture, so tiled surfaces show no seams.
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/rendering.h"

namespace brio::textures {

namespace {
uint32_t mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// A value in [0, 1] for a lattice point; the lattice wraps every `period` cells.
float lattice(int x, int y, int period, uint32_t seed) {
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  return static_cast<float>(mix(static_cast<uint32_t>(x) * 73856093U ^ static_cast<uint32_t>(y) * 19349663U ^ mix(seed)) >> 8) /
         16777215.0f;
}

float smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise over [0, 1)² with `across` by `down` lattice cells, tileable: unequal counts
// stretch it into streaks.
float noise(float u, float v, int across, int down, uint32_t seed) {
  float x = u * static_cast<float>(across), y = v * static_cast<float>(down);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
  // One lattice wide enough for both counts; each axis wraps at its own count.
  auto at = [&](int i, int j) { return lattice(i % across, j % down, std::max(across, down), seed); };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return mathf::lerpUnclamped(mathf::lerpUnclamped(a, b, fx), mathf::lerpUnclamped(c, d, fx), fy);
}
float noise(float u, float v, int cells, uint32_t seed) { return noise(u, v, cells, cells, seed); }

// Octaves of noise from `cells` cells up, in [0, 1].
float fbm(float u, float v, int cells, int octaves, uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * noise(u, v, cells << i, seed + static_cast<uint32_t>(i) * 101U);
    weight += amplitude;
    amplitude *= 0.5f;
  }
  return sum / weight;
}

// Per-pixel grain in [-1, 1].
float grain(int x, int y, int size, uint32_t seed) { return lattice(x, y, size, seed ^ 0x5bd1e995U) * 2 - 1; }

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color blend(Color a, Color b, float t) {
  return {mathf::lerp(a.r, b.r, t), mathf::lerp(a.g, b.g, t), mathf::lerp(a.b, b.b, t), 1};
}

template <class At>
Pixels paint(int size, At at) {
  Pixels p;
  p.width = p.height = std::max(8, size);
  p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(p.width), v = static_cast<float>(y) / static_cast<float>(p.height);
      Color c = at(x, y, u, v);
      size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
      p.rgba[i] = static_cast<uint8_t>(std::lround(mathf::clamp01(c.r) * 255));
      p.rgba[i + 1] = static_cast<uint8_t>(std::lround(mathf::clamp01(c.g) * 255));
      p.rgba[i + 2] = static_cast<uint8_t>(std::lround(mathf::clamp01(c.b) * 255));
      p.rgba[i + 3] = 255;
    }
  }
  return p;
}
}  // namespace

Pixels asphalt(int size, uint32_t seed) {
  return paint(size, [&](int x, int y, float u, float v) {
    float patches = fbm(u, v, 4, 3, seed);
    float k = 0.78f + 0.16f * patches + 0.09f * grain(x, y, size, seed);
    // Light stones in the mix.
    if (lattice(x, y, size, seed + 7) > 0.965f) k += 0.25f;
    return shade({1, 1, 1, 1}, k);
  });
}

Pixels grass(int size, uint32_t seed) {
  const Color dark{0.22f, 0.4f, 0.16f, 1}, light{0.42f, 0.62f, 0.26f, 1}, dry{0.55f, 0.58f, 0.3f, 1};
  return paint(size, [&](int x, int y, float u, float v) {
    Color c = blend(dark, light, fbm(u, v, 4, 4, seed));
    c = blend(c, dry, std::max(0.0f, fbm(u, v, 2, 2, seed + 3) - 0.55f) * 1.6f);
    // Blades: short streaks, stretched along v.
    float blade = noise(u, v, size / 2, size / 8, seed + 11) * 2 - 1;
    return shade(c, 1 + 0.18f * blade + 0.06f * grain(x, y, size, seed));
  });
}

Pixels concrete(int size, uint32_t seed) {
  return paint(size, [&](int x, int y, float u, float v) {
    float k = 0.8f + 0.12f * fbm(u, v, 4, 4, seed) + 0.05f * grain(x, y, size, seed);
    // Slab joints: a two-by-two grid of panels.
    int joint = std::max(1, size / 64);
    int half = size / 2;
    if (x % half < joint || y % half < joint) k *= 0.74f;
    // Small pits.
    if (lattice(x, y, size, seed + 5) > 0.985f) k *= 0.8f;
    return shade({1, 1, 1, 1}, k);
  });
}

Pixels wood(int size, uint32_t seed) {
  const Color pale{0.86f, 0.66f, 0.4f, 1}, deep{0.6f, 0.41f, 0.22f, 1};
  const int planks = 4;
  return paint(size, [&](int x, int y, float u, float v) {
    int plank = static_cast<int>(v * planks);
    // Grain runs along u; each plank has its own.
    float g = noise(u, v, 4, 32, seed + static_cast<uint32_t>(plank));
    float rings = 0.5f + 0.5f * std::sin((v * planks * 6 + g * 5) * kPi * 2);
    Color c = blend(pale, deep, 0.35f * rings + 0.35f * fbm(u, v, 2, 2, seed + static_cast<uint32_t>(plank) * 13));
    c = shade(c, 1 + 0.05f * grain(x, y, size, seed));
    // Gaps between planks and a frame round the face, as on a crate.
    float inPlank = v * planks - static_cast<float>(plank);
    float frame = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    if (inPlank < 0.04f || inPlank > 0.96f) c = shade(c, 0.45f);
    if (frame < 0.09f) c = shade(blend(c, deep, 0.4f), frame < 0.012f ? 0.5f : 0.92f);
    return c;
  });
}

Pixels metal(int size, uint32_t seed) {
  return paint(size, [&](int x, int y, float u, float v) {
    // Brushed along u.
    float brush = noise(u, v, size / 16, size / 2, seed) * 2 - 1;
    float k = 0.86f + 0.06f * fbm(u, v, 2, 3, seed + 1) + 0.05f * brush + 0.02f * grain(x, y, size, seed);
    return shade({1, 1, 1, 1}, k);
  });
}

Pixels corrugated(int size, uint32_t seed) {
  const int ribs = 16;
  return paint(size, [&](int x, int y, float u, float v) {
    float rib = 0.5f + 0.5f * std::cos(u * ribs * 2 * kPi);
    float k = 0.76f + 0.2f * rib + 0.05f * (fbm(u, v, 4, 3, seed) - 0.5f) + 0.02f * grain(x, y, size, seed);
    // Streaks of weather running down.
    k -= 0.06f * std::max(0.0f, noise(u, v, 16, 2, seed + 9) - 0.6f) * 2.5f;
    return shade({1, 1, 1, 1}, k);
  });
}

Pixels earth(int size, uint32_t seed) {
  const Color soil{0.42f, 0.31f, 0.2f, 1}, clay{0.55f, 0.42f, 0.28f, 1};
  return paint(size, [&](int x, int y, float u, float v) {
    Color c = blend(soil, clay, fbm(u, v, 4, 4, seed));
    float k = 1 + 0.1f * grain(x, y, size, seed);
    float pebble = noise(u, v, size / 6, seed + 17);
    if (pebble > 0.72f) k *= 1.25f;
    if (pebble < 0.2f) k *= 0.85f;
    return shade(c, k);
  });
}

Pixels stone(int size, uint32_t seed) {
  return paint(size, [&](int x, int y, float u, float v) {
    // Weathered rock: broad light and dark mottling over fine grain, with pale flecks.
    float k = 0.68f + 0.2f * fbm(u, v, 3, 5, seed) + 0.12f * (fbm(u, v, 8, 2, seed + 23) - 0.5f) +
              0.05f * grain(x, y, size, seed);
    if (lattice(x, y, size, seed + 29) > 0.975f) k += 0.1f;
    return shade({1, 1, 1, 1}, k);
  });
}

Pixels planks(int size, uint32_t seed) {
  const Color pale{0.78f, 0.62f, 0.44f, 1}, deep{0.52f, 0.38f, 0.25f, 1};
  const int boards = 6;
  return paint(size, [&](int x, int y, float u, float v) {
    int board = static_cast<int>(v * boards);
    // Each board has its own shade and grain along u; butt joints where boards meet end to end.
    float g = noise(u, v, 3, 48, seed + static_cast<uint32_t>(board) * 7);
    Color c = blend(pale, deep, 0.25f + 0.45f * g * lattice(board, 0, boards, seed + 31));
    c = shade(c, 1 + 0.05f * grain(x, y, size, seed));
    float inBoard = v * boards - static_cast<float>(board);
    if (inBoard < 0.07f) c = shade(c, 0.42f);
    float joint = std::fmod(u + 0.5f * static_cast<float>(board % 2), 1.0f);
    if (joint < 0.012f) c = shade(c, 0.55f);
    return c;
  });
}

Pixels water(int size, uint32_t seed) {
  return paint(size, [&](int x, int y, float u, float v) {
    // Long low swells with light glinting off the ripple crests.
    float swell = fbm(u, v, 2, 3, seed);
    float ripple = noise(u, v, 6, 24, seed + 41);
    float k = 0.72f + 0.14f * swell + 0.03f * grain(x, y, size, seed);
    if (ripple > 0.7f) k += (ripple - 0.7f) * 0.9f;
    return shade({1, 1, 1, 1}, k);
  });
}

// Made on first use and kept for the process: headless worlds never ask for pixels.
const Pixels* builtIn(std::string_view name) {
  using Maker = Pixels (*)(int, uint32_t);
  static const std::map<std::string_view, Maker> makers = {
      {"Asphalt", asphalt}, {"Grass", grass},           {"Concrete", concrete}, {"Wood", wood},
      {"Metal", metal},     {"Corrugated", corrugated}, {"Earth", earth},       {"Stone", stone},
      {"Planks", planks},   {"Water", water}};
  static std::map<std::string_view, Pixels> made;
  auto maker = makers.find(name);
  if (maker == makers.end()) return nullptr;
  auto it = made.find(maker->first);
  if (it == made.end()) it = made.emplace(maker->first, maker->second(128, 1)).first;
  return &it->second;
}

}  // namespace brio::textures
