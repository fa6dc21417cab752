// The level tool: what it reports for the real first level and for small levels whose gap, ramp
// and contents are known, a level that cannot be finished, and its command line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "fixture/child_process.h"
#include "fixture/small_level.h"
#include "levels/parallel.h"
#include "levels/riders.h"
#include "levels/report.h"

namespace brio {
namespace {

using levels::Ride;

// Rides the shipped content rather than a built fixture, so the numbers below are tied to that
// level's own layout and have to change with it.
TEST(LevelTool, RidesTheFirstLevelCleanlyWithinItsStarsAndMeasuresItsGeometry) {
  const Ride r = levels::ride(BRIO_CONTENT_DIR, "AirportLevel_1");
  ASSERT_EQ(r.outcome, Ride::Outcome::Finished) << r.problem;
  EXPECT_EQ(r.crashes, 0);
  EXPECT_EQ(r.respawns, 0);
  ASSERT_TRUE(r.hasStars);
  EXPECT_LE(r.time, r.twoStars);
  EXPECT_GT(r.time, 20) << "a race time, not a frame count";
  // The course: start at 0, finish at 540; the first gap runs from the run-up's lip at 76 to
  // the landing at 82, wider than the second (460 to 465); the kickers' lips rise at about 34°,
  // steeper than any ramp.
  EXPECT_NEAR(r.survey.startX, 0, 0.01);
  EXPECT_NEAR(r.survey.length(), 540, 0.01);
  EXPECT_NEAR(r.survey.longestGap, 6, 0.01);
  // The lip angle is known only roughly, hence two degrees of slack, where the positions above are
  // held to a centimetre.
  EXPECT_NEAR(r.survey.steepestRamp, 34, 2);
  EXPECT_EQ(r.survey.obstacles, 4) << "three crates and a barrier";
  EXPECT_EQ(r.survey.hazards, 2) << "the swinging arm and the thrown ball";
}

// The endless ride lays its course as it is ridden: at the load only the run-up (to 20) is there
// and the finish waits behind the start (before, its length came out as -470, later as the 20 m
// of the run-up). Ridden to the end it is the run-up, twelve pieces of 40 m and the finish 30 m
// into the run-out.
TEST(LevelTool, TheEndlessRidesLengthIsItsCourseToTheFinishOnceRidden) {
  const Ride r = levels::ride(BRIO_CONTENT_DIR, "EndlessRide");
  ASSERT_EQ(r.outcome, Ride::Outcome::Finished) << r.problem;
  EXPECT_TRUE(r.survey.spawned);
  EXPECT_NEAR(r.survey.startX, 0, 0.01);
  EXPECT_NEAR(r.survey.length(), 20 + 12 * 40 + 30, 0.5);
}

// A run-up, a 4 m gap off an 11.3° ramp, a landing and the finish at 110; a crate, a moving
// block and a sign stand beside the line.
test::SmallLevel gapLevel() {
  test::SmallLevel l;
  l.track("RunUp", {{-20, 0}, {30, 0}, {40, 2}, {46, 2}});
  l.track("Landing", {{50, 1.5f}, {60, 0}, {130, 0}});
  l.box("Crate", "Obstacle", {20, 0, 2.6f}, {0.6f, 0.6f, 0.6f});
  l.box("Block", "Obstacle", {80, 0, 2.6f}, {0.6f, 0.6f, 0.6f}, true);
  l.box("LevelCompleteSign", "", {60, 0, 2.6f}, {0.6f, 0.6f, 0.6f});  // named like the finish, no trigger
  l.checkpoint("CheckPoint_1", {70, 0});
  l.finish({110, 0});
  return l;
}

// A flat run-up into a wall three metres high.
test::SmallLevel wallLevel() {
  test::SmallLevel l;
  l.track("RunUp", {{-20, 0}, {130, 0}});
  l.box("Wall", "", {40, 0, 0}, {1, 3, 6});
  l.finish({110, 0});
  return l;
}

// A crate on the flat that no rider clears, and a checkpoint just past it.
test::SmallLevel crateLevel() {
  test::SmallLevel l;
  l.track("Flat", {{-20, 0}, {300, 0}});
  l.box("Crate", "Obstacle", {30, 0, 0}, {1.2f, 1.2f, 3});
  l.checkpoint("CheckPoint_1", {20, 0}, 14);  // passed before the crate, respawns past it
  l.finish({260, 0});
  return l;
}

class SmallLevels : public ::testing::Test {
 protected:
  SmallLevels() {
    content.write("TestLevel_1", gapLevel());
    content.write("TestLevel_2", wallLevel());
    content.write("TestLevel_4", crateLevel());
    test::SmallLevel flat;
    flat.track("Flat", {{-20, 0}, {400, 0}});
    flat.finish({300, 0});
    content.write("TestLevel_5", flat);
  }
  test::LevelContent content{{"TestLevel_1", "TestLevel_2", "TestLevel_3", "TestLevel_4", "TestLevel_5"}};
};

TEST_F(SmallLevels, AKnownGapAndRampAreMeasuredAsLaidDown) {
  const Ride r = levels::ride(content.path(), "TestLevel_1");
  ASSERT_EQ(r.outcome, Ride::Outcome::Finished) << r.problem;
  EXPECT_NEAR(r.survey.longestGap, 4, 0.01);
  EXPECT_NEAR(r.survey.steepestRamp, 11.31, 0.01);
  // Measured from the start at x 0 to the finish at 110; the track before and beyond them does not
  // count.
  EXPECT_NEAR(r.survey.length(), 110, 0.01);
  EXPECT_EQ(r.survey.obstacles, 1);
  EXPECT_EQ(r.survey.hazards, 1);
  EXPECT_EQ(r.crashes, 0);
  EXPECT_NEAR(r.threeStars, 20, 1e-4);
}

// The rider cannot clear the crate; the checkpoint before it respawns the bike past it, so the
// rider takes the revive and finishes from there (the riderless wreck is never driven on).
TEST_F(SmallLevels, AfterACrashTheRiderTakesTheReviveAndTheReportCountsBoth) {
  const Ride r = levels::ride(content.path(), "TestLevel_4");
  ASSERT_EQ(r.outcome, Ride::Outcome::Finished) << r.problem;
  EXPECT_EQ(r.crashes, 1);
  EXPECT_EQ(r.respawns, 1);
  ASSERT_EQ(r.crashedAt.size(), 1u);
  EXPECT_NEAR(r.crashedAt[0], 29, 1.5) << "at the crate";
  EXPECT_GT(r.time, 7) << "the ride from the start, the crash and the ride from the checkpoint";
}

// Holding throttle and one lean, at the crate all three riders are thrown and none of the wrecks
// finishes (before, the riderless bike rolled on to the finish).
TEST_F(SmallLevels, TheHeldKeysColumnCountsTheFinishesOfRidersHoldingThrottleAndOneLean) {
  struct Case {
    const char* level;
    int finished;
  };
  for (Case c : {Case{"TestLevel_4", 0}}) {
    SCOPED_TRACE(c.level);
    const Ride r = levels::ride(content.path(), c.level);
    EXPECT_EQ(r.heldKeysFinished, c.finished);
    EXPECT_FALSE(r.heldKeysFinishedThrown);
    const std::string table = levels::table({r}), column = std::to_string(c.finished) + "/3\n";
    EXPECT_NE(table.find(column), std::string::npos) << table;
    const std::vector<Ride> back = levels::fromJson(levels::json({r}));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].heldKeysFinished, c.finished) << "through the JSON the parallel rides report in";
  }
}

// Each bike is ridden as asked, bought or not: the fastest bike covers the flat in less time
// than the first (before, the spawner fell back to the first bike for one not bought).
TEST_F(SmallLevels, EachBikeIsRiddenAsAskedOnTheFlatTheFastestIsQuickest) {
  const Ride first = levels::ride(content.path(), "TestLevel_5", {}, levels::skilled(0));
  const Ride fastest = levels::ride(content.path(), "TestLevel_5", {}, levels::skilled(5));
  ASSERT_EQ(first.outcome, Ride::Outcome::Finished) << first.problem;
  ASSERT_EQ(fastest.outcome, Ride::Outcome::Finished) << fastest.problem;
  EXPECT_LT(fastest.time, first.time * 0.95f);
}

TEST_F(SmallLevels, AWallCannotBeFinishedAndTheReportSaysWhereTheRiderStopped) {
  const Ride r = levels::ride(content.path(), "TestLevel_2", {.seconds = 60, .stuckSeconds = 8});
  EXPECT_EQ(r.outcome, Ride::Outcome::NotFinished);
  // The text matches any position beginning with 3, so a stop in the thirties, just before the
  // wall at x 40, passes without fixing the exact spot.
  EXPECT_NE(r.problem.find("no further than x 3"), std::string::npos) << r.problem;
  EXPECT_FALSE(levels::allFinished({r}));
}

TEST_F(SmallLevels, TheCommandExitsNonZeroForALevelNotFinishedOrNotLoadedListsOneNotBuiltAndRefusesBadArguments) {
  struct Case {
    std::vector<std::string> names;
    int status;
    std::vector<std::string> results;
  };
  for (const Case& c : {Case{{"TestLevel_1", "TestLevel_3"}, 0, {"finished", "not built"}},
                        Case{{"TestLevel_2"}, 1, {"not finished"}},
                        Case{{"NoSuchLevel"}, 1, {"load failed"}}}) {
    std::vector<std::string> args{BRIO_LEVELS, "--json", "--content", content.path()};
    args.insert(args.end(), c.names.begin(), c.names.end());
    SCOPED_TRACE(c.names.front());
    const test::ChildResult run = test::runChild(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << run.out;
    ASSERT_EQ(report["levels"].size(), c.results.size());
    for (size_t i = 0; i < c.results.size(); ++i) {
      EXPECT_EQ(report["levels"][i]["level"], c.names[i]);
      EXPECT_EQ(report["levels"][i]["result"], c.results[i]);
    }
    if (c.names.front() == "NoSuchLevel") {
      EXPECT_NE(report["levels"][0]["problem"].get<std::string>().find("\"NoSuchLevel\" is not in the build list"),
                std::string::npos);
    }
  }
  struct Bad {
    std::vector<std::string> args;
    const char* says;
  };
  for (const Bad& b : {Bad{{"--frobnicate"}, "unknown option --frobnicate"}, Bad{{"--jobs", "0"}, "--jobs needs a number"},
                       Bad{{"--jobs", "many"}, "--jobs needs a number"}, Bad{{"--content"}, "--content needs a folder"},
                       Bad{{"--timeout", "0"}, "--timeout needs a number of seconds"},
                       Bad{{"--timeout", "-5"}, "--timeout needs a number of seconds"}}) {
    std::vector<std::string> args{BRIO_LEVELS};
    args.insert(args.end(), b.args.begin(), b.args.end());
    const test::ChildResult bad = test::runChild(args);
    EXPECT_EQ(bad.status, 2) << b.says;
    EXPECT_NE(bad.err.find(b.says), std::string::npos) << bad.err;
  }
}

TEST_F(SmallLevels, TheTableShowsEachLevelAndEveryProblem) {
  const std::string out = levels::table({levels::ride(content.path(), "TestLevel_1"),
                                         levels::ride(content.path(), "TestLevel_2", {.seconds = 60, .stuckSeconds = 8}),
                                         levels::ride(content.path(), "TestLevel_3")});
  // The spaces are part of the match, so changing the width of the name column breaks these
  // checks.
  EXPECT_NE(out.find("TestLevel_1      finished"), std::string::npos) << out;
  EXPECT_NE(out.find("TestLevel_3      not built"), std::string::npos) << out;
  EXPECT_NE(out.find("TestLevel_2: got no further than x 3"), std::string::npos) << out;
  EXPECT_NE(out.find("1 finished, 1 failed, 1 not built"), std::string::npos) << out;
}

// The processes `parent` has started, as the system lists them.
std::vector<pid_t> childrenOf(pid_t parent) {
  std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
  std::vector<pid_t> out;
  for (pid_t pid; in >> pid;) out.push_back(pid);
  return out;
}

// A ride that hangs (its process stopped) and one whose process aborts: each is reported for what
// it was, and the levels after them are still ridden and reported.
TEST_F(SmallLevels, AHungOrAbortedRideIsReportedAndEveryLevelAfterItToo) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const std::vector<std::string> args{BRIO_LEVELS, "--json", "--jobs", "1", "--timeout", "2", "--content", content.path(),
                                      "TestLevel_1", "TestLevel_1", "TestLevel_3", "TestLevel_1"};
  const pid_t tool = ::fork();
  if (tool == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  // The first two rides' processes, caught as they start: one stopped for good, one aborted.
  std::vector<pid_t> caught;
  while (caught.size() < 2) {
    for (pid_t child : childrenOf(tool)) {
      if (caught.size() < 2 && std::find(caught.begin(), caught.end(), child) == caught.end()) {
        ::kill(child, SIGSTOP);
        if (caught.size() == 1) {
          ::kill(child, SIGABRT);
          ::kill(child, SIGCONT);
        }
        caught.push_back(child);
      }
    }
    ASSERT_EQ(::waitpid(tool, nullptr, WNOHANG), 0) << "the tool ended before its rides could be caught";
  }
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(tool, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  const nlohmann::json j = nlohmann::json::parse(report, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << report;
  ASSERT_EQ(j["levels"].size(), 4u) << report;
  EXPECT_EQ(j["levels"][0]["result"], "timed out");
  EXPECT_EQ(j["levels"][0]["problem"], "sent no report within 2 s; its process was stopped");
  EXPECT_EQ(j["levels"][1]["result"], "died");
  EXPECT_NE(j["levels"][1]["problem"].get<std::string>().find("died of signal 6"), std::string::npos) << report;
  EXPECT_EQ(j["levels"][2]["result"], "not built");
  EXPECT_EQ(j["levels"][3]["result"], "finished");
}

// Each level in a process of its own gives the same report, in the order asked for, as riding
// them all here one after another.
TEST_F(SmallLevels, RidingInParallelProcessesReportsWhatRidingOneAfterAnotherDoes) {
  const std::vector<std::string> names{"TestLevel_2", "TestLevel_1", "NoSuchLevel", "TestLevel_3", "TestLevel_4"};
  const std::vector<Ride> here = levels::rideAll(content.path(), names, 1);
  const std::vector<Ride> apart = levels::rideAll(content.path(), names, 3);
  ASSERT_EQ(apart.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(apart[i].level, names[i]);
  EXPECT_EQ(levels::json(apart), levels::json(here));
  EXPECT_EQ(levels::fromJson(levels::json(apart)).size(), names.size()) << "the report reads back";
}

// A description the loader refuses is reported with the loader's own words: the file, the line
// and the problem.
TEST_F(SmallLevels, AFaultyDescriptionIsReportedNamingTheLevelTheLineAndTheProblem) {
  struct Case {
    std::string body;  // from line 3, after the area and the stars
    std::string says;
  };
  const std::string lip = "flat 10\nramp up 10 2\n";
  for (const Case& c : std::initializer_list<Case>{
           {"flat 10\nloop 5\nfinish 5\n", ":4: unknown word \"loop\""},
           {"flat 10\ngap 2 0\nflat 20\nfinish 20\n", ":4: the gap of 2 m at x 10 cannot be cleared"},
           {lip + "flat 5\ncheckpoint 15 height 0.5\nfinish 24\n", ":6: the checkpoint at x 15 is inside the ground"},
           {"flat 10\n", "no finish"},
       }) {
    SCOPED_TRACE(c.says);
    content.write("levels/TestLevel_3.level", "area Airport\nstars 10 20 30\n" + c.body);
    const Ride r = levels::ride(content.path(), "TestLevel_3");
    EXPECT_EQ(r.outcome, Ride::Outcome::LoadFailed);
    EXPECT_NE(r.problem.find("TestLevel_3.level"), std::string::npos) << r.problem;
    EXPECT_NE(r.problem.find(c.says), std::string::npos) << r.problem;
  }
}

// The score grows with each thing that makes a level harder.
TEST(LevelTool, TheDifficultyRisesWithGapRampObstaclesHazardsCrashesAndTime) {
  Ride base;
  base.outcome = Ride::Outcome::Finished;
  base.survey.finishX = 400;
  base.survey.longestGap = 4;
  base.survey.steepestRamp = 20;
  base.survey.obstacles = 3;
  base.survey.hazards = 1;
  base.time = 40;
  struct Harder {
    const char* what;
    void (*make)(Ride&);
  };
  // Each case changes one field. The shorter course keeps the same gap, ramp and counts over 300
  // instead of 400, so the score has to take the length into account.
  for (Harder h : {Harder{"wider gap", [](Ride& r) { r.survey.longestGap += 1; }},
                   Harder{"steeper ramp", [](Ride& r) { r.survey.steepestRamp += 5; }},
                   Harder{"more obstacles", [](Ride& r) { r.survey.obstacles += 1; }},
                   Harder{"more hazards", [](Ride& r) { r.survey.hazards += 1; }},
                   Harder{"the same things on a shorter course", [](Ride& r) { r.survey.finishX = 300; }},
                   Harder{"a crash", [](Ride& r) { r.crashes += 1; }},
                   Harder{"a longer time", [](Ride& r) { r.time += 5; }}}) {
    // A fresh copy each time keeps the changes from adding up across cases.
    Ride harder = base;
    h.make(harder);
    EXPECT_GT(levels::difficulty(harder), levels::difficulty(base)) << h.what;
  }
  // Both start from the same base and gain one item, so the comparison shows the difference in
  // weight alone.
  Ride hazard = base, obstacle = base;
  hazard.survey.hazards += 1;
  obstacle.survey.obstacles += 1;
  EXPECT_GT(levels::difficulty(hazard), levels::difficulty(obstacle)) << "a moving hazard counts for more";
}

}  // namespace
}  // namespace brio
