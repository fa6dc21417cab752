// Cost of one physics step in a riding scene: a two-wheel bike carrying a ten-body ragdoll on a
// 200-segment track with 40 obstacles and 10 trigger volumes. Target: at most 50 µs median.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/physics/bullet_physics.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "tests/fixture/bike_course.h"

namespace {

using namespace brio;

// The course with its bike at the start, the ragdoll held on the seat by a fixed joint.
struct Ride {
  World world{makeMemorySettings(), BRIO_CONTENT_DIR};
  BulletPhysics physics{world};
  test::TestBike bike;

  Ride() {
    Scene& s = world.scenes().active();
    test::addCourse(s, 200, 40, 10);
    bike = test::addTestBike(s, {0, test::trackHeight(0) + 0.3f, 0});
    std::vector<RigidBody*> ragdoll = test::addRagdoll(s, {0, test::trackHeight(0) + 1.5f, 0.5f});
    auto* seat = ragdoll.front()->object().add<FixedJoint>();
    seat->connectedBody = Ref<RigidBody>(bike.body);
    bike.drive(80, 0);
    for (int i = 0; i < 50; ++i) physics.physicsStep(Time::kFixedStep);
  }
};

void BM_PhysicsStepBikeRagdollCourse(benchmark::State& state) {
  auto ride = std::make_unique<Ride>();
  int steps = 0;
  for (auto _ : state) {
    // Held to riding speed, as the game caps it.
    Vec3 v = ride->bike.body->velocity();
    if (v.x > 12) ride->bike.body->setVelocity({12, v.y, v.z});
    ride->physics.physicsStep(Time::kFixedStep);
    // Start over before the bike runs out of track.
    if (++steps == 1400) {
      state.PauseTiming();
      ride = std::make_unique<Ride>();
      steps = 0;
      state.ResumeTiming();
    }
  }
  state.counters["bike_x"] = ride->bike.body->position().x;
}
BENCHMARK(BM_PhysicsStepBikeRagdollCourse)->Unit(benchmark::kMicrosecond);

}  // namespace
