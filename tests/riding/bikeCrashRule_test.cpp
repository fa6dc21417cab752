// From a crash or fall until a respawn the rider is off the bike: the controls still held do not
// drive the wreck, and the finish does not count for it. After the run is given up nothing
// drives it either.
#include <gtest/gtest.h>

#include "fixture/bus_recorder.h"
#include "fixture/riding_world.h"
#include "hud/INGameUI.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

class CrashRule : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.startRun());
    bike = w.bike();
  }
  // Holds throttle and lean back (the rider the issue saw winning) and rides into the first
  // crate; true once the crash has happened.
  bool crashHoldingTheKeys() {
    w.place({37.5f, 0, 0});
    w.throttle(1);
    w.lean(-1);
    for (int i = 0; i < 200 && bike->canDetectFall; ++i) w.frames(1);
    return !bike->canDetectFall;
  }
  // The most torque either wheel is driven with over `s` seconds.
  float mostMotorTorqueOver(float s) {
    float most = 0;
    for (int i = 0; i < static_cast<int>(s * 50); ++i) {
      w.frames(1);
      for (const Ref<WheelCollider>& wheel : bike->wheelColliders) most = std::max(most, std::abs(wheel->motorTorque));
    }
    return most;
  }

  test::RidingWorld w;
  bikeController* bike = nullptr;
};

TEST_F(CrashRule, TheKeysHeldThroughACrashOrAFallDoNotDriveTheBike) {
  struct Case {
    const char* what;
    Vec3 from;
  };
  for (Case c : {Case{"crash into the crate", {37.5f, 0, 0}}, Case{"fall into the pit", {78, 0, 0}}}) {
    SCOPED_TRACE(c.what);
    bike->respawn();
    w.frames(2);
    w.place(c.from);
    w.throttle(1);
    w.lean(-1);
    for (int i = 0; i < 200 && bike->canDetectFall; ++i) w.frames(1);
    ASSERT_FALSE(bike->canDetectFall);
    EXPECT_EQ(mostMotorTorqueOver(1.8f), 0.0f) << "throttle held";
    EXPECT_EQ(bike->Vertical, 0.0f);
    EXPECT_EQ(bike->horizontal, 0.0f) << "lean held";
  }
}

TEST_F(CrashRule, TheFinishDoesNotCountWhileTheRiderIsOffAndCountsAfterTheRespawn) {
  test::BusRecorder completions{BrioEvents::OnGameComplete};
  ASSERT_TRUE(crashHoldingTheKeys());
  w.bike()->transform().setPosition({540, 5, 0});  // the wreck into the finish trigger
  w.frames(5);
  EXPECT_EQ(completions.count(), 0);
  EXPECT_TRUE(bike->enabled());
  w.seconds(2);
  w.skipCrashReplay();
  INGameUI* hud = INGameUI::Static.get();
  ASSERT_TRUE(hud->revivepanel->activeSelf()) << "the crash offers the revive, not the results";
  EXPECT_FALSE(hud->LevelCompleteMenu->activeSelf());

  hud->revive();
  w.place({530, 4, 0});
  w.throttle(1);
  w.lean(0);
  for (int i = 0; i < 200 && completions.count() == 0; ++i) w.frames(1);
  EXPECT_EQ(completions.count(), 1) << "ridden with the rider on, the finish counts";
}

TEST_F(CrashRule, NothingDrivesTheWreckAfterTheRunIsGivenUp) {
  ASSERT_TRUE(crashHoldingTheKeys());
  w.seconds(2.1f);
  w.skipCrashReplay();
  INGameUI* hud = INGameUI::Static.get();
  ASSERT_TRUE(hud->revivepanel->activeSelf());
  hud->gameover();
  ASSERT_TRUE(hud->GameOverMenu->activeSelf());
  w.throttle(1);  // pressed again over the game-over screen
  w.lean(1);
  EXPECT_EQ(mostMotorTorqueOver(2), 0.0f);
  EXPECT_LT(w.body().velocity().length(), 1.5f);
}

}  // namespace
}  // namespace brio
