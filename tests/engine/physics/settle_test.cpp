// A ragdoll thrown onto the track comes to rest and sleeps, although its joints keep it
// jittering; anything that moves it again wakes all of it.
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

}  // namespace
}  // namespace brio
