// Every level of the game's build list that is built is loaded and finished by the automatic
// rider headlessly, within its one-star time. One case per level, named after it, so ctest runs
// them side by side and a failure names the level.
#include <gtest/gtest.h>

#include "levels/ride.h"

namespace brio {
namespace {

using levels::Ride;

class EveryLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLevel, IsFinishedByTheAutomaticRiderWithinItsOneStarTime) {
  const Ride r = levels::ride(BRIO_CONTENT_DIR, GetParam());
  if (r.outcome == Ride::Outcome::NotBuilt) GTEST_SKIP() << GetParam() << " is not built yet";
  ASSERT_EQ(r.outcome, Ride::Outcome::Finished) << GetParam() << ": " << r.problem;
  ASSERT_TRUE(r.hasStars) << GetParam() << " has no star targets";
  EXPECT_LE(r.time, r.oneStar) << GetParam() << " took " << r.time << " s";
  EXPECT_FALSE(r.heldKeysFinishedThrown) << GetParam() << ": a rider holding throttle and one lean finished after a throw";
}

INSTANTIATE_TEST_SUITE_P(BuildList, EveryLevel, ::testing::ValuesIn(levels::levelsOf(levels::buildListOf(BRIO_CONTENT_DIR))),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace brio
