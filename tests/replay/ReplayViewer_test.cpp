// The replay viewer on the real level: from the results' "Replay" it plays the run just finished
// from its poses, with the follow camera on it, pauses, goes slow, scrubs and closes back to the
// results; a level opened for its best run starts in the viewer and closes to the menu.
#include <gtest/gtest.h>

#include "fixture/auto_rider.h"
#include "fixture/riding_world.h"
#include "platform/scenes.h"
#include "platform/storage.h"
#include "riding/CameraController.h"
#include "replay/ReplayStore.h"
#include "replay/ReplayViewer.h"
#include "replay/RunRecorder.h"

namespace brio {
namespace {

// Rides a run to its end with the automatic rider, then checks the viewer's clock, puppet, camera
// and buttons against what the recorder kept. SetUp() leaves the world at the results, and the
// fixture's tests go on from there by clicking and letting frames pass. puppetAt() is what the
// viewer shows and recordedAt() what the run says for the same time. The last test works without
// the fixture: it stores a best run in a second world and requests the level before entering it.
class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.enterLevel()) << w.logText();
    test::AutoRider rider;
    // At most 90 * 50 = 4500 rides, so a rider that gets stuck fails the ASSERT below and does not
    // loop for ever.
    for (int i = 0; i < 90 * 50 && !RunRecorder::instance->ended(); ++i) rider.ride(w);
    ASSERT_TRUE(RunRecorder::instance->ended());
    // A copy, so the comparisons hold whatever the recorder does afterwards.
    run = *RunRecorder::instance->ended();
    w.frames(10);  // the results reveal their buttons
    viewer = w.scene().findObjectOfType<ReplayViewer>();
    ASSERT_NE(viewer, nullptr);
  }
  // Call this once the viewer has a puppet with at least one mesh; nothing is checked on the way.
  Vec3 puppetAt() const { return viewer->puppet()->root()->transform().children().front()->position(); }
  Vec3 recordedAt(float t) const {
    // The first mesh of the puppet is the bike's frame, on the body.
    return run.run.poseAt(t).parts[RunRecord::kBody].position;
  }
  test::RidingWorld w;
  Replay run;
  ReplayViewer* viewer = nullptr;
};

TEST_F(Viewer, PlaysTheFinishedRunFromTheResultsWithTheFollowCamera) {
  SceneObject& results = test::objectNamed(w.scene(), "LevelCompleteMenu");
  ASSERT_TRUE(results.activeSelf());
  ASSERT_TRUE(w.click("Replay"));
  ASSERT_TRUE(viewer->viewing());
  EXPECT_FALSE(results.activeSelf());
  EXPECT_TRUE(test::objectNamed(w.scene(), "ReplayViewer").activeSelf());
  EXPECT_FALSE(w.bike()->object().activeSelf()) << "the player's bike makes way";
  ASSERT_TRUE(viewer->puppet() && viewer->puppet()->visible());

  w.seconds(2);
  EXPECT_NEAR(viewer->time(), 2.0f, 0.03f);
  const Vec3 at = puppetAt();
  const Vec3 body = recordedAt(viewer->time());
  // A distance and not equality, because the frame mesh has its own place on the body whose
  // position was recorded.
  EXPECT_LT((at - body).length(), 1.5f) << "the frame sits on the recorded body";
  EXPECT_GT(body.x, recordedAt(0).x + 5) << "two seconds in, the run has moved on";
  CameraController& camera = *w.scene().findObjectOfType<CameraController>();
  EXPECT_EQ(camera.target.get(), viewer->puppet()->camTarget());
  EXPECT_NEAR(camera.transform().position().x, viewer->puppet()->camTarget()->position().x + camera.offset.x, 0.05f);
  // Compares the first three characters, so the clock may read 2.00 or 2.03, within the tolerance
  // allowed above.
  EXPECT_EQ(test::objectNamed(w.scene(), "ReplayClock").get<Text>()->text.rfind("2.0", 0), 0u);

  ASSERT_TRUE(w.click("ReplayClose"));
  EXPECT_FALSE(viewer->viewing());
  EXPECT_TRUE(results.activeSelf());
  EXPECT_TRUE(w.bike()->object().activeSelf());
  EXPECT_FALSE(viewer->puppet()->visible());
  EXPECT_EQ(camera.target.get(), w.bike()->camTarget.get());
}

TEST_F(Viewer, PausesGoesSlowScrubsAndStopsAtTheEnd) {
  ASSERT_TRUE(w.click("Replay"));
  w.seconds(1);
  ASSERT_TRUE(w.click("ReplayPlay"));
  EXPECT_FALSE(viewer->playing());
  EXPECT_EQ(test::objectNamed(w.scene(), "ReplayPlay").getInChildren<Text>()->text, "Play");
  const float paused = viewer->time();
  w.seconds(1);
  // Compared exactly: a paused viewer must not add even a tiny step to its time.
  EXPECT_EQ(viewer->time(), paused);

  // Slow motion is switched on during the pause, so the whole stretch measured from `paused` plays
  // at the slow rate.
  ASSERT_TRUE(w.click("ReplaySlow"));
  ASSERT_TRUE(w.click("ReplayPlay"));
  w.seconds(2);
  EXPECT_NEAR(viewer->time() - paused, 2 * ReplayViewer::kSlowMotion, 0.03f);
  EXPECT_EQ(test::objectNamed(w.scene(), "ReplaySlow").getInChildren<Text>()->text, "Slow: on");

  // The scrub bar, as a drag sets it, moves the run there at once.
  Slider& bar = *test::objectNamed(w.scene(), "ReplayScrub").get<Slider>();
  bar.setValue(0.5f);
  // No frame runs between setValue and this check, so the viewer has to react to the slider's
  // change itself. In a run of 40 seconds, 0.5 means 20.
  EXPECT_NEAR(viewer->time(), 0.5f * run.run.duration(), 1e-3f);
  EXPECT_LT((puppetAt() - recordedAt(viewer->time())).length(), 1.5f);
  w.frames(1);
  EXPECT_NEAR(bar.value, viewer->time() / run.run.duration(), 1e-3f) << "and follows the run as it plays";

  // A thousandth of the run is left, 0.06 seconds of a minute. The next click turns slow motion
  // off again, so one second is plenty to reach the end.
  bar.setValue(0.999f);
  ASSERT_TRUE(w.click("ReplaySlow"));
  w.seconds(1);
  EXPECT_FALSE(viewer->playing()) << "it stops at the end";
  // Exactly the duration: the last step must be cut off there and not run past it.
  EXPECT_EQ(viewer->time(), run.run.duration());
  ASSERT_TRUE(w.click("ReplayPlay"));
  w.frames(1);
  EXPECT_LT(viewer->time(), 0.1f) << "and plays again from the start";
}

TEST(ViewerFromTheMenu, ALevelOpenedForItsBestRunStartsInTheViewerAndClosesToTheMenu) {
  // Declared outside the block so that it outlives the first world, which is gone before the
  // second is built. Both worlds use the same static RunRecorder::instance.
  Replay best;
  {
    test::RidingWorld first;
    ASSERT_TRUE(first.enterLevel());
    test::AutoRider rider;
    for (int i = 0; i < 90 * 50 && !RunRecorder::instance->ended(); ++i) rider.ride(first);
    ASSERT_TRUE(RunRecorder::instance->ended());
    best = *RunRecorder::instance->ended();
  }
  test::RidingWorld w;
  std::string error;
  ASSERT_TRUE(w.world().storage().write(ReplayStore::bestName("AirportLevel_1"), encodeReplay(best), error));
  // Set before the level is entered, because the viewer must already be open one frame after that.
  ReplayViewer::requestedLevel = "AirportLevel_1";
  ASSERT_TRUE(w.enterLevel());
  w.frames(1);
  ReplayViewer* viewer = w.scene().findObjectOfType<ReplayViewer>();
  ASSERT_TRUE(viewer && viewer->viewing());
  // If the request stayed set, the next level opened would start in the viewer too.
  EXPECT_TRUE(ReplayViewer::requestedLevel.empty()) << "taken once";
  EXPECT_FALSE(w.bike()->object().activeSelf());
  EXPECT_FALSE(test::objectNamed(w.scene(), "HUDPanel").activeSelf());
  w.seconds(1);
  EXPECT_NEAR(viewer->time(), 1.0f, 0.05f);
  ASSERT_TRUE(w.click("ReplayClose"));
  w.frames(1);
  EXPECT_EQ(w.world().scenes().activeName(), "MainMenu");
}

}  // namespace
}  // namespace brio
