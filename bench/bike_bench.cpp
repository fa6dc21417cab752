// AirportLevel_1 played headlessly with the real scene, templates, HUD and Bullet: the game logic
// of one 60 fps frame without physics: every behaviour of the level, the HUD and the UI system,
// the scheduler. (Whole automatic runs are in level_bench.cpp.)
#include <benchmark/benchmark.h>

#include "fixture/game_world.h"

namespace {

using namespace brio;

void BM_LevelGameLogicFrame(benchmark::State& state) {
  test::GameWorld w;
  w.load("AirportLevel_1");
  BrioEvents::OnGameStart.raise(Sender(), {});
  for (auto _ : state) w.frames(1, 60);
}
BENCHMARK(BM_LevelGameLogicFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
