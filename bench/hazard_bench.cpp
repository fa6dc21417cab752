// AirportLevel_1, the level with the most hazards and moving scenery, with its arm swinging, its
// ball thrown and the rider thrown off as a ragdoll:
// - one 50 fps tick headlessly: its single physics step (kinematic arm moved in the step, the
//   ragdoll tumbling) with every behaviour's step and frame hooks. Target: at most 50 µs median.
// - one 60 fps frame of the real renderer at 1280x720 on the offscreen SDL driver (Mesa's software
//   renderer here), game logic and physics included. Target: at most 8 ms median.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <memory>

#include "app/register.h"
#include "fixture/riding_world.h"
#include "platform/scenes.h"

namespace {

using namespace brio;

// Rides into the swinging arm, so the ragdoll is out and every hazard is moving.
void crashIntoTheArm(EngineWorld& world, FrameLoop& loop, float fps) {
  auto tick = [&] { loop.tick(1.0f / fps); };
  while (world.time().time() < 25.3) tick();
  bikeController* bike = bikeController::instance.get();
  if (!bike) return;
  bike->transform().setPositionAndRotation({310, 0, 0}, Quat::fromEuler({0, 90, 0}));
  bike->object().get<RigidBody>()->setVelocity({10, 0, 0});
  if (InputController* input = InputController::Static.get()) input->OnUpwardKeyPress();
  for (int i = 0; i < 3 * 60 && bike->canDetectFall; ++i) tick();
}

void BM_HazardLevelTickWithRagdoll(benchmark::State& state) {
  test::RidingWorld w;
  if (!w.startRun()) {
    state.SkipWithError("AirportLevel_1 did not start");
    return;
  }
  w.throttle(1);
  crashIntoTheArm(w.world(), w.loop(), 50);
  if (w.bike()->canDetectFall) state.SkipWithError("the rider did not come off");
  for (auto _ : state) w.loop().tick(Time::kFixedStep);
  state.counters["ragdoll_shown"] = w.bike()->RagdollObject && w.bike()->RagdollObject->activeSelf();
}
BENCHMARK(BM_HazardLevelTickWithRagdoll)->Unit(benchmark::kMicrosecond);

void BM_HazardLevelFrameAt1280x720(benchmark::State& state) {
  registerAllTypes(Registry::instance());
  bikeController::instance = {};
  InputController::Static = {};
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  BackendProfile profile = test::headlessProfile(true);
  profile.window = true;
  profile.vsync = false;
  profile.width = 1280;
  profile.height = 720;
  test::HeadlessWorld h(test::HeadlessWorld::OverContent{}, BRIO_CONTENT_DIR, profile);
  if (!h.backends().error().empty()) {
    state.SkipWithError(h.backends().error().c_str());
    return;
  }
  if (!h.world().scenes().load("AirportLevel_1")) {
    state.SkipWithError("AirportLevel_1 did not load");
    return;
  }
  h.frames(1, 60);
  BrioEvents::OnGameStart.raise(Sender(), {});
  crashIntoTheArm(h.world(), h.loop(), 60);
  glFinish();
  for (auto _ : state) {
    h.loop().tick(1.0f / 60);
    glFinish();
  }
  bikeController* bike = bikeController::instance.get();
  state.counters["ragdoll_shown"] = bike && bike->RagdollObject && bike->RagdollObject->activeSelf();
}
BENCHMARK(BM_HazardLevelFrameAt1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
