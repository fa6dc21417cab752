// The game's levels as the level tool finds them in the build list (bench/level_picks.h):
// - loading the largest level: reading its file (or expanding its description) and creating its
//   objects;
// - one physics step on the busiest level of each area while the automatic rider rides it: the
//   Bullet world's step alone, wheels and contacts included (target: at most 50 µs median);
// - a whole automatic run of the longest level through the level tool, load included: simulated
//   seconds per wall-clock second (target: at least 200).
// An area with no built level yet is skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/backends.h"
#include "app/register.h"
#include "engine/physics/bullet_physics.h"
#include "engine/runtime/engine_world.h"
#include "engine/runtime/frame_loop.h"
#include "engine/settings/open_settings.h"
#include "level_picks.h"
#include "levels/ride.h"
#include "platform/describe.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "autorider/AutoRider.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

using Clock = std::chrono::steady_clock;

// A level loaded headlessly with the game's wiring, as the level tool loads it.
struct LoadedLevel {
  EngineWorld world{makeMemorySettings(), BRIO_CONTENT_DIR};
  std::unique_ptr<Backends> backends;
  FrameLoop loop{world};
  explicit LoadedLevel(const std::string& level) {
    registerAllTypes(Registry::instance());
    BackendProfile profile;
    profile.contentDir = BRIO_CONTENT_DIR;
    backends = std::make_unique<Backends>(world, profile);
    world.scenes().load(level);
    loop.tick(1.0f / 50);
  }
};

void BM_LoadLargestLevel(benchmark::State& state) {
  const std::string level = bench::largestLevel();
  if (level.empty()) return state.SkipWithError("no level is built");
  log::Capture quiet;
  LoadedLevel w(level);
  for (auto _ : state) {
    w.world.scenes().load(level);
    w.world.scenes().update();
  }
  state.SetLabel(level);
  state.counters["objects"] = static_cast<double>(w.world.scenes().active().objects().size());
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond);

// Notes the time on either side of the physics backend's step: added before and after it.
class StepClock final : public WorldSystem {
 public:
  explicit StepClock(Clock::time_point& mark) : mark_(mark) {}
  void physicsStep(float) override { mark_ = Clock::now(); }

 private:
  Clock::time_point& mark_;
};

void BM_LevelPhysicsStep(benchmark::State& state, const char* area) {
  const std::string level = bench::busiestLevelOf(area);
  if (level.empty()) return state.SkipWithError("no level of this area is built yet");
  log::Capture quiet;
  LoadedLevel w(level);
  BulletPhysics& physics = *w.backends->physics();
  Clock::time_point before, after;
  StepClock start(before), stop(after);
  w.world.removeSystem(&physics);
  w.world.addSystem(&start);
  w.world.addSystem(&physics);
  w.world.addSystem(&stop);
  auto rider = std::make_unique<AutoRider>();
  int steps = 0;
  for (auto _ : state) {
    bikeController* bike = bikeController::instance.get();
    InputController* input = InputController::Static.get();
    if (bike && input) rider->drive(*bike, *input);
    w.loop.tick(1.0f / 50);
    state.SetIterationTime(std::chrono::duration<double>(after - before).count());
    // A finished or lost run starts over.
    if (++steps % 500 == 0 && bike && !bike->enabled()) {
      w.world.scenes().load(level);
      rider = std::make_unique<AutoRider>();
    }
  }
  w.world.removeSystem(&start);
  w.world.removeSystem(&stop);
  state.SetLabel(level);
}
BENCHMARK_CAPTURE(BM_LevelPhysicsStep, Airport, "Airport")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelPhysicsStep, Forest, "Forest")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelPhysicsStep, Water, "Water")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelPhysicsStep, Sky, "Sky")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AutomaticRunOfTheLongestLevel(benchmark::State& state) {
  const std::string level = bench::longestLevel();
  if (level.empty()) return state.SkipWithError("no level is built");
  log::Capture quiet;
  double simulated = 0;
  for (auto _ : state) {
    const levels::Ride r = levels::ride(BRIO_CONTENT_DIR, level);
    if (r.outcome != levels::Ride::Outcome::Finished) return state.SkipWithError(r.problem.c_str());
    simulated += r.time;
  }
  state.SetLabel(level);
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutomaticRunOfTheLongestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brio
