// The six bikes: each rides AirportLevel_1 to its finish with the automatic rider, and no two
// ride or look alike.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "fixture/auto_rider.h"
#include "fixture/bus_recorder.h"
#include "hud/INGameUI.h"
#include "core/Extensions.h"
#include "platform/rendering.h"
#include "platform/templates.h"
#include "platform/wheel_collider.h"
#include "core/BikeOwnership.h"
#include "core/SaveKeys.h"

namespace brio {
namespace {

class EveryBike : public ::testing::TestWithParam<int> {};

// The chosen bike and its ownership are stored before startRun, because the run takes its bike
// from these settings. The name check then proves the choice was honoured: for parameter 3 the
// spawned object must be Bike_3(Clone), so a run that fell back to Bike_0 fails before any riding.
TEST_P(EveryBike, FinishesTheAirportLevelWithTheAutomaticRider) {
  test::RidingWorld w;
  SaveKeys::PlayerIndex.write(w.world().settings(), GetParam());
  BikeOwnership::markOwned(w.world().settings(), GetParam());
  ASSERT_TRUE(w.startRun());
  EXPECT_EQ(w.bike()->object().name(), "Bike_" + std::to_string(GetParam()) + "(Clone)");
  ASSERT_TRUE(test::rideToFinish(w)) << "stopped at x " << w.position().x;
  EXPECT_TRUE(w.bike()->canDetectFall) << "no crash on the way";
  EXPECT_LT(INGameUI::currentRaceTime, 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Bikes, EveryBike, ::testing::Range(0, 6));

TEST(Bikes, EachRidesAndLooksItsOwnWay) {
  test::GameWorld w;
  // Equal tuples collapse in a set, so six entries at the end mean six distinct bikes. Two bikes
  // may share a mass or a speed, but if all four values agree the set ends with 5.
  std::set<std::tuple<float, float, float, float>> feels;
  std::set<std::tuple<float, float, float>> paints;
  for (int i = 0; i < 6; ++i) {
    SceneObject* bike = w.world().templates().find("Bike_" + std::to_string(i));
    ASSERT_NE(bike, nullptr) << i;
    auto* c = bike->get<bikeController>();
    auto* body = bike->get<RigidBody>();
    auto wheels = bike->getAllInChildren<WheelCollider>();
    ASSERT_EQ(wheels.size(), 2u);
    feels.insert({body->mass, c->ForwardSpeed, c->MaxMoveVel, wheels[0]->suspensionSpring.spring});
    Color paint = Extensions::Search(&bike->transform(), "Frame")->object().get<MeshRenderer>()->color;
    paints.insert({paint.r, paint.g, paint.b});
  }
  EXPECT_EQ(feels.size(), 6u);
  EXPECT_EQ(paints.size(), 6u);
}

// Bike_1 to Bike_5 are derived from Bike_0 by tools/content/bikes.py; a change to Bike_0 that was
// not carried over (the script not run again) shows here as a different build.
TEST(Bikes, AreBuiltLikeTheFirstBike) {
  test::GameWorld w;
  // Lists the names of a bike's whole tree, depth first with an explicit stack. Equal trees give
  // equal lists, so a part added, renamed or reordered shows as a difference. A missing template
  // gives an empty list.
  auto parts = [&](int i) {
    std::vector<std::string> names;
    SceneObject* bike = w.world().templates().find("Bike_" + std::to_string(i));
    if (!bike) return names;
    std::vector<Transform*> todo{&bike->transform()};
    while (!todo.empty()) {
      Transform* t = todo.back();
      todo.pop_back();
      names.push_back(t->object().name());
      for (Transform* child : t->children()) todo.push_back(child);
    }
    // The root is popped first and carries the bike's own number, which would make every
    // comparison fail.
    names.front() = "root";
    return names;
  };
  auto wheel = [&](int i) {
    auto wheels = w.world().templates().find("Bike_" + std::to_string(i))->getAllInChildren<WheelCollider>();
    return std::pair{wheels.at(0)->radius, wheels.at(0)->suspensionDistance};
  };
  const auto first = parts(0);
  // Without this floor, an empty first list would match the empty list of any other missing bike.
  ASSERT_GT(first.size(), 20u);
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(parts(i), first) << "Bike_" << i << ": run tools/content/bikes.py after changing Bike_0";
    EXPECT_EQ(wheel(i), wheel(0)) << "Bike_" << i;
  }
}

}  // namespace
}  // namespace brio
