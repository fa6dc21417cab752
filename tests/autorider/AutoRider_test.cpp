// The automatic rider's look ahead: what it makes of the track within its reach, that nothing
// beyond the reach changes what it does, and that what it sees changes its throttle.
#include <gtest/gtest.h>

#include "fixture/auto_rider.h"
#include "fixture/small_level.h"
#include "autorider/AutoRider.h"

namespace brio {
namespace {

using Ahead = AutoRider::Ahead;

// Courses laid down in a test scene, looked at from a bike standing on them at x 0.
class Look : public ::testing::Test {
 protected:
  AutoRider::View lookAt(const test::SmallLevel& level, float x = 0, float y = 0.5f) {
    content.write("TestLevel_1", level);
    EXPECT_TRUE(w.load("TestLevel_1"));
    w.frames(1);
    return AutoRider::look({x, y, 0}, *w.world().physics());
  }
  test::LevelContent content{{"TestLevel_1"}};
  test::RidingWorld w{content.path()};
};

TEST_F(Look, TellsOpenGroundAGapAKickerAndADropApart) {
  struct Course {
    const char* name;
    std::vector<std::vector<Vec2>> pieces;
    Ahead ahead;
    float edgeX;
  };
  const Course courses[] = {
      {"flat", {{{-10, 0}, {60, 0}}}, Ahead::Open, 0},
      {"a gap", {{{-10, 0}, {15, 0}}, {{19, 0}, {60, 0}}}, Ahead::Gap, 15},
      {"a gap whose far side is lower", {{{-10, 0}, {15, 0}}, {{21, -5}, {60, -5}}}, Ahead::Gap, 15},
      {"a kicker", {{{-10, 0}, {12, 0}, {15, 0.6f}, {16.5f, 1.6f}, {16.9f, 0}, {60, 0}}}, Ahead::Kicker, 16.5f},
      {"a step down", {{{-10, 0}, {15, 0}, {15.2f, -3}, {60, -3}}}, Ahead::Drop, 15},
      {"gentle steps down", {{{-10, 0}, {10, 0}, {12, -0.6f}, {14, -1.2f}, {60, -1.2f}}}, Ahead::Open, 0},
  };
  for (const Course& c : courses) {
    SCOPED_TRACE(c.name);
    test::SmallLevel level;
    for (size_t i = 0; i < c.pieces.size(); ++i) level.track("Piece_" + std::to_string(i), c.pieces[i]);
    const AutoRider::View view = lookAt(level);
    EXPECT_EQ(view.ahead, c.ahead);
    EXPECT_NEAR(view.edgeX, c.edgeX, AutoRider::kSpacing);
    EXPECT_FALSE(view.hazard);
  }
}

TEST_F(Look, SeesTheGroundUnderCratesAndWaitsOnlyForWhatMoves) {
  test::SmallLevel level;
  level.track("Flat", {{-10, 0}, {60, 0}});
  level.box("Crate", "Obstacle", {8, 0, 0}, {1, 1, 1});
  level.box("Arm", "Obstacle", {5, 0.8f, 0}, {0.3f, 1.5f, 1}, true);
  AutoRider::View view = lookAt(level);
  EXPECT_EQ(view.ahead, Ahead::Open) << "the crate is no edge";
  for (const AutoRider::Look& l : view.looks) {
    ASSERT_TRUE(l.ground) << "at x " << l.x;
    EXPECT_NEAR(*l.ground, 0, 0.01) << "the track under the crate, at x " << l.x;
  }
  EXPECT_TRUE(view.hazard) << "the moving arm across the way";
  view = lookAt(level, 8.5f, 1.5f);
  EXPECT_FALSE(view.hazard) << "behind the rider";
}

// The same gap, just inside the reach and just beyond it.
TEST_F(Look, SeesNothingBeyondItsReach) {
  for (float start : {AutoRider::kReach - 3, AutoRider::kReach + 3}) {
    SCOPED_TRACE("gap at " + std::to_string(start));
    test::SmallLevel level;
    level.track("Before", {{-10, 0}, {start, 0}});
    level.track("After", {{start + 5, 0}, {start + 80, 0}});
    const AutoRider::View view = lookAt(level);
    EXPECT_EQ(view.ahead, start < AutoRider::kReach ? Ahead::Gap : Ahead::Open);
    EXPECT_LE(view.looks.back().x, AutoRider::kReach);
  }
}

// On the real bike at 17 m/s, a gap within reach keeps the throttle open, past the cruising
// speed; one beyond it does not.
TEST(AutoRiderSpeed, OpensTheThrottleForAGapInReachOnly) {
  for (float ahead : {AutoRider::kReach - 6, AutoRider::kReach + 6}) {
    SCOPED_TRACE("gap " + std::to_string(ahead) + " m ahead");
    test::LevelContent content{{"TestLevel_1"}};
    test::SmallLevel level;
    level.track("Before", {{-20, 0}, {60 + ahead, 0}});
    level.track("After", {{64 + ahead, 0}, {200, 0}});
    level.finish({190, 0});
    content.write("TestLevel_1", level);
    test::RidingWorld w{content.path()};
    ASSERT_TRUE(w.startRun("TestLevel_1"));
    w.place({60, 0.2f, 0});
    w.body().setVelocity({17, 0, 0});
    w.frames(1);
    AutoRider::steer(*w.bike(), w.input());
    EXPECT_EQ(w.input().targetVerticalAxis, ahead < AutoRider::kReach ? 1 : 0);
  }
}

// What lies ahead sets the speed the rider holds: the throttle at a given speed shows it.
TEST(AutoRiderSpeed, HoldsItsSpeedForWhatLiesAhead) {
  struct Case {
    const char* what;
    std::vector<std::vector<Vec2>> pieces;  // the bike stands at x 60
    float speed;
    float throttle;
  };
  const std::vector<Vec2> flat{{-20, 0}, {200, 0}};
  const Case cases[] = {
      {"open ground, below cruising speed", {flat}, AutoRider::kCruise - 1, 1},
      {"open ground, at cruising speed", {flat}, AutoRider::kCruise + 0.5f, 0},
      {"a step down close ahead: slowed for", {{{-20, 3}, {66, 3}, {66.2f, 0}, {200, 0}}}, AutoRider::kCareful + 1, 0},
      {"a step down close ahead, slow enough", {{{-20, 3}, {66, 3}, {66.2f, 0}, {200, 0}}}, AutoRider::kCareful - 1, 1},
      {"a step down further on: not yet", {{{-20, 3}, {76, 3}, {76.2f, 0}, {200, 0}}}, AutoRider::kCareful + 1, 1},
      {"a kicker close ahead: faster", {{{-20, 0}, {62, 0}, {64.5f, 0.8f}, {66.2f, 2}, {66.6f, 0}, {200, 0}}},
       AutoRider::kCruise + 0.5f, 1},
      {"a gap close ahead: faster", {{{-20, 0}, {66, 0}}, {{71, 0}, {200, 0}}}, AutoRider::kCruise + 0.5f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::LevelContent content{{"TestLevel_1"}};
    test::SmallLevel level;
    for (size_t i = 0; i < c.pieces.size(); ++i) level.track("Piece_" + std::to_string(i), c.pieces[i]);
    level.finish({190, 0});
    content.write("TestLevel_1", level);
    test::RidingWorld w{content.path()};
    ASSERT_TRUE(w.startRun("TestLevel_1"));
    const float ground = c.pieces.front().front().y;
    w.place({60, ground + 0.2f, 0});
    w.body().setVelocity({c.speed, 0, 0});
    w.frames(1);
    w.body().setVelocity({c.speed, 0, 0});
    AutoRider::steer(*w.bike(), w.input());
    EXPECT_EQ(w.input().targetVerticalAxis, c.throttle);
  }
}

// A ball rolling across the track ahead of the real bike: the rider stops for it only when it
// will be in the way as the bike gets there and the bike can still stop short of it.
TEST(AutoRiderSpeed, StopsForABallRollingIntoTheWayOnlyWhenThatHelps) {
  struct Case {
    const char* what;
    float ahead, z, vx, vz, bikeSpeed;
    bool stops;
  };
  const Case cases[] = {
      {"rolling into the way, the bike slow enough to stop", 12, 2.5f, 0, -3, 8, true},
      {"rolling into the way, the bike too near to stop", 12, 2.5f, 0, -3, 16, false},
      {"rolling slowly: the bike is past first", 12, 3.5f, 0, -0.5f, 16, false},
      {"rolling along the way ahead of the bike", 12, 0, 2, 0, 8, true},
      {"rolling across the way now", 12, 0.5f, 0, -3, 8, true},
      {"rolling away from the way", 12, -2, 0, -3, 8, false},
      {"lying still in the way", 12, 0, 0, 0, 8, false},
      {"behind the bike", -3, 0.5f, 0, -3, 8, false},
      {"beyond the reach", AutoRider::kWaitReach + 2, 2.5f, 0, -3, 3, false},
  };
  test::LevelContent content{{"TestLevel_1"}};
  test::SmallLevel level;
  level.track("Flat", {{-20, 0}, {200, 0}});
  level.finish({190, 0});
  content.write("TestLevel_1", level);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::RidingWorld w{content.path()};
    ASSERT_TRUE(w.startRun("TestLevel_1"));
    w.place({60, 0.2f, 0});
    SceneObject& ball = w.scene().create("Ball");
    ball.setTag("Obstacle");
    ball.transform().setPosition({60 + c.ahead, 0.5f, c.z});
    RigidBody* body = ball.add<RigidBody>();
    body->useGravity = false;
    w.frames(1);
    body->setVelocity({c.vx, 0, c.vz});
    w.body().setVelocity({c.bikeSpeed, 0, 0});
    EXPECT_EQ(AutoRider::rollingIntoTheWay(*w.bike()), c.stops);
  }
}

}  // namespace
}  // namespace brio
