// The first level of each area, ridden by the skilled automatic rider in the window and seen mid-ride:
// each shows its own area's sky, and no two areas look alike. The pictures (area_*.png) stay in
// the build folder for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/register.h"
#include "render/gl_world.h"
#include "autorider/AutoRider.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

struct AreaLevel {
  const char* area;
  const char* level;
};
const AreaLevel kAreas[] = {
    {"Airport", "AirportLevel_1"}, {"Jungle", "ForestLevel_21"}, {"Water", "WaterLevel_41"}, {"Sky", "SkyLevel_61"}};

float distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// How far `c` lies from the colours the sky's gradient runs through above the horizon.
float offTheSky(Color c, const Atmosphere& air) {
  float best = 1e9f;
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20;
    const Color h = air.skyHorizon, z = air.skyTop;
    best = std::min(best, distance(c, {h.r + (z.r - h.r) * t, h.g + (z.g - h.g) * t, h.b + (z.b - h.b) * t, 1}));
  }
  return best;
}

struct Seen {
  Color mean;
  float skyShare = 0;  // of the picture's top quarter
};

Seen rideAndLook(const AreaLevel& a) {
  registerAllTypes(Registry::instance());
  bikeController::instance = {};
  InputController::Static = {};
  Brio::RetryCountLeft = 0;
  test::GlWorld gl(640, 360, true);
  EXPECT_TRUE(gl.error().empty()) << gl.error();
  EXPECT_TRUE(gl.loadGameLevel(a.level)) << gl.h().logText();
  AutoRider::Style skilled;
  skilled.speed = AutoRider::Style::Speed::Skilled;
  skilled.lean = AutoRider::Style::Lean::Landing;
  AutoRider rider(skilled);
  // At the levels' own pace (QualityManager's 40 frames a second).
  for (int i = 0; i < 8 * 40; ++i) {
    if (bikeController::instance && InputController::Static) rider.drive(*bikeController::instance, *InputController::Static);
    gl.h().frames(1, 40);
  }
  Seen seen;
  if (!bikeController::instance) {
    ADD_FAILURE() << a.level << ": no bike";
    return seen;
  }
  EXPECT_GT(bikeController::instance->transform().position().x, 60) << a.level << ": well into the ride";
  EXPECT_EQ(rider.crashes(), 0) << a.level;
  test::Picture p;
  EXPECT_TRUE(test::screenshot(gl.h(), std::string("area_") + a.area + ".png", p));
  const Atmosphere* air = gl.h().scene().findObjectOfType<Atmosphere>();
  if (!air || p.width == 0) {
    ADD_FAILURE() << a.level << ": no atmosphere or no picture";
    return seen;
  }
  double r = 0, g = 0, b = 0;
  int sky = 0, top = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const Color c = p.at(x, y);
      r += c.r, g += c.g, b += c.b;
      if (y >= p.height * 3 / 4) {
        ++top;
        sky += offTheSky(c, *air) < 0.06f;
      }
    }
  }
  const double n = static_cast<double>(p.width) * p.height;
  seen.mean = {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
  seen.skyShare = static_cast<float>(sky) / static_cast<float>(top);
  return seen;
}

TEST(AreaLook, EachAreaMidRideShowsItsOwnSkyAndLooksLikeNoOther) {
  std::vector<Seen> seen;
  for (const AreaLevel& a : kAreas) {
    seen.push_back(rideAndLook(a));
    EXPECT_GT(seen.back().skyShare, 0.05f) << a.area << ": its sky shows over the course";
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    for (size_t j = i + 1; j < seen.size(); ++j) {
      EXPECT_GT(distance(seen[i].mean, seen[j].mean), 0.08f) << kAreas[i].area << " and " << kAreas[j].area;
    }
  }
}

}  // namespace
}  // namespace brio
