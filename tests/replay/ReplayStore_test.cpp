// Which runs a level keeps: the latest that ended, and the fastest finished one, replaced only
// by a faster finished run; a best that cannot be read is no record to beat.
#include <gtest/gtest.h>

#include "engine/files/folder_storage.h"
#include "platform/log.h"
#include "replay/ReplayStore.h"

namespace brio {
namespace {

Replay run(float finish, uint64_t id) {
  Replay r;
  r.run.level = "AirportLevel_1";
  r.run.finishTime = finish;
  r.endHash = id;
  return r;
}

uint64_t kept(const Storage& files, const std::string& name) {
  DecodedReplay d = ReplayStore::load(files, name);
  return d.replay ? d.replay->endHash : 0;
}

TEST(ReplayStore, KeepsTheLastRunAndTheFastestFinishedOne) {
  MemoryStorage files;
  struct Step {
    float finish;  // negative: the run was lost
    uint64_t id;
    bool newBest;
    uint64_t bestAfter;
  };
  const Step steps[] = {
      {-1, 1, false, 0},   // a lost run is no best, even the first
      {30, 2, true, 2},    // the first finished run
      {35, 3, false, 2},   // slower
      {-1, 4, false, 2},   // lost
      {30, 5, false, 2},   // as fast is not faster
      {29.5f, 6, true, 6}, // faster
  };
  const std::string best = ReplayStore::bestName("AirportLevel_1");
  for (const Step& s : steps) {
    ReplayStore::Kept k = ReplayStore::keep(files, run(s.finish, s.id));
    EXPECT_TRUE(k.error.empty()) << s.id << ": " << k.error;
    EXPECT_TRUE(k.last) << s.id;
    EXPECT_EQ(k.best, s.newBest) << s.id;
    EXPECT_EQ(kept(files, ReplayStore::lastName("AirportLevel_1")), s.id);
    EXPECT_EQ(files.exists(best) ? kept(files, best) : 0, s.bestAfter) << s.id;
  }
  ASSERT_TRUE(ReplayStore::best(files, "AirportLevel_1"));
  EXPECT_NEAR(ReplayStore::best(files, "AirportLevel_1")->run.finishTime, 29.5f, 1e-4f);
}

TEST(ReplayStore, ADamagedBestIsReplacedByAnyFinishedRunAndSaysWhy) {
  MemoryStorage files;
  std::string error;
  const std::string best = ReplayStore::bestName("AirportLevel_1");
  std::string bytes = encodeReplay(run(10, 1));
  bytes.back() = static_cast<char>(bytes.back() ^ 1);
  ASSERT_TRUE(files.write(best, bytes, error));
  log::Capture log;
  EXPECT_FALSE(ReplayStore::best(files, "AirportLevel_1"));
  EXPECT_TRUE(log.contains("replay memory:replays/AirportLevel_1.best has a wrong checksum")) << log.text();
  EXPECT_TRUE(ReplayStore::keep(files, run(50, 2)).best);
  EXPECT_EQ(kept(files, best), 2u);
}

TEST(ReplayStore, ALevelNameThatIsNoPlainFileNameIsNotKept) {
  MemoryStorage files;
  Replay r = run(10, 1);
  for (const char* level : {"../settings", "a/../../b", "", "x y"}) {
    r.run.level = level;
    ReplayStore::Kept k = ReplayStore::keep(files, r);
    EXPECT_FALSE(k.last) << level;
    EXPECT_FALSE(k.best) << level;
    EXPECT_NE(k.error.find("not a plain level name"), std::string::npos) << level;
  }
}

}  // namespace
}  // namespace brio
