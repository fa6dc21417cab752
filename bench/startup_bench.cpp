// Launch to first frame: the game started as a player starts it (a window, here on SDL's
// offscreen driver, and a sound device, OpenAL Soft's null driver) and told to stop after one
// frame (--seconds 0.001), timed from the start of the process to its exit. Each iteration is a
// fresh process, so nothing made by an earlier run is reused. Target: well under a second, about
// what the same launch costs without a sound device (BM_LaunchToFirstFrameSilent).
// BRIO_BENCH_APP names another build of the game to time instead of this one.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "fixture/child_process.h"

namespace {

std::string app() {
  const char* other = ::getenv("BRIO_BENCH_APP");
  return other && *other ? other : BRIO_APP;
}

void launch(benchmark::State& state, const std::string& drivers) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("brio-startup-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    brio::test::ChildResult r = brio::test::runChild(
        {app(), "--seconds", "0.001", "--data-dir", data.string()},
        {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=" + drivers});
    const auto end = std::chrono::steady_clock::now();
    if (r.status != 0) {
      state.SkipWithError(("the game exited with " + std::to_string(r.status) + ": " + r.err).c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  std::filesystem::remove_all(data);
}

void BM_LaunchToFirstFrameWithSound(benchmark::State& state) { launch(state, "null"); }
BENCHMARK(BM_LaunchToFirstFrameWithSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LaunchToFirstFrameSilent(benchmark::State& state) { launch(state, "nosuchdriver"); }
BENCHMARK(BM_LaunchToFirstFrameSilent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
