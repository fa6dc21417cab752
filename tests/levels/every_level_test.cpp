// Every level of the game's build list that is built is loaded and finished headlessly by the
// skilled rider on every bike (on the first, within its one-star time), and no simple strategy
// gets through the shipped levels. One case per level and bike, named after them, so ctest runs
// them side by side and a failure names the level and the bike.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "fixture/child_process.h"
#include "levels/bikes.h"
#include "levels/ride.h"
#include "levels/riders.h"

namespace brio {
namespace {

using levels::Ride;

class EveryLevel : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(EveryLevel, IsFinishedByTheSkilledRiderOnEveryBike) {
  const auto& [level, bike] = GetParam();
  const Ride r = levels::ride(BRIO_CONTENT_DIR, level, {}, levels::skilled(bike));
  if (r.outcome == Ride::Outcome::NotBuilt) GTEST_SKIP() << level << " is not built yet";
  ASSERT_EQ(r.outcome, Ride::Outcome::Finished) << level << " on Bike_" << bike << ": " << r.problem;
  ASSERT_TRUE(r.hasStars) << level << " has no star targets";
  // The stars are the first bike's targets.
  if (bike == 0) {
    EXPECT_LE(r.time, r.oneStar) << level << " took " << r.time << " s";
  }
  EXPECT_FALSE(r.heldKeysFinishedThrown) << level << ": a rider holding throttle and one lean finished after a throw";
}

INSTANTIATE_TEST_SUITE_P(BuildList, EveryLevel,
                         ::testing::Combine(::testing::ValuesIn(levels::levelsOf(levels::buildListOf(BRIO_CONTENT_DIR))),
                                            ::testing::Range(0, levels::kBikes)),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, int>>& info) {
                           return std::get<0>(info.param) + "_Bike_" + std::to_string(std::get<1>(info.param));
                         });

// The strategy columns over the shipped levels: the level tool exits non-zero and names each
// target a level misses (held keys finishing after level 3, letting go before lips finishing
// cleanly after level 8, one speed or no lean finishing cleanly more than a fifth of levels 21
// to 80, the skilled rider not finishing).
TEST(ShippedLevels, MissNoStrategyTarget) {
  const test::ChildResult run = test::runChild({BRIO_LEVELS, "--strategies", "--jobs", "4"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("every strategy target met"), std::string::npos) << run.out << run.err;
}

}  // namespace
}  // namespace brio
