// A writer process killed at arbitrary moments must lose nothing it had confirmed and never
// leave a damaged file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "fixture/sqlite_check.h"
#include "engine/settings/open_settings.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "settings_temp_dir.h"

namespace brio {
namespace {

constexpr int kKills = 60;

// Runs the writer on `dir`, kills it once it has confirmed `confirmations` values and a further
// `delayUs` has passed, and returns the highest value it confirmed (0 for none).
int writeUntilKilled(const std::string& dir, int confirmations, int delayUs) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return 0;
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(BRIO_TEST_BIN_DIR "/settings_writer", "settings_writer", dir.c_str(), nullptr);
    _exit(127);
  }
  close(pipeFds[1]);
  FILE* out = fdopen(pipeFds[0], "r");
  int last = 0;
  int value = 0;
  for (int seen = 0; seen < confirmations && std::fscanf(out, "%d", &value) == 1; ++seen) {
    last = value;
  }
  usleep(static_cast<useconds_t>(delayUs));
  kill(pid, SIGKILL);
  // Lines still in the pipe were printed after their sets returned: confirmed too.
  while (std::fscanf(out, "%d", &value) == 1) last = value;
  std::fclose(out);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer ended by itself, status " << status;
  return last;
}

TEST(SettingsKillTest, KilledWriterLosesNoConfirmedValue) {
  test::TempDir dir;
  int confirmed = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every seventh writer dies before confirming anything, somewhere inside its open.
    int confirmations = (round + 1) % 7;
    int last = writeUntilKilled(dir.path(), confirmations, (round * 389) % 3000);
    if (confirmations > 0) {
      ASSERT_GT(last, confirmed) << "the writer confirmed nothing new";
    }
    confirmed = std::max(confirmed, last);

    ASSERT_EQ(test::integrityCheck(dir.file("settings.db"), SQLITE_OPEN_READWRITE), "ok");
    log::Capture capture;
    auto store = openSqliteSettings(dir.path());
    ASSERT_EQ(store->openNotice(), "");
    ASSERT_EQ(capture.text(), "");
    // The counter is set first, so the other two lag it by at most one step.
    int32_t counter = store->getInt("counter", 0);
    ASSERT_GE(counter, confirmed);
    float distance = store->getFloat("distance", -1.0f);
    EXPECT_TRUE(distance == counter * 0.5f || distance == (counter - 1) * 0.5f) << distance;
    std::string rider = store->getText("rider", "");
    EXPECT_TRUE(rider == "lap " + std::to_string(counter) ||
                rider == "lap " + std::to_string(counter - 1))
        << rider;
    confirmed = counter;
  }
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    files.insert(entry.path().filename().string());
  }
  EXPECT_EQ(files, (std::set<std::string>{"settings.db", "settings.last-good.db", "settings.lock"}));
}

}  // namespace
}  // namespace brio
