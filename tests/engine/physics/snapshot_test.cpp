// Taking a body's and its wheels' motion and putting it back: reads give back the snapshot bit for
// bit, the drawn pose jumps without a sweep, and nothing of where the body went in between leaks
// into what follows, whatever happened to it there.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "fixture/physics_world.h"

namespace brio {
namespace {

using test::TestBike;

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
bool sameBits(Quat a, Quat b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.w, b.w); }

struct BikeShot {
  BodySnapshot body;
  WheelSnapshot front, rear;
};

BikeShot take(const TestBike& b) { return {b.body->snapshot(), b.front->snapshot(), b.rear->snapshot()}; }
void put(TestBike& b, const BikeShot& s) {
  b.body->constraints = test::kPlanar;
  b.body->restore(s.body);
  b.front->restore(s.front);
  b.rear->restore(s.rear);
}

// The throttle of step i of a ride: on for most of each second, then braking.
void drive(TestBike& b, int i) { b.drive(i % 50 < 35 ? 120.0f : 0.0f, i % 50 < 35 ? 0.0f : 400.0f); }

struct Course {
  test::PhysicsWorld w;
  TestBike bike;
  Course() {
    test::addCourse(w.scene(), 60, 0, 4);
    bike = test::addTestBike(w.scene(), {0, test::trackHeight(0) + 0.3f, 0});
  }
  // Steps from step `from`, recording the bike's hash after each.
  std::vector<uint64_t> ride(int from, int count) {
    std::vector<uint64_t> hashes;
    for (int i = from; i < from + count; ++i) {
      drive(bike, i);
      w.steps(1);
      hashes.push_back(test::stateHash(w.scene()));
    }
    return hashes;
  }
};

struct Detour {
  const char* name;
  std::function<void(Course&)> between;  // what happens after the snapshot, before the restore
};

const Detour kDetours[] = {
    {"riding on", [](Course& c) { c.ride(100, 90); }},
    {"tumbling free of the plane", [](Course& c) {
       c.bike.body->constraints = BodyConstraints::None;
       c.bike.body->addTorque({4000, 0, 9000}, ForceMode::Impulse);
       c.bike.body->addForce({0, 3000, 800}, ForceMode::Impulse);
       c.w.steps(120);
     }},
    {"thrown and asleep far away", [](Course& c) {
       c.bike.body->setVelocity({0, 0, 0});
       c.bike.object->transform().setPosition({70, 5, 0});
       c.bike.drive(0, 5000);
       c.w.steps(250);
     }},
};

TEST(BodySnapshot, RestoreGivesBackTheMotionExactlyAndTheSameFutureEveryTime) {
  for (const Detour& d : kDetours) {
    SCOPED_TRACE(d.name);
    Course c;
    c.ride(0, 100);
    const BikeShot shot = take(c.bike);
    const Vec3 spinning = c.bike.body->angularVelocity();
    ASSERT_GT(c.bike.body->velocity().x, 2.0f) << "the bike should be moving when the snapshot is taken";
    d.between(c);
    ASSERT_FALSE(sameBits(c.bike.body->position(), shot.body.pose.position));

    put(c.bike, shot);
    EXPECT_TRUE(sameBits(c.bike.body->position(), shot.body.pose.position));
    EXPECT_TRUE(sameBits(c.bike.body->rotation(), shot.body.pose.rotation));
    EXPECT_TRUE(sameBits(c.bike.body->velocity(), shot.body.velocity));
    EXPECT_TRUE(sameBits(c.bike.body->angularVelocity(), spinning));
    EXPECT_TRUE(sameBits(c.bike.body->previousStepPose().position, shot.body.pose.position));
    EXPECT_TRUE(sameBits(c.bike.body->currentStepPose().position, shot.body.pose.position));
    EXPECT_EQ(c.bike.front->isGrounded(), shot.front.grounded);
    EXPECT_TRUE(sameBits(c.bike.rear->rpm(), shot.rear.angularSpeed * 60.0f / (2.0f * kPi)));
    const std::vector<uint64_t> first = c.ride(100, 120);

    d.between(c);
    put(c.bike, shot);
    const std::vector<uint64_t> second = c.ride(100, 120);
    EXPECT_EQ(first, second) << "a second rewind to the same snapshot must go on bit for bit alike";
    // And where the bike goes from there is where it went the first time it passed.
    EXPECT_GT(c.bike.body->position().x, shot.body.pose.position.x + 5);
  }
}

TEST(BodySnapshot, TheFirstStepAfterARestoreStartsFromTheSnapshot) {
  Course c;
  c.ride(0, 100);
  const BikeShot shot = take(c.bike);
  c.ride(100, 1);
  const Vec3 firstTime = c.bike.body->position();
  c.ride(101, 60);
  put(c.bike, shot);
  c.ride(100, 1);
  // Where the same step took it the first time, not anywhere near the 60 steps it went on.
  EXPECT_LT(distance(c.bike.body->position(), firstTime), 0.01f);
}

TEST(BodySnapshot, AWindowedFrameAfterARestoreShowsNoSweepBack) {
  Course c;
  c.w.physics().setInterpolation(true);
  for (int i = 0; i < 100; ++i) {
    drive(c.bike, i);
    c.w.headless().frames(1, 60);
  }
  const BikeShot shot = take(c.bike);
  for (int i = 0; i < 90; ++i) c.w.headless().frames(1, 60);
  put(c.bike, shot);
  float farthest = 0;
  for (int i = 0; i < 5; ++i) {
    c.w.headless().frames(1, 60);
    farthest = std::max(farthest, distance(c.bike.object->transform().position(), shot.body.pose.position));
  }
  // Five frames of riding from the snapshot, not a slide back from 90 frames on.
  EXPECT_LT(farthest, 5 * c.bike.body->velocity().length() / 60.0f + 0.2f);
}

}  // namespace
}  // namespace brio

namespace brio {
namespace {

// Game code that moves or speeds the body after a restore, in the same frame, has the last word.
TEST(BodySnapshot, AMoveOrASpeedSetAfterTheRestoreStillCounts) {
  Course c;
  c.ride(0, 100);
  const BikeShot shot = take(c.bike);
  c.ride(100, 50);
  put(c.bike, shot);
  const Vec3 elsewhere{20, test::trackHeight(20) + 0.4f, 0};
  c.bike.object->transform().setPosition(elsewhere);
  c.bike.body->setVelocity({0, 0, 0});
  c.w.steps(1);
  EXPECT_LT(distance(c.bike.body->position(), elsewhere), 0.05f);
  EXPECT_LT(c.bike.body->velocity().length(), 0.5f);
}

}  // namespace
}  // namespace brio
