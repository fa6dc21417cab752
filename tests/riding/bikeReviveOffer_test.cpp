// When the revive offer may open on the real level: never over a finished run, and not when a
// revive could no longer be used.
#include <gtest/gtest.h>

#include "fixture/bus_recorder.h"
#include "fixture/riding_world.h"
#include "hud/INGameUI.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

class ReviveOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.startRun());
    bike = w.bike();
    hud = INGameUI::Static.get();
    ASSERT_TRUE(hud && hud->revivepanel && hud->LevelCompleteMenu && hud->GameOverMenu);
  }
  // Rides into the first crate; true once the crash has happened.
  bool crash() {
    w.place({37.5f, 0, 0});
    w.throttle(1);
    for (int i = 0; i < 200 && bike->canDetectFall; ++i) w.frames(1);
    w.throttle(0);
    return !bike->canDetectFall;
  }
  bool shown(const Ref<SceneObject>& panel) const { return panel->activeSelf(); }

  test::RidingWorld w;
  bikeController* bike = nullptr;
  INGameUI* hud = nullptr;
};

// A revive soon after a crash leaves the crash's offer pending; if the bike then finishes, the
// offer must not open over the results, and a late revive reward must not bring the bike back.
TEST_F(ReviveOffer, ACrashJustBeforeTheFinishLeavesTheResultsAlone) {
  struct Case {
    const char* when;
    float afterCrash;  // seconds from the crash to the finish
  };
  for (Case c : {Case{"before the offer would open", 0.5f}, Case{"as the offer would open", 1.9f}}) {
    SCOPED_TRACE(c.when);
    test::BusRecorder completions{BrioEvents::OnGameComplete};
    ASSERT_TRUE(crash());
    w.seconds(0.2f);
    bike->respawn();  // the crash's delayed offer is still due
    w.seconds(c.afterCrash - 0.2f);
    w.bike()->transform().setPosition({540, 5, 0});  // into the finish trigger
    w.frames(3);
    ASSERT_EQ(completions.count(), 1) << "ridden in with the rider on, the finish counts";
    const int retries = Brio::RetryCountLeft;
    w.seconds(3);
    EXPECT_FALSE(w.skipCrashReplay()) << "no crash replay over the results";
    EXPECT_TRUE(shown(hud->LevelCompleteMenu));
    EXPECT_FALSE(shown(hud->revivepanel)) << "no revive offer over the results";
    hud->revive();  // what a late revive reward calls
    EXPECT_FALSE(shown(hud->HUD));
    EXPECT_FALSE(bike->enabled()) << "a finished bike stays finished";
    EXPECT_EQ(Brio::RetryCountLeft, retries);
    ASSERT_TRUE(w.startRun());
    bike = w.bike();
    hud = INGameUI::Static.get();
  }
}

// After four respawns a fifth would end the run at once, so the crash ends it instead of
// offering a video that cannot help.
TEST_F(ReviveOffer, TheFifthCrashEndsTheRunInsteadOfOfferingAVideo) {
  for (int i = 0; i < 4; ++i) {
    bike->respawn();
    w.frames(2);
  }
  ASSERT_EQ(Brio::RetryCountLeft, 4);
  test::BusRecorder ends{BrioEvents::OnGameEnd};
  test::BusRecorder sounds{BrioEvents::PlaySingleShotSound};
  ASSERT_TRUE(crash());
  w.seconds(1.9f);
  EXPECT_EQ(ends.count(), 0) << "the crash's delay stands";
  w.seconds(0.2f);
  EXPECT_FALSE(shown(hud->revivepanel));
  EXPECT_EQ(ends.count(), 1);
  EXPECT_EQ(sounds.heardTexts.back(), "GameOver");
  EXPECT_TRUE(shown(hud->GameOverMenu));
  EXPECT_FALSE(bike->enabled());
  EXPECT_EQ(Brio::RetryCountLeft, 4) << "no respawn was spent";
}

// The third crash still gets its offer: only the one a respawn cannot follow is skipped.
TEST_F(ReviveOffer, EarlierCrashesStillOfferTheRevive) {
  for (int i = 0; i < 3; ++i) {
    bike->respawn();
    w.frames(2);
  }
  ASSERT_TRUE(crash());
  w.seconds(2.1f);
  EXPECT_TRUE(w.skipCrashReplay()) << "the crash replay comes before the offer";
  EXPECT_TRUE(shown(hud->revivepanel));
  EXPECT_FALSE(shown(hud->GameOverMenu));
}

}  // namespace
}  // namespace brio
