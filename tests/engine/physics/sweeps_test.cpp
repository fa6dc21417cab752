// Fast bodies against thin solids: a part that moves further in one step than its own size sinks
// at most half its size into a solid's face, instead of starting a step with its centre inside
// and being pushed on through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixture/physics_world.h"

namespace brio {
namespace {

using test::addBody;
using test::addBox;
using test::place;

TEST(PhysicsSweeps, AFastBallStopsAtAThinWallsFaceWhereverItsStepsFall) {
  const struct {
    float speed, wallDepth;
  } cases[] = {{18, 0.9f}, {30, 0.9f}, {30, 0.2f}, {60, 0.5f}};
  for (const auto& c : cases) {
    // Where the ball's steps fall against the face: every offset within one step's travel.
    for (float offset = 0; offset < c.speed * 0.02f; offset += 0.05f) {
      SCOPED_TRACE("at " + std::to_string(c.speed) + " m/s into " + std::to_string(c.wallDepth) + " m, offset " +
                   std::to_string(offset));
      test::PhysicsWorld w;
      addBox(place(w.scene(), "Wall", {10, 0.5f, 0}), {c.wallDepth, 2, 2});
      SceneObject& ball = place(w.scene(), "Ball", {offset, 0.5f, 0});
      ball.add<SphereCollider>()->radius = 0.25f;
      RigidBody& body = addBody(ball, 10);
      body.useGravity = false;
      body.setVelocity({c.speed, 0, 0});
      const float face = 10 - c.wallDepth / 2;
      float deepest = 0;
      for (int i = 0; i < 50; ++i) {
        w.steps(1);
        deepest = std::max(deepest, ball.transform().position().x + 0.25f - face);
      }
      EXPECT_LT(deepest, 0.5f * 0.25f + 0.01f) << "sank more than half its radius into the wall";
      EXPECT_LT(ball.transform().position().x, face) << "and it ends this side";
    }
  }
}

TEST(PhysicsSweeps, ASlowBodyAndABodyMovingAlongASurfaceAreLeftToTheContacts) {
  test::PhysicsWorld w;
  addBox(place(w.scene(), "Floor", {0, -0.5f, 0}), {200, 1, 4});
  SceneObject& puck = place(w.scene(), "Puck", {0, 0.25f, 0});
  puck.add<SphereCollider>()->radius = 0.25f;
  RigidBody& body = addBody(puck, 1);
  w.steps(20);
  body.setVelocity({25, 0, 0});  // fast, but along the floor it rests on
  w.steps(10);
  EXPECT_GT(body.velocity().x, 20) << "sliding on, not stopped by the floor under it";
  EXPECT_NEAR(puck.transform().position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace brio
