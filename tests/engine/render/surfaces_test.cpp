// The built-in procedural surfaces: the same pixels every time, no seam where they repeat, real
// detail rather than a flat colour, the hue their names promise, and found by name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "fixture/headless_world.h"
#include "platform/rendering.h"

namespace brio {
namespace {

struct Stats {
  float r = 0, g = 0, b = 0;  // mean, 0..1
  float spread = 0;           // standard deviation of the grey level
};

float grey(const Pixels& p, int x, int y) {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  return (p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2]) / (3 * 255.0f);
}

Stats statsOf(const Pixels& p) {
  Stats s;
  double sum = 0, sq = 0;
  size_t n = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
  for (size_t i = 0; i < n; ++i) {
    s.r += p.rgba[i * 4] / 255.0f, s.g += p.rgba[i * 4 + 1] / 255.0f, s.b += p.rgba[i * 4 + 2] / 255.0f;
    double v = (p.rgba[i * 4] + p.rgba[i * 4 + 1] + p.rgba[i * 4 + 2]) / (3 * 255.0);
    sum += v, sq += v * v;
  }
  s.r /= static_cast<float>(n), s.g /= static_cast<float>(n), s.b /= static_cast<float>(n);
  s.spread = static_cast<float>(std::sqrt(std::max(0.0, sq / static_cast<double>(n) - (sum / static_cast<double>(n)) * (sum / static_cast<double>(n)))));
  return s;
}

// The mean jump in grey level across the boundary between column x and the next one (the last
// column's next is the first: the wrap where the texture repeats); the same for rows.
float columnStep(const Pixels& p, int x) {
  double sum = 0;
  for (int y = 0; y < p.height; ++y) sum += std::fabs(grey(p, (x + 1) % p.width, y) - grey(p, x, y));
  return static_cast<float>(sum / p.height);
}
float rowStep(const Pixels& p, int y) {
  double sum = 0;
  for (int x = 0; x < p.width; ++x) sum += std::fabs(grey(p, x, (y + 1) % p.height) - grey(p, x, y));
  return static_cast<float>(sum / p.width);
}

enum class Hue { Grey, Green, Brown };

struct Surface {
  const char* name;
  Pixels (*make)(int, uint32_t);
  Hue hue;
};

const Surface kSurfaces[] = {
    {"Asphalt", textures::asphalt, Hue::Grey},   {"Grass", textures::grass, Hue::Green},
    {"Concrete", textures::concrete, Hue::Grey}, {"Wood", textures::wood, Hue::Brown},
    {"Metal", textures::metal, Hue::Grey},       {"Corrugated", textures::corrugated, Hue::Grey},
    {"Earth", textures::earth, Hue::Brown},      {"Stone", textures::stone, Hue::Grey},
    {"Planks", textures::planks, Hue::Brown},    {"Water", textures::water, Hue::Grey},
};

TEST(Surfaces, EachIsRepeatableSeamlessDetailedAndOfItsHue) {
  for (const Surface& s : kSurfaces) {
    SCOPED_TRACE(s.name);
    Pixels p = s.make(64, 3);
    ASSERT_EQ(p.width, 64);
    ASSERT_EQ(p.height, 64);
    EXPECT_EQ(p.rgba, s.make(64, 3).rgba) << "the same seed gives the same pixels";
    EXPECT_NE(p.rgba, s.make(64, 4).rgba) << "another seed gives another surface";

    // A seam is a jump at the wrap beyond any the texture makes inside (joints and frames
    // included, which may lie on the wrap).
    float inColumns = 0, inRows = 0;
    for (int i = 0; i + 1 < 64; ++i) inColumns = std::max(inColumns, columnStep(p, i)), inRows = std::max(inRows, rowStep(p, i));
    EXPECT_LE(columnStep(p, 63), inColumns * 1.25f + 0.005f) << "between columns at most " << inColumns;
    EXPECT_LE(rowStep(p, 63), inRows * 1.25f + 0.005f) << "between rows at most " << inRows;

    Stats st = statsOf(p);
    EXPECT_GT(st.spread, 0.02f) << "not a flat colour";
    for (size_t i = 3; i < p.rgba.size(); i += 4) ASSERT_EQ(p.rgba[i], 255) << "opaque";
    switch (s.hue) {
      case Hue::Grey:
        EXPECT_NEAR(st.r, st.g, 0.01f);
        EXPECT_NEAR(st.g, st.b, 0.01f);
        // Grey surfaces are tinted by their material's colour: light enough to keep it.
        EXPECT_GT(st.g, 0.6f);
        break;
      case Hue::Green:
        EXPECT_GT(st.g, st.r + 0.1f);
        EXPECT_GT(st.g, st.b + 0.2f);
        break;
      case Hue::Brown:
        EXPECT_GT(st.r, st.g + 0.05f);
        EXPECT_GT(st.g, st.b + 0.05f);
        break;
    }
  }
}

TEST(Surfaces, TheRenderingServiceFindsThemByNameAndADefinitionTakesPrecedence) {
  test::HeadlessWorld h;
  Rendering& r = h.renderer();
  for (const Surface& s : kSurfaces) {
    SCOPED_TRACE(s.name);
    const Pixels* p = r.definedTexture(s.name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 128);
    EXPECT_EQ(p->rgba, s.make(128, 1).rgba);
    EXPECT_EQ(p, r.definedTexture(s.name)) << "made once";
  }
  EXPECT_EQ(r.definedTexture("Gravel"), nullptr);
  uint64_t version = r.textureVersion();
  r.defineTexture("Grass", textures::solid({0, 0, 1, 1}));
  EXPECT_GT(r.textureVersion(), version);
  ASSERT_NE(r.definedTexture("Grass"), nullptr);
  EXPECT_EQ(r.definedTexture("Grass")->width, 1);
  EXPECT_EQ(textures::builtIn("Grass")->width, 128) << "the built-in stays for other worlds";
}

}  // namespace
}  // namespace brio
