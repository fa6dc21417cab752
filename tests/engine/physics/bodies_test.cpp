// Rigid bodies on the real Bullet backend: gravity, constraints, kinematic bodies, force modes
// and the explosion force.
#include <gtest/gtest.h>

#include "fixture/physics_world.h"

namespace brio {
namespace {

using test::addBody;
using test::addBox;
using test::place;

// Each test builds a PhysicsWorld, places objects in its scene, gives them bodies and in some
// cases boxes, and moves time on with steps(n), each step lasting 0.02 s. Forces given between
// steps act in the next one, so results are read only after stepping. Where gravity would blur the
// result it is switched off, and the expected numbers are worked out by hand from mass, step and
// distance.
TEST(PhysicsBodies, FallUnderGravity) {
  test::PhysicsWorld w;
  RigidBody& body = addBody(place(w.scene(), "Ball", {0, 10, 0}), 2);
  w.steps(50);
  // One second at 9.81 m/s², integrated step by step.
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  // Velocity is updated before position, so step k moves the body k * 9.81 * 0.02 * 0.02 m. Over
  // 50 steps k sums to 1275, a fall of about 5.003 m, where the continuous formula would give
  // 4.905.
  EXPECT_NEAR(body.position().y, 10 - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
  EXPECT_EQ(body.position().x, 0.0f);
  // The object's transform must follow the body exactly, since other code reads the pose there.
  EXPECT_EQ(body.object().transform().position(), body.position());
}

// Pushes along every axis and turns about every axis, off the centre, each step.
void shove(RigidBody& body, int steps, test::PhysicsWorld& w) {
  for (int i = 0; i < steps; ++i) {
    // Given again in each round because a continuous force lasts a single step.
    body.addForce({300, 200, 400});
    body.addTorque({40, 30, 20});
    // The arm (0.5, 0.5, 0) and a push of 500 along Z give a torque of (250, -250, 0), about the
    // two axes the planar constraint locks.
    body.addForceAtPosition({0, 0, 500}, body.worldCenterOfMass() + Vec3(0.5f, 0.5f, 0));
    w.steps(1);
  }
}

TEST(PhysicsBodies, PlanarConstraintKeepsZAndTurnsOnlyAboutTheLateralAxis) {
  test::PhysicsWorld w;
  // The yaw of 90 lays the box's long side along world X and its own X axis along world Z, so a
  // turn about Z, the free axis, reads as pitch in the body's own angles.
  SceneObject& o = place(w.scene(), "Bike", {0, 5, 0}, {0, 90, 0});
  addBox(o, {0.4f, 0.6f, 1.6f});
  RigidBody& body = addBody(o, 100);
  body.useGravity = false;
  body.constraints = test::kPlanar;
  shove(body, 40, w);

  Vec3 e = body.rotation().euler();
  // Tested for exact equality: even a tiny drift in each step would add up and take the body off
  // its plane.
  EXPECT_EQ(body.position().z, 0.0f);
  EXPECT_EQ(body.velocity().z, 0.0f);
  EXPECT_GT(body.position().x, 0.5f);
  // deltaAngle takes the shorter way round, so 359.99 counts as close to 0.
  EXPECT_NEAR(std::fabs(mathf::deltaAngle(e.y, 90)), 0.0f, 1e-2f) << "yaw";
  EXPECT_NEAR(std::fabs(mathf::deltaAngle(e.z, 0)), 0.0f, 1e-2f) << "roll";
  EXPECT_GT(std::fabs(mathf::deltaAngle(e.x, 0)), 5.0f) << "pitch";
  // World axes: X and Y stay at exactly zero, which leaves the turn about Z.
  EXPECT_EQ(body.angularVelocity().x, 0.0f);
  EXPECT_EQ(body.angularVelocity().y, 0.0f);

  // Freed, the same shoves tumble it and push it off its plane.
  body.constraints = BodyConstraints::None;
  shove(body, 40, w);
  e = body.rotation().euler();
  EXPECT_GT(std::fabs(body.position().z), 0.5f);
  // The two angles are added because the tumbling may show in either of them.
  EXPECT_GT(std::fabs(mathf::deltaAngle(e.z, 0)) + std::fabs(mathf::deltaAngle(e.y, 90)), 5.0f);
}

TEST(PhysicsBodies, KinematicBodiesIgnoreForcesButPushWhenMoved) {
  test::PhysicsWorld w;
  addBox(place(w.scene(), "Ground", {0, -0.5f, 0}), {40, 1, 10});
  SceneObject& pusher = place(w.scene(), "Pusher", {-3, 0.5f, 0});
  addBox(pusher, {1, 1, 1});
  RigidBody& kinematic = addBody(pusher, 50);
  kinematic.isKinematic = true;
  SceneObject& crate = place(w.scene(), "Crate", {0, 0.5f, 0});
  addBox(crate, {1, 1, 1});
  RigidBody& dynamic = addBody(crate, 5);
  w.steps(10);
  // Taken after the crate has settled, so the distance measured later is due to the pusher.
  Vec3 crateRest = dynamic.position();

  for (int i = 0; i < 20; ++i) {
    kinematic.addForce({0, 10000, 0});
    kinematic.addForce({0, 50, 0}, ForceMode::VelocityChange);
    kinematic.setVelocity({0, 20, 0});
    w.steps(1);
  }
  EXPECT_EQ(kinematic.position(), Vec3(-3, 0.5f, 0)) << "no gravity, force or velocity moves it";

  // Moved by its transform, it shoves the crate along.
  for (int i = 0; i < 50; ++i) {
    // 50 moves of 0.05 m take the pusher from -3 to -0.5. Its front face goes from -2.5 to 0, and
    // the crate's near face was at -0.5, so the crate must give way by about 0.5 m.
    pusher.transform().translate({0.05f, 0, 0}, Space::World);
    w.steps(1);
  }
  EXPECT_NEAR(kinematic.position().x, -0.5f, 1e-4f);
  EXPECT_GT(dynamic.position().x, crateRest.x + 0.4f);
}

TEST(PhysicsBodies, ForceModesScaleWithMassAndStep) {
  struct Case {
    ForceMode mode;
    float mass;
    float push;
    float expectedSpeed;
  };
  const float dt = Time::kFixedStep;
  // Force is divided by the mass and multiplied by the step, so 100 on 4 kg gives 25 * dt.
  // Acceleration leaves out the mass, Impulse leaves out the step (10 / 4 = 2.5), and
  // VelocityChange leaves out both.
  const Case cases[] = {
      {ForceMode::Force, 1, 100, 100 * dt},          {ForceMode::Force, 4, 100, 25 * dt},
      {ForceMode::Acceleration, 1, 100, 100 * dt},   {ForceMode::Acceleration, 4, 100, 100 * dt},
      {ForceMode::Impulse, 1, 10, 10},               {ForceMode::Impulse, 4, 10, 2.5f},
      {ForceMode::VelocityChange, 1, 10, 10},        {ForceMode::VelocityChange, 4, 10, 10},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no speed carries over from the one before.
    test::PhysicsWorld w;
    RigidBody& body = addBody(place(w.scene(), "Body", {}), c.mass);
    body.useGravity = false;
    addBox(body.object(), {1, 1, 1});
    w.steps(1);
    body.addForce({c.push, 0, 0}, c.mode);
    w.steps(1);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode) << " mass " << c.mass;
    w.steps(1);
    // Continuous modes last one step; the speed then stays.
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode) << " mass " << c.mass;
  }
}

TEST(PhysicsBodies, AngularVelocityIsInDegreesPerSecond) {
  test::PhysicsWorld w;
  RigidBody& body = addBody(place(w.scene(), "Wheel", {}), 1);
  addBox(body.object(), {1, 1, 1});
  body.useGravity = false;
  // Any angular drag would wear the rate down over the 50 steps and spoil both checks.
  body.angularDrag = 0;
  body.addTorque({0, 90, 0}, ForceMode::VelocityChange);
  // 50 steps are one second, so a rate of 90 degrees per second must also show as a turn of 90
  // degrees.
  w.steps(50);
  EXPECT_NEAR(body.angularVelocity().y, 90.0f, 1e-2f);
  EXPECT_NEAR(body.rotation().euler().y, 90.0f, 0.1f);
}

TEST(PhysicsBodies, ExplosionPushesAwayWithFalloffAndUpwardBiasAndNothingBeyondItsRadius) {
  test::PhysicsWorld w;
  auto ball = [&](const char* name, Vec3 p) -> RigidBody& {
    RigidBody& b = addBody(place(w.scene(), name, p), 2);
    b.useGravity = false;
    return b;
  };
  RigidBody& near = ball("Near", {2, 0, 0});
  RigidBody& mid = ball("Mid", {-6, 0, 0});
  RigidBody& far = ball("Far", {0, 0, 12});
  w.steps(1);
  // All three get the same blast of strength 100 and radius 10 around the origin; they differ only
  // in where they stand.
  for (RigidBody* b : {&near, &mid, &far}) b->addExplosionForce(100, Vec3::zero(), 10, 0, ForceMode::Impulse);
  w.steps(1);
  // The push falls off in a straight line with distance: 1 - 2/10 leaves 80, which gives 40 m/s to
  // 2 kg. At 6 m 40 are left, 20 m/s the other way, and at 12 m nothing.
  EXPECT_NEAR(near.velocity().x, 100 * (1 - 0.2f) / 2, 1e-3f);
  EXPECT_NEAR(mid.velocity().x, -100 * (1 - 0.6f) / 2, 1e-3f);
  EXPECT_EQ(far.velocity(), Vec3::zero());

  // The upward modifier lowers the centre, so a body level with it is thrown up and out.
  RigidBody& level = ball("Level", {3, 0, 0});
  w.steps(1);
  // Lowered by 3, the centre is at (0, -3, 0) and the body at (3, 0, 0), so the push points
  // equally along X and Y.
  level.addExplosionForce(100, Vec3::zero(), 10, 3, ForceMode::Impulse);
  w.steps(1);
  EXPECT_GT(level.velocity().y, 0.0f);
  EXPECT_NEAR(level.velocity().y, level.velocity().x, 1e-3f);
  // The falloff still uses the distance to the centre as given, 3 of 10, which leaves 0.7; from
  // the lowered centre it would be about 4.24 of 10.
  EXPECT_NEAR(level.velocity().length(), 100 * 0.7f / 2, 1e-3f);
}

TEST(PhysicsBodies, TeleportKeepsVelocityAndPosesAreKeptForDrawing) {
  test::PhysicsWorld w;
  RigidBody& body = addBody(place(w.scene(), "Body", {0, 0, 0}), 1);
  body.useGravity = false;
  body.setVelocity({5, 0, 0});
  w.steps(2);
  // At 5 m/s a step covers 0.1 m, so the last two poses are at 0.1 and 0.2 and half way between
  // them is 0.15.
  EXPECT_NEAR(body.previousStepPose().position.x, 0.1f, 1e-5f);
  EXPECT_NEAR(body.currentStepPose().position.x, 0.2f, 1e-5f);
  EXPECT_NEAR(body.interpolatedPose(0.5f).position.x, 0.15f, 1e-5f);

  body.setPosition({0, 3, 0});
  w.steps(1);
  // The teleport put x back to 0, and the velocity it kept then carried the body 0.1 m in the one
  // step.
  EXPECT_NEAR(body.position().x, 0.1f, 1e-5f);
  EXPECT_NEAR(body.position().y, 3.0f, 1e-5f);
  EXPECT_EQ(body.velocity(), Vec3(5, 0, 0));
}

TEST(PhysicsBodies, ARestingBodyFallsAsleepAndWakesWhenPushed) {
  test::PhysicsWorld w;
  addBox(place(w.scene(), "Ground", {0, -0.5f, 0}), {20, 1, 20});
  SceneObject& crate = place(w.scene(), "Crate", {0, 0.5f, 0});
  addBox(crate, {1, 1, 1});
  RigidBody& body = addBody(crate, 5);
  w.steps(10);
  EXPECT_FALSE(body.isSleeping());
  // Lying still is not enough at once: after 0.2 s the crate is still awake, and only a longer
  // rest lets it sleep.
  w.steps(200);
  EXPECT_TRUE(body.isSleeping());
  body.addForce({0, 0, 20}, ForceMode::VelocityChange);
  w.steps(1);
  EXPECT_FALSE(body.isSleeping());
  // Friction with the ground takes part of the 20 m/s within the step, so the check is a loose
  // one.
  EXPECT_GT(body.velocity().z, 10.0f);
  body.sleep();
  w.steps(1);
  EXPECT_TRUE(body.isSleeping());
  // Sleep also clears the speed; the body would otherwise go on sliding when woken.
  EXPECT_EQ(body.velocity(), Vec3::zero());
}

}  // namespace
}  // namespace brio
