// Memory of a level window run: the game started as a player starts it (a window, here on SDL's
// offscreen driver with Mesa's software renderer, and a sound device, OpenAL Soft's null driver)
// in AirportLevel_1, its anonymous memory (the heap included) read from /proc/PID/smaps_rollup
// 10 s in, while it runs. Counters in MiB, averaged over the runs: "anonymous" in the level, and
// "menu" the same 5 s into the main menu. Target: at most half of what the peer game holds in the
// same run (bench/peer/side_by_side.sh measures both). BRIO_BENCH_APP names another build.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string app() {
  const char* other = ::getenv("BRIO_BENCH_APP");
  return other && *other ? other : BRIO_APP;
}

// The "Anonymous:" line of a process's smaps_rollup in kB; -1 when it cannot be read.
long anonymousKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string name;
  long kb = -1;
  while (in >> name) {
    if (name == "Anonymous:") {
      in >> kb;
      break;
    }
    in.ignore(1 << 12, '\n');
  }
  return kb;
}

// Runs the game in `scene` for `seconds` and reads its memory `at` seconds after its start; -1
// when the game could not be started or had already ended.
double anonymousMib(const std::vector<std::string>& scene, double seconds, double at, const std::string& data) {
  std::vector<std::string> args = {app(), "--seconds", std::to_string(seconds), "--data-dir", data, "--log-level", "error"};
  args.insert(args.end(), scene.begin(), scene.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  std::this_thread::sleep_for(std::chrono::duration<double>(at));
  const long kb = anonymousKb(pid);
  int status = 0;
  waitpid(pid, &status, 0);
  return kb < 0 ? -1 : static_cast<double>(kb) / 1024;
}

void BM_AnonymousMemoryOfALevelWindowRun(benchmark::State& state) {
  const std::string data =
      (std::filesystem::temp_directory_path() / ("brio-memory-bench-" + std::to_string(::getpid()))).string();
  double level = 0, menu = 0;
  for (auto _ : state) {
    const double l = anonymousMib({"--scene", "AirportLevel_1"}, 12, 10, data);
    const double m = anonymousMib({"--scene", "MainMenu"}, 6, 5, data);
    if (l < 0 || m < 0) {
      state.SkipWithError("the game did not run long enough to be measured");
      break;
    }
    level += l, menu += m;
  }
  std::filesystem::remove_all(data);
  state.counters["anonymous"] = benchmark::Counter(level, benchmark::Counter::kAvgIterations);
  state.counters["menu"] = benchmark::Counter(menu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AnonymousMemoryOfALevelWindowRun)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
