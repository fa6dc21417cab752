// AirportLevel_1 played headlessly with the real scene, templates, HUD and Bullet.
// - A whole run by the automatic rider that sees only the bike: simulated seconds per wall-clock
//   second (target: at least 200).
// - The game logic of one 60 fps frame without physics: every behaviour of the level, the HUD and
//   the UI system, the scheduler.
#include <benchmark/benchmark.h>

#include <memory>

#include "fixture/auto_rider.h"
#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"

namespace {

using namespace brio;

void BM_AutomaticRunOfAirportLevel1(benchmark::State& state) {
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<test::RidingWorld>();
    w->startRun();
    test::BusRecorder done{BrioEvents::OnGameComplete};
    test::AutoRider rider;
    state.ResumeTiming();
    int frames = 0;
    for (; frames < 90 * 50 && done.count() == 0; ++frames) rider.ride(*w);
    simulated += frames * static_cast<double>(Time::kFixedStep);
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutomaticRunOfAirportLevel1)->Unit(benchmark::kMillisecond);

void BM_LevelGameLogicFrame(benchmark::State& state) {
  test::GameWorld w;
  w.load("AirportLevel_1");
  BrioEvents::OnGameStart.raise(Sender(), {});
  for (auto _ : state) w.frames(1, 60);
}
BENCHMARK(BM_LevelGameLogicFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
