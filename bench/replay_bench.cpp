// Replays and the ghost on AirportLevel_1 with the real scene, bike and Bullet.
// - Size: bytes of a kept run per minute of riding, at a steady 50 frames per second and at a
//   frame rate that wanders (55 to 65) as a phone's does (target: under 200 kB per minute).
// - Cost per frame: a headless 50 fps level frame ridden by the automatic rider with the recorder
//   on or off and with or without the ghost of a best run (targets: the recorder adds under 2 us,
//   the ghost under 4 us); and the parts alone: one pose taken, one ghost pose blended and shown.
#include <benchmark/benchmark.h>

#include <memory>

#include "fixture/auto_rider.h"
#include "fixture/riding_world.h"
#include "platform/storage.h"
#include "replay/ReplayStore.h"
#include "replay/RunGhost.h"
#include "replay/RunRecorder.h"

namespace {

using namespace brio;

// A whole run of the automatic rider; `wander` varies the frame rate from frame to frame.
Replay ride(bool wander) {
  test::RidingWorld w;
  w.enterLevel();
  test::AutoRider rider;
  for (int i = 0; i < 90 * 60 && !RunRecorder::instance->ended(); ++i) rider.ride(w, wander ? 55 + (i * 7) % 11 : 50);
  return RunRecorder::instance->ended() ? *RunRecorder::instance->ended() : Replay{};
}

void BM_ReplayBytesPerMinute(benchmark::State& state) {
  const bool wander = state.range(0) != 0;
  double bytes = 0, minutes = 0;
  for (auto _ : state) {
    const Replay run = ride(wander);
    bytes += static_cast<double>(encodeReplay(run).size());
    minutes += run.run.duration() / 60;
  }
  state.counters["bytes_per_min"] = bytes / minutes;
}
BENCHMARK(BM_ReplayBytesPerMinute)->ArgName("wandering_fps")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// One 50 fps frame of riding the level, with the recorder (arg 0) and a ghost (arg 1) on or off.
void BM_RiddenLevelFrame(benchmark::State& state) {
  const bool recorder = state.range(0) != 0, ghost = state.range(1) != 0;
  const Replay best = ghost ? ride(false) : Replay{};
  auto w = std::make_unique<test::RidingWorld>();
  auto enter = [&] {
    std::string error;
    if (ghost) w->world().storage().write(ReplayStore::bestName("AirportLevel_1"), encodeReplay(best), error);
    w->enterLevel();
    if (!recorder) RunRecorder::instance->setEnabled(false);
  };
  enter();
  test::AutoRider rider;
  int frames = 0;
  for (auto _ : state) {
    rider.ride(*w);
    if (++frames == 40 * 50) {
      state.PauseTiming();
      w.reset();
      w = std::make_unique<test::RidingWorld>();
      enter();
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RiddenLevelFrame)->ArgNames({"recorder", "ghost"})->Args({0, 0})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_RecorderPoseOfTheBike(benchmark::State& state) {
  test::RidingWorld w;
  w.enterLevel();
  w.frames(20);
  for (auto _ : state) benchmark::DoNotOptimize(RunRecorder::poseOf(*w.bike(), 1));
}
BENCHMARK(BM_RecorderPoseOfTheBike)->Unit(benchmark::kNanosecond);

void BM_GhostPoseShown(benchmark::State& state) {
  const Replay best = ride(false);
  test::RidingWorld w;
  w.enterLevel();
  BikePuppet puppet(w.scene(), w.bike()->object(), "BenchGhost", {RunGhost::kAlpha, {}, 0, {0, 0, RunGhost::kDepth}});
  float t = 0;
  for (auto _ : state) {
    puppet.show(best.run.poseAt(t));
    t = t > best.run.duration() ? 0 : t + 1.0f / 50;
  }
}
BENCHMARK(BM_GhostPoseShown)->Unit(benchmark::kNanosecond);

}  // namespace
