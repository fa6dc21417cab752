// The strategy report: what it rides, the constant speed it picks, the cells and counts of its
// table, and the riders' names on the tool's command line.
#include <gtest/gtest.h>

#include "fixture/child_process.h"
#include "fixture/small_level.h"
#include "levels/riders.h"
#include "levels/strategies.h"

namespace brio {
namespace {

using levels::Ride;

// Checks the strategy report on made-up rides, then the real command as a child process. The
// report tests take their jobs from strategyJobs, turn each into a Ride through ridden with the
// outcome they want, and pass names and rides to gather, whose report goes on to strategyTable or
// targetsMissed. Nothing is ridden there, so the expected counts can be worked out from the
// conditions in each loop. ridden counts one respawn for each crash and sets the star limits at
// 30, 36 and 45 seconds.
Ride ridden(const std::string& level, const levels::Job& job, bool finished, int crashes, float time) {
  Ride r;
  r.level = level;
  r.rider = job.rider.name;
  r.outcome = finished ? Ride::Outcome::Finished : Ride::Outcome::NotFinished;
  r.crashes = crashes;
  r.respawns = crashes;
  r.time = time;
  r.hasStars = true;
  r.threeStars = 30;
  r.twoStars = 36;
  r.oneStar = 45;
  return r;
}

// Two levels: on the first the constant speeds up to 15 finish cleanly, on the second only 14;
// the held throttle finishes the first after two revives, within three stars.
TEST(StrategyReport, PicksTheConstantSpeedWithTheMostCleanFinishesAndCountsEachColumn) {
  const std::vector<std::string> names{"TestLevel_1", "TestLevel_2"};
  const std::vector<levels::Job> jobs = levels::strategyJobs(names);
  const size_t perLevel = jobs.size() / names.size();
  // Each level gets the skilled and the steady rider, each strategy and each constant speed. The
  // loop below tells the first level by i < perLevel, so the jobs have to come level by level, in
  // the order of names.
  ASSERT_EQ(perLevel, 2 + levels::strategies().size() + std::size(levels::kConstantSpeeds));
  std::vector<Ride> rides;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const levels::Job& job = jobs[i];
    const bool first = i < perLevel;
    bool done = job.rider.name == "skilled" || job.rider.name == "steady";
    int crashes = 0;
    if (job.rider.name == "throttle" && first) done = true, crashes = 2;
    // 14 finishes both levels, 13 and 15 the first only, so 14 leads by two clean finishes to one.
    // The throttle's finish above has two crashes, so it counts as finished but not as clean.
    if (job.rider.name == "constant 14" || (first && (job.rider.name == "constant 13" || job.rider.name == "constant 15"))) done = true;
    // 28.2 is inside the 30 seconds for three stars and 33 is outside, which makes the third count
    // 2 for skilled and 0 for steady.
    rides.push_back(ridden(job.level, job, done, crashes, job.rider.name == "skilled" ? 28.2f : 33));
  }
  const levels::StrategyReport report = levels::gather(names, rides);
  EXPECT_EQ(report.bestSpeed, 14);
  ASSERT_EQ(report.levels.size(), 2u);
  EXPECT_EQ(report.levels[1].constant.rider, "constant 14");
  EXPECT_EQ(report.levels[0].strategies.front().rider, "throttle");

  const std::string table = levels::strategyTable(report);
  EXPECT_NE(table.find("const 14"), std::string::npos) << table;
  // 28.2 gives 29 for three stars and the other two follow from 29, so the table shows 29/35/44
  // and not the 30/36/45 that ridden put in the ride.
  EXPECT_NE(table.find("29/35/44"), std::string::npos) << "the stars the skilled rider's 28.2 s sets\n" << table;
  EXPECT_NE(table.find(" R2 "), std::string::npos) << "the held throttle's finish after two revives\n" << table;
  // Skilled: 2 clean, 2 finished, 2 within three stars; steady: finished outside them; the held
  // throttle: 0 clean, 1 finished; the constant speed: both clean.
  EXPECT_NE(table.find("2/2/2"), std::string::npos) << table;
  EXPECT_NE(table.find("2/2/0"), std::string::npos) << table;
  EXPECT_NE(table.find("0/1/0"), std::string::npos) << table;
}

// Each target broken on a level of its own, next to levels where the same ride is allowed.
TEST(StrategyReport, NamesEachTargetMissedWithTheLevelsThatMissIt) {
  const std::vector<std::string> names{"AirportLevel_3", "AirportLevel_4", "AirportLevel_8", "AirportLevel_9",
                                       "SkyLevel_61",    "SkyLevel_62",    "SkyLevel_63",    "SkyLevel_64", "SkyLevel_65"};
  const std::vector<levels::Job> jobs = levels::strategyJobs(names);
  std::vector<Ride> rides;
  for (const levels::Job& job : jobs) {
    const std::string& who = job.rider.name;
    const std::string& at = job.level;
    bool done = who == "skilled" && at != "SkyLevel_64";
    done = done || who == "steady";
    // Throttle and release each finish one level at their limit and one just past it: 3 and 4, 8
    // and 9. Only the second of each pair may be named.
    done = done || (who == "throttle" && (at == "AirportLevel_3" || at == "AirportLevel_4"));
    done = done || (who == "release" && (at == "AirportLevel_8" || at == "AirportLevel_9"));
    // rfind from position 0 tests for a prefix, so each constant speed finishes SkyLevel_61 and
    // SkyLevel_62. Whichever speed gather picks, it has 2 of the 5 levels numbered above 20.
    done = done || (who.rfind("constant", 0) == 0 && (at == "SkyLevel_61" || at == "SkyLevel_62"));
    done = done || (who == "no-lean" && at == "SkyLevel_61");
    rides.push_back(ridden(at, job, done, 0, 40));
  }
  const std::vector<std::string> missed = levels::targetsMissed(levels::gather(names, rides));
  // The whole list is compared, so order and wording count too. The finishes of steady, and of
  // no-lean on SkyLevel_61, must add no line.
  const std::vector<std::string> expected{
      "throttle finishes after level 3: AirportLevel_4", "release finishes cleanly after level 8: AirportLevel_9",
      "skilled does not finish: SkyLevel_64", "the constant speed finishes 2 of 5 levels after level 20 cleanly"};
  EXPECT_EQ(missed, expected);
}

TEST(StrategyReport, StarsAreSetFromTheSkilledRidersTime) {
  const levels::Stars s = levels::starsFrom(28.2f);
  EXPECT_EQ(s.three, 29);
  // Two stars and one star are worked out from the rounded 29, not from 28.2, and rounded up
  // again.
  EXPECT_EQ(s.two, std::ceil(29 * levels::kTwoStarsOver));
  EXPECT_EQ(s.one, std::ceil(29 * levels::kOneStarOver));
  EXPECT_LT(s.three, s.two);
  EXPECT_LT(s.two, s.one);
}

TEST(StrategyReport, EveryColumnsRiderCanBeNamedOnTheCommandLine) {
  std::vector<std::string> names{"steady", "skilled", "constant 13", "constant 18"};
  for (const levels::Rider& r : levels::strategies()) names.push_back(r.name);
  for (const std::string& name : names) {
    const std::optional<levels::Rider> found = levels::riderNamed(name);
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->name, name);
  }
  // An unknown name gives an empty optional; the command refuses the same name with status 2 in
  // the last test.
  EXPECT_FALSE(levels::riderNamed("reckless"));
  EXPECT_EQ(levels::riderNamed("constant 16")->style.constant, 16);
}

// The strategy table of a real small level from the command: one row for it, every column.
TEST(StrategyReport, TheCommandPrintsTheStrategyColumnsAndRefusesMixedReports) {
  test::LevelContent content{{"TestLevel_1"}};
  test::SmallLevel l;
  // SmallLevel puts the start at x 0, so the track reaches 20 behind it and 20 past the finish at
  // 110.
  l.track("Flat", {{-20, 0}, {130, 0}});
  l.finish({110, 0});
  content.write("TestLevel_1", l);
  const test::ChildResult run = test::runChild({BRIO_LEVELS, "--strategies", "--content", content.path(), "TestLevel_1"});
  EXPECT_EQ(run.status, 0) << run.err;
  // "const " ends in a space because the speed printed after it depends on the rides.
  for (const char* column : {"skilled", "steady", "throttle", "+back", "+forward", "release", "no-lean", "const "}) {
    EXPECT_NE(run.out.find(column), std::string::npos) << column << "\n" << run.out;
  }
  EXPECT_NE(run.out.find("TestLevel_1"), std::string::npos) << run.out;
  const test::ChildResult mixed = test::runChild({BRIO_LEVELS, "--strategies", "--json", "TestLevel_1"});
  EXPECT_EQ(mixed.status, 2);
  // 450 has the right number of steps, but its 5 is above 4, so the range is what refuses it.
  const test::ChildResult upgrades = test::runChild({BRIO_LEVELS, "--upgrades", "450"});
  EXPECT_EQ(upgrades.status, 2);
  EXPECT_NE(upgrades.err.find("--upgrades needs three steps from 0 to 4"), std::string::npos) << upgrades.err;
  const test::ChildResult rider = test::runChild({BRIO_LEVELS, "--rider", "reckless"});
  EXPECT_EQ(rider.status, 2);
  EXPECT_NE(rider.err.find("--rider needs a rider's name"), std::string::npos) << rider.err;
}

}  // namespace
}  // namespace brio
