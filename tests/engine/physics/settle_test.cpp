// A ragdoll thrown onto the track comes to rest and sleeps, although its joints keep it
// jittering; anything that moves it again wakes all of it, and a teleport of the body it hangs
// below does not.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/bullet_physics.h"
#include "fixture/bike_course.h"
#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"

namespace brio {
namespace {

struct Crash {
  EngineWorld world{makeMemorySettings(), BRIO_CONTENT_DIR};
  BulletPhysics physics{world};
  std::vector<RigidBody*> ragdoll;

  explicit Crash(float x) {
    Scene& s = world.scenes().active();
    test::addCourse(s, 40, 0, 0);
    ragdoll = test::addRagdoll(s, {x, test::trackHeight(x) + 1.2f, 0.5f});
    ragdoll.front()->transform().parent()->setLocalEuler({0, 0, 80});
    for (RigidBody* limb : ragdoll) limb->setVelocity({2, 0, 0});
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) physics.physicsStep(Time::kFixedStep);
  }
  int asleep() const {
    int n = 0;
    for (const RigidBody* limb : ragdoll) n += limb->isSleeping() ? 1 : 0;
    return n;
  }
};

TEST(RagdollAtRest, SleepsWithinSecondsWhereverItLandsAndWakesWhenPushed) {
  for (float x : {3.0f, 11.0f, 24.0f, 37.0f}) {
    SCOPED_TRACE(testing::Message() << "thrown at x " << x);
    Crash crash(x);
    crash.steps(50);
    EXPECT_EQ(crash.asleep(), 0) << "still tumbling after one second";
    crash.steps(700);  // fifteen seconds after the crash
    ASSERT_EQ(crash.asleep(), 10) << "pelvis at " << crash.ragdoll.front()->position().x << ", " << crash.ragdoll.front()->position().y;
    Vec3 lying = crash.ragdoll.front()->position();
    crash.steps(100);
    EXPECT_EQ(crash.ragdoll.front()->position().x, lying.x) << "a sleeping body stays put";

    crash.ragdoll[2]->addForce({0, 6, 0}, ForceMode::VelocityChange);  // the head kicked up
    crash.steps(5);
    EXPECT_EQ(crash.asleep(), 0) << "the whole body wakes, joined as it is";
    EXPECT_GT(crash.ragdoll[2]->position().y, lying.y + 0.05f);
  }
}

// A thrown rider stays attached below the bike, whose body is put back into the track's plane
// every step: those teleports of the bike are its own and leave the rider where it lies, while a
// move of the bike's object still carries the rider along.
TEST(RagdollAtRest, ABodyAboveItTeleportingEveryStepLeavesItLyingAsleep) {
  Crash crash(24);
  SceneObject& wreck = test::place(crash.world.scenes().active(), "Wreck", {20, test::trackHeight(20) + 0.3f, 0});
  test::addBox(wreck, {1, 0.5f, 0.5f});
  RigidBody& wreckBody = test::addBody(wreck, 100);
  crash.ragdoll.front()->transform().parent()->setParent(&wreck.transform(), true);
  auto shove = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      const Vec3 p = wreckBody.position();
      wreckBody.setPosition({p.x, p.y, i % 2 ? 0.002f : -0.002f});  // sideways and back, as the hold does
      crash.steps(1);
    }
  };
  shove(750);  // fifteen seconds after the crash
  ASSERT_EQ(crash.asleep(), 10);
  const Vec3 lying = crash.ragdoll.front()->position();
  shove(1500);
  EXPECT_EQ(crash.asleep(), 10) << "teleports of the body above do not wake it";
  EXPECT_LT(distance(crash.ragdoll.front()->position(), lying), 1e-4f);

  wreck.transform().setPosition(wreck.transform().position() + Vec3(1, 0, 0));
  crash.steps(1);
  EXPECT_NEAR(crash.ragdoll.front()->position().x, lying.x + 1, 1e-3f) << "moving the object carries what hangs below";
}

}  // namespace
}  // namespace brio
