// The crash-and-revive loop on the real level and HUD template: the race clock counts only the
// riding, the offer says where the ride goes on from, the retry badge counts the revives left,
// and the back key pauses, even within the crash replay.
#include <gtest/gtest.h>

#include "fixture/queued_input.h"
#include "fixture/riding_world.h"
#include "hud/INGameUI.h"
#include "platform/ads.h"
#include "replay/CrashReplay.h"

namespace brio {
namespace {

// Drives one real level through the fixture world, with key presses fed from a queue. The helpers
// step frames until a state shows, each loop bounded so that a state that never comes fails the
// test instead of hanging it.
class RetryLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the run starts, so the loop already reads the queue during the level's first
    // frames.
    w.loop().setInputSource(&input);
    ASSERT_TRUE(w.startRun());
    // Read only after startRun, once the level has been loaded.
    hud = INGameUI::Static.get();
  }
  void TearDown() override { w.loop().setInputSource(nullptr); }

  // Rides into the first crate (before the first checkpoint); true once crashed.
  bool crash() {
    // canDetectFall turning false is the sign of a crash. The result is returned rather than
    // asserted here, so the caller's own ASSERT_TRUE can end the test.
    w.place({37.5f, 0, 0});
    w.throttle(1);
    for (int i = 0; i < 200 && w.bike()->canDetectFall; ++i) w.frames(1);
    w.throttle(0);
    return !w.bike()->canDetectFall;
  }
  // Frames until the revive offer is open, the crash replay played to its end.
  void untilTheOffer() {
    for (int i = 0; i < 20 * 50 && !hud->revivepanel->activeSelf(); ++i) w.frames(1);
    ASSERT_TRUE(hud->revivepanel->activeSelf());
  }
  void backKey() {
    // Press and release are queued as separate entries and two frames are run for them, so a later
    // call is a fresh press and not a key still held.
    input.frames.push_back([](Input& in) { in.pressKey(kBackKey); });
    input.frames.push_back([](Input& in) { in.releaseKey(kBackKey); });
    w.frames(2);
  }
  std::string text(const char* name) { return w.object(name).get<Text>()->text; }

  // Declared before the world, so it is destroyed after it: the loop holds a plain pointer to this
  // queue until TearDown clears it.
  test::QueuedInput input;
  test::RidingWorld w;
  INGameUI* hud = nullptr;
};

TEST_F(RetryLoop, TheRaceClockLeavesOutTheCrashReplayTheOfferAndTheVideo) {
  ASSERT_TRUE(crash());
  const float atTheCrash = hud->raceTime();
  untilTheOffer();
  // The clock runs on for about two seconds after the crash, then stands still through the replay;
  // with a crash at 5.0 this reads about 7.0.
  const float atTheOffer = hud->raceTime();
  EXPECT_NEAR(atTheOffer - atTheCrash, 2, 0.05) << "the wreck's two seconds still count";
  w.seconds(4);  // thinking it over
  ASSERT_TRUE(w.click("WatchVideo"));
  for (int i = 0; i < 20 * 50 && hud->revivepanel->activeSelf(); ++i) w.frames(1);
  ASSERT_FALSE(hud->revivepanel->activeSelf()) << "revived by the video";
  EXPECT_NEAR(hud->raceTime(), atTheOffer, 0.05) << "the offer and the video are not riding";
  w.seconds(1);
  EXPECT_NEAR(hud->raceTime(), atTheOffer + 1, 0.05) << "the ride counts again";
}

TEST_F(RetryLoop, TheOfferSaysWhereTheRideGoesOnFrom) {
  ASSERT_TRUE(crash());
  untilTheOffer();
  EXPECT_EQ(hud->reviveText->text, "Watch a short video to continue\nfrom the start?") << "no checkpoint passed";
  hud->revive();
  w.place({98, 1, 0});
  w.throttle(1);
  // The starting checkpoint lies below x 90 and the first one passed at about 100, so 90 tells
  // them apart. The throttle stays on from here until the barrier is hit.
  for (int i = 0; i < 100 && w.bike()->CurrentCheckPoint->position().x < 90; ++i) w.frames(1);
  ASSERT_NEAR(w.bike()->CurrentCheckPoint->position().x, 100, 1) << "passed the first checkpoint";
  w.bike()->transform().setPosition({146, 0.6f, 0});  // into the barrier after it
  for (int i = 0; i < 100 && w.bike()->canDetectFall; ++i) w.frames(1);
  ASSERT_FALSE(w.bike()->canDetectFall);
  w.throttle(0);
  untilTheOffer();
  EXPECT_EQ(hud->reviveText->text, "Watch a short video to continue\nfrom the last checkpoint?");
}

TEST_F(RetryLoop, TheRetryBadgeCountsTheRevivesLeftDownToTheCrashThatEndsTheRun) {
  // Respawning directly spends a revive without a crash: the badge reads 4 / 4, 3 / 4, 2 / 4 and 1
  // / 4 at the top of the passes, and 0 / 4 after the last.
  for (int used = 0; used < 4; ++used) {
    w.frames(1);
    EXPECT_EQ(text("RetryCount"), std::to_string(4 - used) + " / 4");
    w.bike()->respawn();
    w.frames(2);
  }
  EXPECT_EQ(text("RetryCount"), "0 / 4") << "no revive left: the next crash ends the run";
  ASSERT_TRUE(crash());
  // Just past the wreck's two seconds, so the game over menu must come straight after them, with
  // no offer in between.
  w.seconds(2.2f);
  EXPECT_TRUE(hud->GameOverMenu->activeSelf());
  EXPECT_FALSE(hud->revivepanel->activeSelf());
}

TEST_F(RetryLoop, TheBackKeyPausesAndResumesTheRideAndTheCrashReplay) {
  w.seconds(1);
  backKey();
  EXPECT_TRUE(hud->ResumeMenu->activeSelf()) << "paused";
  EXPECT_FALSE(hud->HUD->activeSelf());
  EXPECT_EQ(w.world().time().timeScale(), 0);
  backKey();
  EXPECT_FALSE(hud->ResumeMenu->activeSelf());
  EXPECT_TRUE(hud->HUD->activeSelf());
  EXPECT_EQ(w.world().time().timeScale(), 1);

  ASSERT_TRUE(crash());
  CrashReplay* replay = CrashReplay::instance.get();
  // The replay starts only some time after the crash, so its start is waited for.
  for (int i = 0; i < 4 * 50 && !replay->playing(); ++i) w.frames(1);
  ASSERT_TRUE(replay->playing());
  w.frames(20);
  backKey();
  ASSERT_TRUE(hud->ResumeMenu->activeSelf()) << "the crash replay pauses";
  EXPECT_FALSE(replay->SkipArea->activeSelf()) << "taps go to the pause menu";
  // Taken in the middle of the replay, so both a jump back and a run on would show in the
  // comparisons below.
  const float shown = replay->shownTime();
  w.seconds(10);  // longer than the whole replay
  EXPECT_TRUE(replay->playing());
  EXPECT_EQ(replay->shownTime(), shown) << "held while paused";
  EXPECT_FALSE(hud->revivepanel->activeSelf());
  EXPECT_FALSE(hud->GameOverMenu->activeSelf());
  backKey();
  EXPECT_FALSE(hud->ResumeMenu->activeSelf());
  // The replay itself holds the world at time scale 0, so resuming must bring back the scale from
  // before the pause, not simply 1 as it does while riding.
  EXPECT_EQ(w.world().time().timeScale(), 0) << "back into the replay, the world still held";
  EXPECT_TRUE(replay->SkipArea->activeSelf());
  w.frames(5);
  EXPECT_GT(replay->shownTime(), shown) << "it plays on";
  untilTheOffer();
  EXPECT_EQ(w.world().time().timeScale(), 1);

  backKey();  // over the revive offer: the countdown waits
  ASSERT_TRUE(hud->ResumeMenu->activeSelf());
  // Time runs at scale 1 under the offer, so only the pause can keep this text unchanged over the
  // next twelve seconds.
  const std::string counter = text("Counter");
  w.seconds(12);
  EXPECT_EQ(text("Counter"), counter);
  EXPECT_FALSE(hud->GameOverMenu->activeSelf());
  backKey();
  EXPECT_TRUE(hud->revivepanel->activeSelf()) << "back to the offer";
  // Unlike resuming a ride, closing this pause leaves the HUD hidden, as the offer is still open.
  EXPECT_FALSE(hud->HUD->activeSelf());
}

}  // namespace
}  // namespace brio
