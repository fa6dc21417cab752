// The ragdoll helpers: the pose copier's order and respawn snap, and the enabler's frozen start.
#include <gtest/gtest.h>

#include "fixture/riding_world.h"
#include "riding/RagDollDataCopier.h"
#include "riding/RagDollEnabler.h"

namespace brio {
namespace {

// Creates an object at a given pose and returns the scene's own object, so the reference is good
// only as long as the scene keeps it. Callers that build a hierarchy attach the object afterwards
// with setParent(..., true), which keeps the pose given here.
SceneObject& placed(Scene& s, const char* name, Vec3 at, Vec3 euler = {}) {
  SceneObject& o = s.create(name);
  o.transform().setPositionAndRotation(at, Quat::fromEuler(euler));
  return o;
}

TEST(RagDollDataCopier, CopiesWorldPosesInListOrderAtStartAndOnEveryRespawnWhileShown) {
  test::GameWorld w;
  ASSERT_TRUE(w.load("AirportLevel_1"));
  Scene& s = w.scene();
  SceneObject& arm = placed(s, "Arm", {1, 2, 3}, {0, 0, 40});
  SceneObject& leg = placed(s, "Leg", {4, 5, 6}, {30, 0, 0});
  // The parent is moved and turned so that the bone's local and world poses differ. A copier that
  // wrote local values would fail the comparisons below.
  SceneObject& ragdoll = placed(s, "Ragdoll", {9, 9, 9}, {0, 45, 0});
  SceneObject& bone = placed(s, "Bone", {0, 0, 0});
  bone.transform().setParent(&ragdoll.transform(), true);
  auto* copier = ragdoll.add<RagDollDataCopier>();
  auto pair = [](SceneObject& from, SceneObject& to) {
    return RagDollDataCopier::JointData{Ref<Transform>(&from.transform()), Ref<Transform>(&to.transform())};
  };
  // Two pairs share one receiving bone: the later one wins.
  copier->bodyParts = {pair(arm, bone), pair(leg, bone)};
  // The pairs must be in place before this first frame, since it runs the copy made at start. The
  // bone ends at (4, 5, 6) from the leg, not at the arm's (1, 2, 3).
  w.frames(1);
  EXPECT_EQ(bone.transform().position(), leg.transform().position());
  EXPECT_LT(angleBetween(bone.transform().rotation(), leg.transform().rotation()), 0.01f);

  leg.transform().setPosition({7, 7, 7});
  w.frames(1);
  EXPECT_NE(bone.transform().position(), leg.transform().position()) << "only at start and on respawn";
  BrioEvents::OnPlayerRespawn.raise(Sender(), {});
  // No frame runs between the raise and this check, so the copy has to happen inside the event
  // call.
  EXPECT_EQ(bone.transform().position(), Vec3(7, 7, 7));

  ragdoll.setActive(false);
  // The leg moves again so that a copy made while hidden would show as (8, 8, 8).
  leg.transform().setPosition({8, 8, 8});
  BrioEvents::OnPlayerRespawn.raise(Sender(), {});
  EXPECT_EQ(bone.transform().position(), Vec3(7, 7, 7)) << "a hidden ragdoll does not listen";

  copier->bodyParts.clear();
  ragdoll.setActive(true);
  BrioEvents::OnPlayerRespawn.raise(Sender(), {});
  EXPECT_EQ(bone.transform().position(), Vec3(7, 7, 7)) << "an empty list does nothing";
}

TEST(RagDollEnabler, HoldsTheBodiesStillForThreeSecondsThenLetsThemFallWithoutCollisions) {
  test::RidingWorld w;
  ASSERT_TRUE(w.load("AirportLevel_1"));
  Scene& s = w.scene();
  SceneObject& root = placed(s, "Thrown", {90, 3, 0});
  std::vector<RigidBody*> bodies;
  for (float x : {0.0f, 0.5f}) {
    SceneObject& part = placed(s, "Part", {90 + x, 3, 0});
    part.transform().setParent(&root.transform(), true);
    bodies.push_back(part.add<RigidBody>());
    part.add<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
  }
  // Added after the bodies are attached, so they are already below the root when the enabler first
  // runs.
  root.add<RagDollEnabler>();
  w.frames(1);
  for (RigidBody* b : bodies) {
    EXPECT_FALSE(b->detectCollisions);
    EXPECT_EQ(b->constraints, BodyConstraints::FreezeAll);
  }
  // One frame plus 2.9 seconds is still inside the hold. The next 0.2 takes it to about 3.1, past
  // the release.
  w.seconds(2.9f);
  EXPECT_NEAR(bodies[0]->position().y, 3, 1e-4f);
  w.seconds(0.2f);
  EXPECT_EQ(bodies[0]->constraints, BodyConstraints::None);
  w.seconds(1.5f);
  EXPECT_LT(bodies[0]->position().y, -1.0f) << "falls through the ground: collisions stay off";
  EXPECT_FALSE(bodies[1]->detectCollisions);
}

}  // namespace
}  // namespace brio
