// A level description ending in a spawned section, ridden through the real scene, templates and
// physics: the spawner lays its pieces ahead of the rider and the finish comes after the last.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixture/auto_rider.h"
#include "fixture/bus_recorder.h"
#include "hazards/SpawnedCourseEnd.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

TEST(SpawnedLevel, TheAutomaticRiderFinishesAfterThePiecesAreLaid) {
  test::ContentDir dir;
  fs::copy(BRIO_CONTENT_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  dir.writeBuildList({"AirportLevel_2"});
  dir.write("levels/AirportLevel_2.level",
            "area Airport\nstars 20 30 40\nrunup 30\nflat 50\nkicker 1.6 6.4\nflat 30\nspawned 4\nobstacle Crate 39.5\n");
  test::RidingWorld w(dir.path());
  ASSERT_TRUE(w.startRun("AirportLevel_2")) << w.logText();
  ASSERT_TRUE(test::rideToFinish(w, 60)) << "stopped at x " << w.position().x;
  EXPECT_TRUE(w.bike()->canDetectFall) << "no crash on the way";
  const SpawnedCourseEnd* course = w.scene().findObjectOfType<SpawnedCourseEnd>();
  ASSERT_NE(course, nullptr);
  EXPECT_TRUE(course->finishPlaced());
  EXPECT_GT(w.position().x, 56.8f + 4 * 40) << "past the four pieces";
}

}  // namespace
}  // namespace brio
