// Practice rewinds on AirportLevel_1 with the real scene, HUD and Bullet: the rider is put back
// at a marker dropped 12 m in, from a crash into the first crate (the rider thrown, the crate's
// collider off), and the frame that follows is stepped so the restore takes effect.
// - BM_RewindToMarker: the rewind alone, as the button or key calls it (target: under 0.1 ms).
// - BM_RewindAndItsFrame: the rewind and the 60 fps frame after it, against BM_RideAFrame, the
//   same frame without a rewind.
#include <benchmark/benchmark.h>

#include "core/PracticeRun.h"
#include "fixture/auto_rider.h"
#include "fixture/riding_world.h"
#include "replay/PracticeMode.h"

namespace {

using namespace brio;

struct Practising {
  test::RidingWorld w;
  test::AutoRider rider;
  bikeController::Marker marker;
  Practising() {
    PracticeRun::on = true;
    w.startRun();
    for (int i = 0; i < 50 * 10 && w.position().x < 12; ++i) rider.ride(w);
    marker = w.bike()->mark();
    w.throttle(0);
    w.lean(0);
  }
  ~Practising() { PracticeRun::on = false; }
  void crash() {
    w.place({37.5f, 0, 0});
    w.throttle(1);
    for (int i = 0; i < 200 && w.bike()->canDetectFall; ++i) w.frames(1);
    w.throttle(0);
  }
};

void BM_RewindToMarker(benchmark::State& state) {
  Practising p;
  for (auto _ : state) {
    state.PauseTiming();
    p.crash();
    state.ResumeTiming();
    p.w.bike()->rewind(p.marker);
  }
}
BENCHMARK(BM_RewindToMarker)->Unit(benchmark::kMicrosecond);

void BM_RewindAndItsFrame(benchmark::State& state) {
  Practising p;
  for (auto _ : state) {
    state.PauseTiming();
    p.crash();
    state.ResumeTiming();
    p.w.bike()->rewind(p.marker);
    p.w.frames(1, 60);
  }
}
BENCHMARK(BM_RewindAndItsFrame)->Unit(benchmark::kMicrosecond);

void BM_RideAFrame(benchmark::State& state) {
  Practising p;
  for (auto _ : state) {
    state.PauseTiming();
    p.w.bike()->rewind(p.marker);
    p.w.frames(1, 60);
    state.ResumeTiming();
    p.w.frames(1, 60);
  }
}
BENCHMARK(BM_RideAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
