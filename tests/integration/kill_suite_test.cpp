// The real game, riding and replaying AirportLevel_1 from a script, killed with SIGKILL at
// random moments: after every kill the store passes its integrity check, opens without being
// rolled back, and no value read back after an earlier kill has gone backwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fixture/files.h"
#include "fixture/sqlite_check.h"
#include "fixture/long_run.h"
#include "fixture/short_level.h"
#include "core/SaveKeys.h"
#include "engine/settings/open_settings.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

constexpr int kShortKills = 20;
constexpr int kLongKills = 250;

// Rides for longer than the game is let run (a day): start the run, full throttle, then "Play
// again" where the results would show. A run that ends in a crash starts over with the next
// process.
std::string rideAndReplayScript() {
  std::string out;
  char line[64];
  for (int ride = 0; ride < 2000; ++ride) {
    double t0 = ride * 45.0;
    for (int tap = 0; tap < 8; ++tap) {
      std::snprintf(line, sizeof line, "%.2f tap 640 360\n", t0 + 0.5 + tap * 0.1);
      out += line;
    }
    std::snprintf(line, sizeof line, "%.2f press up\n%.2f release up\n%.2f tap 510 130\n", t0 + 1.5, t0 + 39, t0 + 41);
    out += line;
  }
  return out;
}

// What must never go backwards once it was read back from the store.
struct Progress {
  int32_t starts = 0, wallet = 0, coins = 0, best = 0;
};

Progress readProgress(Settings& store) {
  return {SaveKeys::AlreadyShownCount.read(store), SaveKeys::TotalCurrency.read(store),
          SaveKeys::coinzombies.read(store), SaveKeys::BestScore("AirportLevel_1").read(store)};
}

TEST(KillSuite, TheGameKilledAtRandomMomentsNeverDamagesNorLosesProgress) {
  const int kills = test::longRun() ? kLongKills : kShortKills;
  const fs::path dir = fs::temp_directory_path() / ("brio-kill-suite-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string data = (dir / "data").string();
  const std::string script = (dir / "ride.txt").string();
  std::ofstream(script) << rideAndReplayScript();
  const std::string content = (dir / "content").string();
  test::writeShortLevel(content);

  std::mt19937 rng(15);
  // Up to a second of the game's life: its open, rides, results and replays.
  std::uniform_int_distribution<int> delayUs(0, 1'000'000);
  Progress seen;
  int completedSomewhere = 0;
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    pid_t pid = ::fork();
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(BRIO_APP, BRIO_APP, "--headless", "--scene", "AirportLevel_1", "--seconds", "86400", "--input", script.c_str(), "--data-dir",
              data.c_str(), "--content-dir", content.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself, status " << status;

    for (const char* file : {"/settings.db", "/settings.last-good.db"}) {
      if (fs::exists(data + file)) {
        ASSERT_EQ(test::integrityCheck(data + file, SQLITE_OPEN_READONLY), "ok") << file;
      }
    }
    auto store = openSqliteSettings(data);
    ASSERT_EQ(store->openNotice(), "") << "the store was rolled back or started afresh";
    Progress now = readProgress(*store);
    EXPECT_GE(now.starts, seen.starts);
    EXPECT_GE(now.wallet, seen.wallet);
    EXPECT_GE(now.coins, seen.coins);
    EXPECT_GE(now.best, seen.best);
    if (now.wallet > seen.wallet) ++completedSomewhere;
    seen = now;
  }
  std::printf("kill suite: %d kills survived; level starts %d, wallet %d, coins %d, best score %d; %d rounds "
              "finished a ride\n",
              kills, seen.starts, seen.wallet, seen.coins, seen.best, completedSomewhere);
  // The kills landed after the game had started writing, not only inside its start-up, and the
  // rides it was killed in finished and paid out.
  EXPECT_GT(seen.starts, kills / 2);
  EXPECT_GT(completedSomewhere, kills / 4);
  EXPECT_GT(seen.best, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brio
