// Joints and the ragdoll they make, on the real Bullet backend.
#include <gtest/gtest.h>

#include "fixture/physics_world.h"

namespace brio {
namespace {

using test::addBody;
using test::addBox;
using test::place;

// The box is 1 high and centred at y -0.5, so its top face lies at y 0 and its underside at y -1;
// the height checks in the ragdoll tests rely on both.
void ground(test::PhysicsWorld& w) { addBox(place(w.scene(), "Ground", {0, -0.5f, 0}), {40, 1, 10}); }

// For each joint: its pivot in the connected body's space, taken in the rest pose.
struct Pivot {
  RigidBody* part;
  Joint* joint;
  // Stays fixed while the bodies move: carrying it through the connected body, and localAnchor
  // through the part, gives two world points whose gap is the joint's stretch.
  Vec3 inConnected;
};

// Call this before the first step, while the parts still stand as they were built. connectedBody
// is followed without a check, so each joint passed in must have one.
std::vector<Pivot> pivots(const std::vector<RigidBody*>& parts) {
  std::vector<Pivot> out;
  for (RigidBody* p : parts) {
    for (Joint* j : p->object().getAll<Joint>()) {
      Vec3 world = p->transform().transformPoint(j->localAnchor);
      out.push_back({p, j, j->connectedBody->transform().inverseTransformPoint(world)});
    }
  }
  return out;
}

TEST(PhysicsJoints, ARagdollStaysInOnePieceWhenItFallsOnTheGround) {
  test::PhysicsWorld w;
  ground(w);
  std::vector<RigidBody*> parts = test::addRagdoll(w.scene(), {0, 2, 0});
  std::vector<Pivot> joints = pivots(parts);
  // Keeps the loop below from passing on an empty list.
  ASSERT_EQ(joints.size(), 9u);
  w.steps(150);
  for (const Pivot& j : joints) {
    Vec3 own = j.part->transform().transformPoint(j.joint->localAnchor);
    Vec3 other = j.joint->connectedBody->transform().transformPoint(j.inConnected);
    EXPECT_LT(distance(own, other), 0.05f) << j.part->object().name();
  }
  EXPECT_LT(parts[0]->position().y, 0.6f) << "it fell";
  for (RigidBody* p : parts) EXPECT_GT(p->position().y, 0.0f) << p->object().name() << " stays above the ground";
}

// A one-metre bar hinged at its left end to the world, released level.
float swing(bool limited) {
  test::PhysicsWorld w;
  SceneObject& bar = place(w.scene(), "Bar", {0.5f, 5, 0});
  addBox(bar, {1, 0.1f, 0.1f});
  addBody(bar, 1);
  auto* hinge = bar.add<HingeJoint>();
  // Half the bar's length left of its centre at x 0.5 puts the pivot at world (0, 5, 0), the point
  // the angle and the pin check are measured from.
  hinge->localAnchor = {-0.5f, 0, 0};
  hinge->axis = {0, 0, 1};
  hinge->useLimits = limited;
  hinge->minAngle = -30;
  hinge->maxAngle = 30;
  float lowest = 0;
  for (int i = 0; i < 60; ++i) {
    w.steps(1);
    Vec3 tip = bar.transform().transformPoint({0.5f, 0, 0});
    // Level is 0 and straight down is -90, so the minimum over all steps is the furthest the bar
    // swung, even if it has bounced back since.
    lowest = std::fmin(lowest, std::atan2(tip.y - 5, tip.x) * kRadToDeg);
    EXPECT_NEAR(distance(bar.transform().transformPoint({-0.5f, 0, 0}), {0, 5, 0}), 0.0f, 0.02f) << "pinned";
  }
  return lowest;
}

TEST(PhysicsJoints, HingeLimitsStopTheSwing) {
  EXPECT_LT(swing(false), -80.0f);
  float limited = swing(true);
  // Both bounds matter: this one gives the -30 limit five degrees of play, the next proves the bar
  // really fell to the limit instead of sticking near level.
  EXPECT_GT(limited, -35.0f);
  EXPECT_LT(limited, -25.0f);
}

TEST(PhysicsJoints, AJointedSetReParentedKeepsItsWorldPoseAndMotion) {
  test::PhysicsWorld w;
  SceneObject& carrier = place(w.scene(), "Carrier", {3, 4, 0}, {0, 30, 0});
  std::vector<RigidBody*> parts = test::addRagdoll(w.scene(), {0, 0, 0});
  Transform& root = parts[0]->transform().parent()->root();
  root.setParent(&carrier.transform(), false);
  w.steps(10);
  std::vector<Vec3> before;
  for (RigidBody* p : parts) before.push_back(p->position());
  Vec3 v = parts[0]->velocity();

  root.setParent(nullptr, true);
  // Checked before any step, so the poses must already be right when setParent returns.
  for (size_t i = 0; i < parts.size(); ++i) EXPECT_NEAR(distance(parts[i]->position(), before[i]), 0.0f, 1e-4f);
  w.steps(1);
  // Ten steps of falling give about 2 m/s, so a lost velocity would miss by about 0.04 m, while
  // one more step of gravity adds only about 0.004 m.
  EXPECT_NEAR(distance(parts[0]->position(), before[0] + v * Time::kFixedStep), 0.0f, 0.01f) << "no jump";
}

TEST(PhysicsJoints, ARagdollWithCollisionsOffFallsThroughTheGround) {
  test::PhysicsWorld w;
  ground(w);
  std::vector<RigidBody*> parts = test::addRagdoll(w.scene(), {0, 2, 0});
  for (RigidBody* p : parts) p->detectCollisions = false;
  w.steps(100);
  for (RigidBody* p : parts) EXPECT_LT(p->position().y, -1.0f) << p->object().name();
}

TEST(PhysicsJoints, AFixedJointCarriesItsBodyRigidly) {
  test::PhysicsWorld w;
  SceneObject& cart = place(w.scene(), "Cart", {0, 5, 0});
  addBox(cart, {2, 0.5f, 1});
  RigidBody& carrier = addBody(cart, 20);
  carrier.useGravity = false;
  // The cart's top is at y 5.25 and the tilted load's lowest corner at about 5.41, so they don't
  // touch and only the joint can carry the load.
  SceneObject& load = place(w.scene(), "Load", {0.5f, 5.75f, 0}, {0, 0, 30});
  addBox(load, {0.5f, 0.5f, 0.5f});
  addBody(load, 2);
  load.add<FixedJoint>()->connectedBody = Ref<RigidBody>(&carrier);
  w.steps(1);
  Vec3 offset = cart.transform().inverseTransformPoint(load.transform().position());
  carrier.setVelocity({3, 0, 0});
  carrier.setAngularVelocity({0, 0, 45});
  w.steps(60);
  // Only the cart is given speed; sharing it with the load leaves about 20 * 3 / 22 = 2.7 m/s, or
  // some 3.3 m in 1.2 s.
  EXPECT_GT(cart.transform().position().x, 2.0f);
  EXPECT_LT(distance(cart.transform().inverseTransformPoint(load.transform().position()), offset), 0.03f);
  EXPECT_LT(angleBetween(cart.transform().rotation().inverse() * load.transform().rotation(), Quat::fromEuler({0, 0, 30})), 2.0f);
}

}  // namespace
}  // namespace brio
