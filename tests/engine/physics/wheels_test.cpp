// Wheel colliders on a planar test vehicle, on the real Bullet backend.
#include <gtest/gtest.h>

#include "fixture/physics_world.h"

namespace brio {
namespace {

using test::addBox;
using test::place;
using test::TestBike;

// Flat ground with its top at y = 0: one long box, or a triangle mesh.
void flatGround(test::PhysicsWorld& w, bool mesh) {
  if (!mesh) {
    addBox(place(w.scene(), "Ground", {0, -0.5f, 0}), {500, 1, 6});
    return;
  }
  auto* m = place(w.scene(), "Ground", {}).add<MeshCollider>();
  // Both triangles are wound so that (b - a) x (c - a) points up; for the first it is (0, 6 * 500,
  // 0).
  m->setMesh({{-250, 0, -3}, {-250, 0, 3}, {250, 0, -3}, {250, 0, 3}}, {0, 1, 2, 2, 1, 3});
}

TEST(PhysicsWheels, MotorTorqueDrivesForwardAndNegativeTorqueReverses) {
  for (bool mesh : {false, true}) {
    for (float torque : {100.0f, -100.0f}) {
      test::PhysicsWorld w;
      flatGround(w, mesh);
      TestBike bike = test::addTestBike(w.scene(), {0, 0, 0});
      // The bike settles on its suspension first, so the start position and the checks below
      // measure driving and not the drop onto the ground.
      w.steps(50);
      ASSERT_TRUE(bike.front->isGrounded() && bike.rear->isGrounded()) << "mesh " << mesh;
      float start = bike.body->position().x;
      bike.drive(torque, 0);
      w.steps(100);
      // Multiplying by the sign lets one set of lower bounds serve both torques: a velocity of -4
      // times -1 is 4, which passes the bound of 3.
      float direction = torque > 0 ? 1.0f : -1.0f;
      std::string where = std::string(mesh ? "mesh" : "box") + " torque " + std::to_string(torque);
      EXPECT_GT(bike.body->velocity().x * direction, 3.0f) << where;
      EXPECT_GT((bike.body->position().x - start) * direction, 3.0f) << where;
      EXPECT_GT(bike.rear->rpm() * direction, 100.0f) << where;
      EXPECT_TRUE(bike.front->isGrounded() && bike.rear->isGrounded()) << where;
      // Compared exactly, since a planar vehicle must not leave z = 0 even by a rounding error.
      EXPECT_EQ(bike.body->position().z, 0.0f) << where;
    }
  }
}

TEST(PhysicsWheels, BrakeTorqueStopsAndHoldsOnATenDegreeSlope) {
  test::PhysicsWorld w;
  addBox(place(w.scene(), "Slope", {0, -0.5f, 0}, {0, 0, 10}), {80, 1, 6});
  TestBike bike = test::addTestBike(w.scene(), {0, 0, 0}, {-10, 90, 0});
  w.steps(25);
  ASSERT_TRUE(bike.front->isGrounded() && bike.rear->isGrounded());
  // Left free, it rolls back down the slope.
  w.steps(50);
  EXPECT_LT(bike.body->velocity().x, -0.5f);

  bike.drive(0, 3000);
  w.steps(50);
  // Taken only after 50 braked steps, so the distance checked below is creep while holding and
  // leaves out the stopping distance.
  Vec3 held = bike.body->position();
  EXPECT_LT(bike.body->velocity().length(), 0.02f);
  w.steps(150);
  EXPECT_LT(distance(bike.body->position(), held), 0.005f) << "no creep";
  EXPECT_EQ(bike.rear->rpm(), 0.0f);
}

TEST(PhysicsWheels, DrivenOffALedgeBothWheelsAreAirborneThenGroundedAfterLanding) {
  test::PhysicsWorld w;
  addBox(place(w.scene(), "Ledge", {0, 1.5f, 0}), {20, 1, 6});    // top at y = 2, ends at x = 10
  addBox(place(w.scene(), "Below", {40, -0.5f, 0}), {60, 1, 6});  // top at y = 0
  TestBike bike = test::addTestBike(w.scene(), {0, 2, 0});
  w.steps(30);
  bike.body->setVelocity({8, 0, 0});
  bike.drive(40, 0);
  bool bothAirborne = false, landed = false;
  // Stepped one at a time because being airborne is a passing state that a check at the end would
  // miss. Requiring x > 10 rules out a hop on the ledge, and landing counts only after that, since
  // the bike starts out grounded.
  for (int i = 0; i < 150; ++i) {
    w.steps(1);
    bool front = bike.front->isGrounded(), rear = bike.rear->isGrounded();
    if (!front && !rear && bike.body->position().x > 10) bothAirborne = true;
    if (bothAirborne && front && rear) landed = true;
  }
  EXPECT_TRUE(bothAirborne);
  EXPECT_TRUE(landed);
  EXPECT_NEAR(bike.body->position().y, -0.2f, 0.15f) << "riding on the lower ground";
}

// The front wheel's height under its attachment, in the bike's frame.
float wheelDrop(const TestBike& bike) {
  Vec3 p;
  Quat q;
  bike.front->worldPose(p, q);
  // Working in the bike's frame takes its own height and tilt out of the result. The attachment
  // sits at 0.6 there, so a wheel centre at 0.35 is a drop of 0.25.
  return 0.6f - bike.object->transform().inverseTransformPoint(p).y;
}

TEST(PhysicsWheels, TheWheelPoseShowsSuspensionCompressionUnderLoad) {
  float drops[3];
  const float masses[3] = {0, 150, 400};
  for (int i = 0; i < 3; ++i) {
    test::PhysicsWorld w;
    flatGround(w, false);
    TestBike bike = test::addTestBike(w.scene(), {0, i == 0 ? 3.0f : 0.0f, 0});
    if (i > 0) bike.body->mass = masses[i];
    // The first run starts 3 up and takes only two steps, so the wheel is still in the air; its
    // mass entry of 0 is never applied. The loaded runs get 80 steps to settle.
    w.steps(i == 0 ? 2 : 80);
    drops[i] = wheelDrop(bike);
  }
  EXPECT_NEAR(drops[0], 0.25f, 1e-4f) << "hanging fully out in the air";
  EXPECT_LT(drops[1], 0.2f);
  EXPECT_LT(drops[2], drops[1] - 0.02f) << "more load, more compression";
}

TEST(PhysicsWheels, TheWheelSpinsInItsPoseAsItRolls) {
  test::PhysicsWorld w;
  flatGround(w, false);
  TestBike bike = test::addTestBike(w.scene(), {0, 0, 0});
  w.steps(30);
  bike.body->setVelocity({3, 0, 0});
  w.steps(10);
  Vec3 p;
  Quat q;
  bike.rear->worldPose(p, q);
  // Rolling forward without slip: rpm = v / (2π r) · 60, and the pose turns about the axle.
  EXPECT_NEAR(bike.rear->rpm(), bike.body->velocity().x / (2 * kPi * 0.3f) * 60, 5.0f);
  EXPECT_GT(angleBetween(q, bike.rear->transform().rotation()), 1.0f);
  EXPECT_NEAR((q * Vec3::right()).z, (bike.rear->transform().rotation() * Vec3::right()).z, 1e-4f);
}

}  // namespace
}  // namespace brio
