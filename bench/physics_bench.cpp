// Cost of one physics step in a riding scene: a two-wheel bike carrying a ten-body ragdoll on a
// 200-segment track with 40 obstacles and 10 trigger volumes. Target: at most 50 µs median.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "engine/physics/bullet_physics.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "tests/fixture/bike_course.h"

namespace {

using namespace brio;

// The course with its bike at the start, the ragdoll held on the seat by a fixed joint: shown
// and tumbling (after a crash, the dearest case), or hidden as while riding.
struct Ride {
  EngineWorld world{makeMemorySettings(), BRIO_CONTENT_DIR};
  BulletPhysics physics{world};
  test::TestBike bike;

  explicit Ride(bool ragdollShown) {
    Scene& s = world.scenes().active();
    test::addCourse(s, 200, 40, 10);
    bike = test::addTestBike(s, {0, test::trackHeight(0) + 0.3f, 0});
    std::vector<RigidBody*> ragdoll = test::addRagdoll(s, {0, test::trackHeight(0) + 1.5f, 0.5f});
    auto* seat = ragdoll.front()->object().add<FixedJoint>();
    seat->connectedBody = Ref<RigidBody>(bike.body);
    ragdoll.front()->transform().parent()->object().setActive(ragdollShown);
    bike.drive(80, 0);
    for (int i = 0; i < 50; ++i) physics.physicsStep(Time::kFixedStep);
  }
};

void stepRide(benchmark::State& state, bool ragdollShown) {
  auto ride = std::make_unique<Ride>(ragdollShown);
  int steps = 0;
  for (auto _ : state) {
    // Held to riding speed, as the game caps it.
    Vec3 v = ride->bike.body->velocity();
    if (v.x > 12) ride->bike.body->setVelocity({12, v.y, v.z});
    ride->physics.physicsStep(Time::kFixedStep);
    // Start over before the bike runs out of track.
    if (++steps == 1400) {
      state.PauseTiming();
      ride = std::make_unique<Ride>(ragdollShown);
      steps = 0;
      state.ResumeTiming();
    }
  }
  state.counters["bike_x"] = ride->bike.body->position().x;
}
void BM_PhysicsStepBikeRagdollCourse(benchmark::State& state) { stepRide(state, true); }
void BM_PhysicsStepBikeCourseRagdollHidden(benchmark::State& state) { stepRide(state, false); }
BENCHMARK(BM_PhysicsStepBikeRagdollCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBikeCourseRagdollHidden)->Unit(benchmark::kMicrosecond);

// After a crash: the bike braked on the track and the rider's ragdoll lying beside it, both
// come to rest (five seconds of steps before timing). Target: at most 50 µs median.
struct Crashed {
  EngineWorld world{makeMemorySettings(), BRIO_CONTENT_DIR};
  BulletPhysics physics{world};
  test::TestBike bike;
  std::vector<RigidBody*> ragdoll;

  Crashed() {
    Scene& s = world.scenes().active();
    test::addCourse(s, 200, 40, 10);
    bike = test::addTestBike(s, {0, test::trackHeight(0) + 0.3f, 0});
    bike.drive(0, 400);
    // Thrown ahead, falling on its side.
    ragdoll = test::addRagdoll(s, {3, test::trackHeight(3) + 1.2f, 0.5f});
    ragdoll.front()->transform().parent()->setLocalEuler({0, 0, 80});
    for (RigidBody* limb : ragdoll) limb->setVelocity({2, 0, 0});
    for (int i = 0; i < 250; ++i) physics.physicsStep(Time::kFixedStep);
  }
};

void BM_PhysicsStepRagdollLyingOnTrack(benchmark::State& state) {
  auto crashed = std::make_unique<Crashed>();
  for (auto _ : state) crashed->physics.physicsStep(Time::kFixedStep);
  int asleep = 0;
  for (RigidBody* limb : crashed->ragdoll) asleep += limb->isSleeping() ? 1 : 0;
  state.counters["limbs_asleep"] = asleep;
  state.counters["pelvis_y"] = crashed->ragdoll.front()->position().y;
}
BENCHMARK(BM_PhysicsStepRagdollLyingOnTrack)->Unit(benchmark::kMicrosecond);

}  // namespace
