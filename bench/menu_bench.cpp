// The game around the level.
// - Process start to the main menu: the real program started as a new process, timed until it
//   reports the menu scene active (its next frame takes input), headless and in a window (SDL's
//   offscreen driver, with OpenAL Soft's null sound device), on a warm start (a data folder from an earlier run) and on a first start
//   (an empty data folder). Targets: at most 0.4 s warm and 1 s on a first start.
// - The menu's cost per frame: every behaviour, tween and the UI system of the real MainMenu
//   scene, headless, while panels slide.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/BrioButton.h"
#include "fixture/game_world.h"
#include "core/Menus.h"
#include "platform/log.h"

namespace {

using namespace brio;
namespace fs = std::filesystem;

// Seconds from starting the program to its log line that the menu scene loaded; -1 on failure.
double secondsToMenu(bool windowed, const std::string& dataDir) {
  int err[2];
  if (::pipe(err) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(err[1], 2);
    ::close(err[0]);
    ::close(err[1]);
    if (windowed) {
      // A window and a sound device as a player has them: OpenAL Soft's null driver plays the
      // menu's sounds into nothing, so what making them costs is counted.
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("ALSOFT_DRIVERS", "null", 1);
    }
    if (windowed) {
      ::execl(BRIO_APP, "brio-trials", "--seconds", "30", "--data-dir", dataDir.c_str(), nullptr);
    } else {
      ::execl(BRIO_APP, "brio-trials", "--headless", "--seconds", "30", "--data-dir", dataDir.c_str(), nullptr);
    }
    ::_exit(127);
  }
  ::close(err[1]);
  FILE* in = ::fdopen(err[0], "r");
  double seconds = -1;
  char line[4096];
  while (std::fgets(line, sizeof line, in)) {
    if (std::string(line).find("scene \"MainMenu\" loaded") != std::string::npos) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  ::kill(pid, SIGTERM);
  std::fclose(in);
  ::waitpid(pid, nullptr, 0);
  return seconds;
}

void timeToMenu(benchmark::State& state, bool windowed, bool firstStart) {
  const fs::path base = fs::temp_directory_path() / ("brio-bench-menu-" + std::to_string(::getpid()));
  const std::string warm = (base / "warm").string();
  if (!firstStart) secondsToMenu(windowed, warm);  // the earlier run that leaves the data folder
  int n = 0;
  for (auto _ : state) {
    const std::string dir = firstStart ? (base / ("first" + std::to_string(n++))).string() : warm;
    const double s = secondsToMenu(windowed, dir);
    if (s < 0) {
      state.SkipWithError("the program did not reach the main menu");
      break;
    }
    state.SetIterationTime(s);
  }
  fs::remove_all(base);
}

void BM_ProcessStartToMenuHeadlessWarm(benchmark::State& s) { timeToMenu(s, false, false); }
void BM_ProcessStartToMenuHeadlessFirstStart(benchmark::State& s) { timeToMenu(s, false, true); }
void BM_ProcessStartToMenuWindowWarm(benchmark::State& s) { timeToMenu(s, true, false); }
void BM_ProcessStartToMenuWindowFirstStart(benchmark::State& s) { timeToMenu(s, true, true); }
BENCHMARK(BM_ProcessStartToMenuHeadlessWarm)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartToMenuHeadlessFirstStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartToMenuWindowWarm)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartToMenuWindowFirstStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
  Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
  test::GameWorld w;
  if (!w.load("MainMenu")) {
    state.SkipWithError("MainMenu did not load");
    return;
  }
  w.frames(30);
  // The bike selection and the areas opened once, so their panels are live as in play.
  for (const char* id : {"Play", "Select", "Airport"}) {
    BrioButton::buttonUp.raise(Sender(id), {});
    w.frames(30);
  }
  // Every release reaches the back handler's log line; keep the benchmark's output readable.
  log::setLevel(log::Level::Error);
  int frame = 0;
  for (auto _ : state) {
    // A back step every half second keeps panels sliding.
    if (++frame % 30 == 0) BrioEvents::OnBackButtonPress.raise(Sender(), {});
    w.frames(1, 60);
  }
  log::setLevel(log::Level::Info);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
