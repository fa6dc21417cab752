/*
 * Builds small RGBA images in memory: a single colour, a two-colour checkerboard and a vertical
 * gradient. Each starts from a buffer at least one pixel a side, filled through one writer that
 * clamps channels and rounds them to bytes.
 */
#include <algorithm>
#include <cmath>

#include "platform/rendering.h"

namespace brio::textures {

namespace {
uint8_t byte(float v) { return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255)); }

void put(Pixels& p, int x, int y, Color c) {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  p.rgba[i] = byte(c.r), p.rgba[i + 1] = byte(c.g), p.rgba[i + 2] = byte(c.b), p.rgba[i + 3] = byte(c.a);
}

Pixels blank(int w, int h) {
  Pixels p;
  p.width = std::max(1, w);
  p.height = std::max(1, h);
  p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
  return p;
}
}  // namespace

Pixels solid(Color c) {
  Pixels p = blank(1, 1);
  put(p, 0, 0, c);
  return p;
}

Pixels checker(int size, int cells, Color a, Color b) {
  Pixels p = blank(size, size);
  // Kept at one or more because the loop divides by it. The division rounds down, so 10 pixels in
  // 4 cells gives 2 and five columns appear.
  int cell = std::max(1, p.width / std::max(1, cells));
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) put(p, x, y, ((x / cell + y / cell) % 2) ? b : a);
  }
  return p;
}

Pixels verticalGradient(int height, Color bottom, Color top) {
  Pixels p = blank(1, height);
  for (int y = 0; y < p.height; ++y) {
    // A one-pixel height has no span to divide by and takes the bottom colour.
    float t = p.height > 1 ? static_cast<float>(y) / static_cast<float>(p.height - 1) : 0;
    put(p, 0, y,
        {mathf::lerp(bottom.r, top.r, t), mathf::lerp(bottom.g, top.g, t), mathf::lerp(bottom.b, top.b, t),
         mathf::lerp(bottom.a, top.a, t)});
  }
  return p;
}

}  // namespace brio::textures
