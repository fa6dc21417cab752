// Collider shapes, scale and materials, and body settings that shape motion (drag, centre of mass).
#include <gtest/gtest.h>

#include <functional>

#include "fixture/physics_world.h"

namespace brio {
namespace {

using test::addBody;
using test::addBox;
using test::place;

// Each case sets up a small world with one body whose collider or settings are under test, runs it
// for a fixed number of steps and checks where the body ends up or how fast it moves. The ground
// here is 1 m thick and centred at -0.5, which puts its top at y 0. The resting height of a body
// is therefore the distance from its origin down to its lowest point.
void ground(test::PhysicsWorld& w) { addBox(place(w.scene(), "Ground", {0, -0.5f, 0}), {40, 1, 40}); }

TEST(PhysicsColliders, EachShapeRestsOnTheGroundAtItsOwnHeight) {
  const std::vector<Vec3> cube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                  {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
  struct Case {
    const char* what;
    std::function<void(SceneObject&)> add;
    float restHeight;
  };
  // The expected height is the half-height after scaling, less any upward offset of the shape. The
  // box scaled by 2 has half of 2, which is 1. The offset box has its underside 0.5 above its
  // origin, so the origin comes to rest at -0.5.
  const Case cases[] = {
      {"tall box", [](SceneObject& o) { addBox(o, {1, 2, 1}); }, 1.0f},
      {"box scaled by 2", [](SceneObject& o) { addBox(o, {1, 1, 1}); o.transform().setLocalScale({2, 2, 2}); }, 1.0f},
      {"offset box", [](SceneObject& o) { addBox(o, {1, 1, 1}, {0, 1, 0}); }, -0.5f},
      {"sphere", [](SceneObject& o) { o.add<SphereCollider>()->radius = 0.4f; }, 0.4f},
      {"upright capsule", [](SceneObject& o) {
         auto* c = o.add<CapsuleCollider>();
         c->radius = 0.25f;
         // The height includes the round caps, so an upright capsule stands with its middle 1 m up
         // and not 1.25.
         c->height = 2;
       }, 1.0f},
      {"lying capsule", [](SceneObject& o) {
         auto* c = o.add<CapsuleCollider>();
         c->radius = 0.25f;
         c->height = 2;
         // Direction 0 lays the capsule along X, so it rests on its radius.
         c->direction = 0;
       }, 0.25f},
      {"convex hull", [&](SceneObject& o) {
         auto* m = o.add<MeshCollider>();
         m->convex = true;
         // Only the corner points are handed over, with the second list empty; a convex hull needs
         // no more than points.
         m->setMesh(cube, {});
       }, 0.5f},
  };
  for (const Case& c : cases) {
    test::PhysicsWorld w;
    ground(w);
    SceneObject& o = place(w.scene(), "Thing", {0, 3, 0});
    c.add(o);
    RigidBody& body = addBody(o, 2);
    // Without this the upright capsule could topple and come to rest at its radius.
    body.constraints = BodyConstraints::FreezeRotation;
    w.steps(150);
    EXPECT_NEAR(body.position().y, c.restHeight, 0.03f) << c.what;
  }
}

TEST(PhysicsColliders, BouncinessMeetsAsTheMeanOfBothSides) {
  float peaks[2];
  for (int i = 0; i < 2; ++i) {
    test::PhysicsWorld w;
    // The ground's bounciness stays at 1 while the ball's is 0 or 1, so the means are 0.5 and 1.
    // Taking the smaller value or the product would give 0 for the first ball and no bounce.
    addBox(place(w.scene(), "Ground", {0, -0.5f, 0}), {40, 1, 40}).bounciness = 1;
    SceneObject& o = place(w.scene(), "Ball", {0, 2, 0});
    o.add<SphereCollider>()->bounciness = i == 0 ? 0.0f : 1.0f;
    RigidBody& ball = addBody(o, 1);
    w.steps(40);  // down and back
    float peak = 0;
    for (int s = 0; s < 60; ++s) {
      w.steps(1);
      // Followed only after the first 40 steps, so the starting height of 2 is not taken for the
      // peak of the bounce.
      peak = std::fmax(peak, ball.position().y);
    }
    peaks[i] = peak;
  }
  // Leaving at half the speed it arrived with, a ball rises to a quarter of its drop.
  EXPECT_GT(peaks[0], 0.6f) << "half bouncy still bounces";
  EXPECT_LT(peaks[0], 1.2f);
  EXPECT_GT(peaks[1], 1.7f) << "fully bouncy comes nearly back to where it fell from";
}

TEST(PhysicsColliders, FrictionDecidesWhetherACrateSlidesDownASlope) {
  const std::pair<float, bool> cases[] = {{0.0f, true}, {0.1f, true}, {0.9f, false}};
  for (const auto& [friction, slides] : cases) {
    test::PhysicsWorld w;
    // The turn of 20 degrees about Z raises the +X side, so downhill is towards negative x, the
    // direction checked below.
    addBox(place(w.scene(), "Slope", {0, -0.5f, 0}, {0, 0, 20}), {40, 1, 10}).friction = friction;
    SceneObject& crate = place(w.scene(), "Crate", {0, 0.55f, 0}, {0, 0, 20});
    // Both sides get the same value, so the outcome does not hang on how the two are combined.
    addBox(crate, {1, 1, 1}).friction = friction;
    RigidBody& body = addBody(crate, 5);
    w.steps(100);
    // tan 20° ≈ 0.36: below it the crate slides, above it it stays.
    EXPECT_EQ(body.position().x < -1.0f, slides) << "friction " << friction << " x " << body.position().x;
  }
}

TEST(PhysicsColliders, DragSlowsTheBodyByOneOverOnePlusDragTimesTheStep) {
  test::PhysicsWorld w;
  RigidBody& body = addBody(place(w.scene(), "Body", {}), 3);
  addBox(body.object(), {1, 1, 1});
  body.useGravity = false;
  body.drag = 5;
  body.angularDrag = 5;
  body.setVelocity({10, 0, 0});
  body.setAngularVelocity({0, 100, 0});
  w.steps(1);
  // With the step of 0.02 s the divisor is 1 + 5 * 0.02 = 1.1, so 10 becomes about 9.09 and 100
  // about 90.9. Dividing like this can never turn the motion round, however large the drag.
  EXPECT_NEAR(body.velocity().x, 10 / (1 + 5 * Time::kFixedStep), 1e-3f);
  EXPECT_NEAR(body.angularVelocity().y, 100 / (1 + 5 * Time::kFixedStep), 1e-2f);
}

TEST(PhysicsColliders, APushAtTheCentreOfMassMovesWithoutTurning) {
  test::PhysicsWorld w;
  SceneObject& o = place(w.scene(), "Hammer", {0, 0, 0}, {0, 0, 90});
  addBox(o, {0.2f, 2, 0.2f});
  RigidBody& body = addBody(o, 2);
  body.useGravity = false;
  body.centerOfMass = {0, -1, 0};  // at the head, which the rotation puts at +X
  w.steps(1);
  // The turn of 90 degrees about Z takes the local (0, -1, 0) to (1, 0, 0) in the world.
  EXPECT_NEAR(distance(body.worldCenterOfMass(), {1, 0, 0}), 0.0f, 1e-5f);
  body.addForceAtPosition({0, 50, 0}, body.worldCenterOfMass(), ForceMode::Impulse);
  w.steps(1);
  // An impulse of 50 on 2 kg gives 25 m/s, all of it into motion because the push has no arm.
  EXPECT_NEAR(body.velocity().y, 25.0f, 1e-3f);
  EXPECT_NEAR(body.angularVelocity().length(), 0.0f, 1e-3f);
  // The object's origin is 1 m from the centre of mass, so the same impulse now has an arm and
  // turns the body about Z.
  body.addForceAtPosition({0, 50, 0}, body.position(), ForceMode::Impulse);
  w.steps(1);
  EXPECT_GT(std::fabs(body.angularVelocity().z), 10.0f) << "the handle's end is off the centre";
}

}  // namespace
}  // namespace brio
