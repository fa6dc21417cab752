// The store's upgrades on the real bike and real physics, on a stretch of ground of the test's own
// far from the level: each step of the engine raises the top speed on the flat, each step of the
// tyres shortens the braking from speed, each step of the suspension softens the rebound of
// a landing; a fully upgraded first bike stays slower than the dearest bike and still carries the
// automatic rider through the first level; a stored level out of range is logged with the item's
// name and ridden clamped.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/BikeOwnership.h"
#include "core/SaveKeys.h"
#include "fixture/auto_rider.h"
#include "fixture/bike_course.h"
#include "fixture/bus_recorder.h"
#include "fixture/riding_world.h"
#include "riding/BikeUpgrades.h"

namespace brio {
namespace {

// The test's own flat ground: 400 m long, its top at kGround.y, nothing of the level near it.
constexpr Vec3 kGround{-3000, 1000, 0};

class UpgradedRide {
 public:
  UpgradedRide(const BikeUpgrade& upgrade, int32_t level, int32_t bike = 0) {
    SaveKeys::upgradeSteps(upgrade.item).write(w.world().settings(), level);
    SaveKeys::PlayerIndex.write(w.world().settings(), bike);
    BikeOwnership::markOwned(w.world().settings(), bike);
    ok = w.startRun();
    test::addBox(test::place(w.scene(), "TestGround", kGround), {400, 2, 6}, {0, -1, 0});
    w.frames(1);
  }

  // Full throttle from standing for eight seconds: the highest speed along the ground.
  float topSpeed() {
    w.place({kGround.x - 150, kGround.y + 0.05f, 0});
    w.frames(25);
    w.throttle(1);
    float top = 0;
    for (int i = 0; i < 8 * 50; ++i) {
      w.frames(1);
      top = std::max(top, w.body().velocity().x);
    }
    return top;
  }
  // From 15 m/s, the throttle let go (the bike brakes by itself): metres to a stop.
  float brakingDistance() {
    w.place({kGround.x - 150, kGround.y + 0.05f, 0});
    w.frames(25);
    w.throttle(1);
    for (int i = 0; i < 8 * 50 && w.body().velocity().x < 15; ++i) w.frames(1);
    w.throttle(0);
    const float from = w.position().x;
    for (int i = 0; i < 5 * 50 && std::fabs(w.body().velocity().x) > 0.1f; ++i) w.frames(1);
    return w.position().x - from;
  }
  // Dropped level from 3 m onto the flat: the fastest the body moves up again after the wheels touch.
  float rebound() {
    w.place({kGround.x, kGround.y + 3, 0});
    float up = 0;
    bool touched = false;
    for (int i = 0; i < 3 * 50; ++i) {
      w.frames(1);
      touched = touched || w.bike()->wheelColliders[0]->isGrounded() || w.bike()->wheelColliders[1]->isGrounded();
      if (touched) up = std::max(up, w.body().velocity().y);
    }
    return up;
  }
  bool stillRiding() const { return w.bike()->canDetectFall; }

  test::RidingWorld w;
  bool ok = false;
};

// One ride at a time: the bike's process-wide slot belongs to the newest world.
float measure(const BikeUpgrade& upgrade, int32_t level, float (UpgradedRide::*ride)(), int32_t bike = 0) {
  UpgradedRide r(upgrade, level, bike);
  EXPECT_TRUE(r.ok);
  if (!r.ok) return NAN;
  const float value = (r.*ride)();
  EXPECT_TRUE(r.stillRiding()) << upgrade.item << " at level " << level;
  return value;
}

struct Effect {
  const BikeUpgrade* upgrade;
  const char* measure;
  float (UpgradedRide::*ride)();
  bool higherIsBetter;
  float fullAgainstNone;  // the least gain of the full upgrade, as a share of the un-upgraded value
};

TEST(BikeUpgrades, EveryStepOfEachUpgradeMakesTheBikeRideMeasurablyBetterAndOnlyInItsOwnWay) {
  const Effect effects[] = {
      {&kEngineUpgrade, "top speed on the flat, m/s", &UpgradedRide::topSpeed, true, 0.08f},
      {&kTyresUpgrade, "braking distance from 15 m/s, m", &UpgradedRide::brakingDistance, false, 0.15f},
      {&kSuspensionUpgrade, "rebound off a 3 m drop, m/s", &UpgradedRide::rebound, false, 0.25f},
  };
  for (const Effect& e : effects) {
    SCOPED_TRACE(std::string(e.upgrade->item) + ": " + e.measure);
    std::vector<float> byLevel;
    for (int32_t level = 0; level <= e.upgrade->steps; ++level) byLevel.push_back(measure(*e.upgrade, level, e.ride));
    for (size_t k = 1; k < byLevel.size(); ++k) {
      if (e.higherIsBetter) {
        EXPECT_GT(byLevel[k], byLevel[k - 1]) << "step " << k;
      } else {
        EXPECT_LT(byLevel[k], byLevel[k - 1]) << "step " << k;
      }
    }
    const float gain = std::fabs(byLevel.back() - byLevel.front()) / byLevel.front();
    EXPECT_GE(gain, e.fullAgainstNone) << byLevel.front() << " -> " << byLevel.back();
    // The other measures do not move: a fully upgraded item changes only what it is sold for.
    for (const Effect& other : effects) {
      if (&other == &e) continue;
      const float none = measure(*other.upgrade, 0, other.ride);
      EXPECT_NEAR(measure(*e.upgrade, e.upgrade->steps, other.ride), none, 0.02f * std::fabs(none))
          << "full " << e.upgrade->item << " on " << other.measure;
    }
  }
}

TEST(BikeUpgrades, AFullyUpgradedFirstBikeStaysSlowerThanTheDearestBike) {
  const float upgraded = measure(kEngineUpgrade, kEngineUpgrade.steps, &UpgradedRide::topSpeed);
  const float base = measure(kEngineUpgrade, 0, &UpgradedRide::topSpeed);
  const float dearest = measure(kEngineUpgrade, 0, &UpgradedRide::topSpeed, 5);
  EXPECT_GT(dearest, base * 1.1f) << "the dearest bike was ridden";
  EXPECT_LT(upgraded, dearest);
}

TEST(BikeUpgrades, TheAutomaticRiderStillFinishesTheFirstLevelOnAFullyUpgradedBike) {
  test::RidingWorld w;
  for (const BikeUpgrade& u : kBikeUpgrades) SaveKeys::upgradeSteps(u.item).write(w.world().settings(), u.steps);
  ASSERT_TRUE(w.startRun());
  test::BusRecorder done{BrioEvents::OnGameComplete};
  test::AutoRider rider;
  for (int i = 0; i < 90 * 50 && done.count() == 0; ++i) rider.ride(w);
  EXPECT_EQ(done.count(), 1) << "stopped at x " << w.position().x;
  EXPECT_TRUE(w.bike()->canDetectFall) << "no crash on the way";
}

TEST(BikeUpgrades, AStoredLevelOutsideItsStepsIsLoggedWithTheItemAndRiddenClamped) {
  const float none = measure(kEngineUpgrade, 0, &UpgradedRide::topSpeed);
  const float full = measure(kEngineUpgrade, kEngineUpgrade.steps, &UpgradedRide::topSpeed);
  struct Case {
    int32_t stored;
    float ridesAs;
    const char* line;
  };
  for (const Case& c : {Case{-3, none, "bike upgrade UpgradeEngine: stored level -3 lies outside 0 to 4; ridden as 0"},
                        Case{2147483647, full,
                             "bike upgrade UpgradeEngine: stored level 2147483647 lies outside 0 to 4; ridden as 4"}}) {
    SCOPED_TRACE(c.stored);
    UpgradedRide r(kEngineUpgrade, c.stored);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.w.logged(c.line)) << r.w.logText();
    EXPECT_EQ(r.topSpeed(), c.ridesAs);
  }
}

}  // namespace
}  // namespace brio
