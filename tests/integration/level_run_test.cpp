// Whole runs of AirportLevel_1 through the real scene, templates, physics and HUD.
#include <gtest/gtest.h>

#include "core/BrioButton.h"
#include "engine/ads/house_ads.h"
#include "fixture/auto_rider.h"
#include "fixture/bus_recorder.h"
#include "hud/GameEnd.h"
#include "hud/INGameUI.h"
#include "core/SaveKeys.h"

namespace brio {
namespace {

TEST(LevelRun, AnAutomaticRiderFinishesAndTheResultsAreScoredAndStored) {
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  ASSERT_TRUE(test::rideToFinish(w)) << "stopped at x " << w.position().x;
  EXPECT_TRUE(w.bike()->canDetectFall) << "no crash on the way";
  EXPECT_GT(INGameUI::currentRaceTime, 25.0f);
  EXPECT_LT(INGameUI::currentRaceTime, 60.0f);

  GameEnd* results = w.scene().findObjectOfType<GameEnd>();
  ASSERT_NE(results, nullptr);
  EXPECT_FALSE(results->buttonGroup->activeSelf());
  w.frames(5);  // the reveal, one label a frame
  EXPECT_TRUE(results->buttonGroup->activeSelf());
  EXPECT_FALSE(results->finalScore->text.empty());

  Settings& store = w.world().settings();
  const int32_t score = SaveKeys::BestScore("AirportLevel_1").read(store);
  EXPECT_EQ(score, static_cast<int32_t>(std::nearbyint(1000 / INGameUI::currentRaceTime)));
  EXPECT_GT(SaveKeys::coinzombies.read(store), 0);
  EXPECT_GT(SaveKeys::TotalCurrency.read(store), 0);
  EXPECT_TRUE(SaveKeys::levelListEntry(SaveKeys::themename.read(store), SaveKeys::select(0).read(store) + 1).isMarked(store));
}

}  // namespace
}  // namespace brio

namespace brio {
namespace {

// The HUD's own controls, pressed as a player would.
void release(const char* button) { BrioButton::buttonUp.raise(Sender(button), EventArgs{}); }
void click(test::RidingWorld& w, const char* button) { EXPECT_TRUE(w.click(button)) << "no button " << button; }

TEST(LevelRun, PausingStopsTheTimerThePhysicsAndTheCountdowns) {
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  w.place({37.5f, 0, 0});
  w.throttle(1);
  for (int i = 0; i < 100 && w.bike()->canDetectFall; ++i) w.frames(1);
  ASSERT_FALSE(w.bike()->canDetectFall) << "rode into the crate";
  w.seconds(1);  // half way to the revive offer
  const Text& timer = *INGameUI::Static->LevelTime;
  release("Pause");
  EXPECT_TRUE(INGameUI::Static->ResumeMenu->activeSelf());
  std::string shown = timer.text;
  Vec3 at = w.position();
  w.seconds(5);
  EXPECT_EQ(timer.text, shown);
  EXPECT_EQ(w.position(), at);
  EXPECT_FALSE(INGameUI::Static->revivepanel->activeSelf()) << "the revive delay waits";
  release("Resume");
  w.seconds(1.2f);
  EXPECT_TRUE(w.skipCrashReplay()) << "the crash replay comes before the offer";
  EXPECT_TRUE(INGameUI::Static->revivepanel->activeSelf());
  EXPECT_NE(timer.text, shown);
}

class AdvertRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.startRun());
    w.place({100, 1, 0});  // the first checkpoint
    w.throttle(1);
    w.seconds(0.5f);
    ASSERT_NEAR(w.bike()->CurrentCheckPoint->position().x, 100, 0.5) << "passed the first checkpoint";
    w.place({150, 1, 0});  // a stretch further on
    w.body().setVelocity({10, 0, 0});
    w.seconds(0.2f);
    w.bike()->transform().setPosition({147.5f - 1.5f, 0.6f, 0});  // into the barrier
    for (int i = 0; i < 100 && w.bike()->canDetectFall; ++i) w.frames(1);
    ASSERT_FALSE(w.bike()->canDetectFall) << "crashed";
    w.throttle(0);
    w.seconds(2.2f);
    EXPECT_TRUE(w.skipCrashReplay()) << "the crash replay comes before the offer";
    w.seconds(0.2f);  // the offer open as long as it was at 2.2 s before the replay came
    ASSERT_TRUE(INGameUI::Static->revivepanel->activeSelf());
  }
  bool shown(const Ref<SceneObject>& panel) const { return panel && panel->activeInHierarchy(); }

  test::RidingWorld w;
  HouseAds& ads = w.backends().ads();
};

TEST_F(AdvertRun, WatchingTheVideoRevivesAtTheLastCheckpoint) {
  int retries = Brio::RetryCountLeft;
  click(w, "WatchVideo");  // the continue countdown's watch button
  EXPECT_TRUE(ads.coversScreen());
  int frames = 0;
  for (; frames < 7 * 50 && INGameUI::Static->revivepanel->activeSelf(); ++frames) w.frames(1);
  EXPECT_GE(frames, 5 * 50) << "revived only once the 5 s video was over";
  EXPECT_FALSE(INGameUI::Static->revivepanel->activeSelf());
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_TRUE(INGameUI::Static->HUD->activeSelf());
  EXPECT_EQ(Brio::RetryCountLeft, retries + 1);
  EXPECT_NEAR(w.position().x, 100, 1.0);
  EXPECT_NEAR(test::AutoRider::pitchOf(w.bike()->transform()), 0, 5);
  EXPECT_LT(w.body().velocity().length(), 0.5f);
}

TEST_F(AdvertRun, GivingUpShowsAnInterstitialAndTheGameOverPanel) {
  click(w, "GiveUp");
  EXPECT_EQ(ads.screen().kind, AdScreen::Kind::Interstitial);
  EXPECT_TRUE(INGameUI::Static->GameOverMenu->activeSelf());
  EXPECT_FALSE(INGameUI::Static->revivepanel->activeSelf());
  EXPECT_TRUE(w.bike()->IsGameOver);
}

}  // namespace
}  // namespace brio

namespace brio {
namespace {

// The continue countdown is part of the revive offer: it opens with it, and an unanswered
// offer gives way to the game-over panel when it runs out.
TEST_F(AdvertRun, TheContinueCountdownOpensWithTheOfferAndRunsOutIntoGameOver) {
  const Ref<SceneObject> panel(&w.object("ContinuePanel"));
  ASSERT_TRUE(shown(panel));
  const Text& counter = *w.object("Counter").get<Text>();
  const int start = std::stoi(counter.text);
  EXPECT_LE(start, 10);
  EXPECT_GE(start, 9) << "it started when the offer opened";
  w.seconds(5);
  EXPECT_NEAR(std::stoi(counter.text), start - 5, 1) << "the seconds left";
  EXPECT_FALSE(shown(INGameUI::Static->GameOverMenu));
  w.seconds(5);
  EXPECT_TRUE(shown(INGameUI::Static->GameOverMenu));
  EXPECT_FALSE(shown(INGameUI::Static->revivepanel));
  EXPECT_FALSE(ads.coversScreen()) << "running out asks for no advert";
}

// Asked for late in the countdown, the video still plays to its end and revives.
TEST_F(AdvertRun, AVideoAskedForLateInTheCountdownStillRevives) {
  const int retries = Brio::RetryCountLeft;
  w.seconds(8);
  click(w, "WatchVideo");
  ASSERT_EQ(ads.screen().kind, AdScreen::Kind::RewardedVideo);
  const Text& counter = *w.object("Counter").get<Text>();
  const std::string held = counter.text;
  w.seconds(4);
  EXPECT_EQ(counter.text, held) << "the countdown waits while the video plays";
  w.seconds(2);
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_FALSE(shown(INGameUI::Static->GameOverMenu));
  EXPECT_TRUE(shown(INGameUI::Static->HUD));
  EXPECT_EQ(Brio::RetryCountLeft, retries + 1);
  EXPECT_NEAR(w.position().x, 100, 1.0);
}

TEST_F(AdvertRun, ARevivedVideoClosedEarlyIsNotPaidByALaterForcedVideo) {
  const int retries = Brio::RetryCountLeft;
  click(w, "WatchVideo");
  ASSERT_EQ(ads.screen().kind, AdScreen::Kind::RewardedVideo);
  w.seconds(1);
  ads.closeScreen();  // skipped: no reward
  w.seconds(1.5f);    // the next video loads
  ASSERT_TRUE(ads.isRewardedVideoAvailable());
  // The loaded interstitial is used up, so giving up finds none to cover the screen and the lost
  // run's forced video plays, as when the advert network has no interstitial to give.
  ads.showInterstitial();
  w.seconds(2.1f);
  ads.closeScreen();
  ASSERT_FALSE(ads.isInterstitialReady());
  SaveKeys::failvid.write(w.world().settings(), 6);
  click(w, "GiveUp");
  ASSERT_EQ(ads.screen().kind, AdScreen::Kind::RewardedVideo) << "the seventh lost run's forced video";
  w.seconds(6);  // watched to the end, so its reward arrives
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_TRUE(shown(INGameUI::Static->GameOverMenu));
  EXPECT_FALSE(shown(INGameUI::Static->HUD)) << "no HUD over the game-over panel";
  EXPECT_EQ(Brio::RetryCountLeft, retries) << "no respawn in a run given up";
  EXPECT_TRUE(w.bike()->RagdollObject->activeSelf());
}

// The notice stands above the panels, so a gift request without a video is answered too.
TEST_F(AdvertRun, TheNoVideoNoticeAnswersAGiftRequestAndHidesAgain) {
  click(w, "WatchVideo");
  w.seconds(6);  // revived
  w.place({530, 4, 0});
  w.throttle(1);
  for (int i = 0; i < 200 && !shown(INGameUI::Static->LevelCompleteMenu); ++i) w.frames(1);
  ASSERT_TRUE(shown(INGameUI::Static->LevelCompleteMenu));
  w.frames(5);
  ASSERT_TRUE(shown(INGameUI::Static->gift)) << "a video was ready when the results opened";
  ads.showRewardedVideo();  // the video goes elsewhere before the player asks
  ads.closeScreen();
  const Ref<SceneObject> notice(&w.object("NoAdsAvailable"));
  click(w, "WatchGift");
  EXPECT_TRUE(shown(notice));
  w.seconds(3.2f);
  EXPECT_FALSE(shown(notice)) << "the notice goes away by itself";
}

// The real results screen: the badge shows when the run stored a new best, and only then.
TEST(LevelRun, ANewBestScoreShowsTheBadgeOnTheResults) {
  for (int32_t storedBest : {0, 100000}) {
    SCOPED_TRACE(testing::Message() << "stored best " << storedBest);
    test::RidingWorld w;
    if (storedBest > 0) SaveKeys::BestScore("AirportLevel_1").write(w.world().settings(), storedBest);
    ASSERT_TRUE(w.startRun());
    w.place({530, 4, 0});
    w.throttle(1);
    GameEnd* results = nullptr;
    for (int i = 0; i < 200 && !results; ++i) {
      w.frames(1);
      if (INGameUI::Static->LevelCompleteMenu->activeSelf()) results = w.scene().findObjectOfType<GameEnd>();
    }
    ASSERT_TRUE(results);
    EXPECT_FALSE(results->newSticker->activeSelf());
    w.frames(5);
    const bool newBest = storedBest == 0;
    EXPECT_EQ(results->newSticker->activeSelf(), newBest);
    EXPECT_EQ(SaveKeys::BestScore("AirportLevel_1").read(w.world().settings()) == storedBest, !newBest);
  }
}

}  // namespace
}  // namespace brio
