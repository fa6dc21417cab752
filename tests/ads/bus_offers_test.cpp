// The offers that ask for videos over the bus, answered by the ads controller from the house-ads
// simulator: availability, a video shown for the asker, and the asker called back only by the
// reward of its own video.
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "ads/WatchVideoToGetCoins.h"
#include "ads/videoUnlockLevel.h"
#include "core/BrioButton.h"
#include "core/SaveKeys.h"
#include "engine/ads/house_ads.h"
#include "fixture/game_world.h"
#include "progress/TotalCurrency.h"

namespace brio {
namespace {

using test::GameWorld;

// A controller, a wallet, the coin offer with its two states and the level offer over a level
// selection panel, each offer on a panel of its own that starts shut.
class BusOffers {
 public:
  // Tests build this helper directly instead of using a fixture, which lets a table row have a
  // fresh world with a fill of its own.
  explicit BusOffers(double fill) : w(BRIO_CONTENT_DIR, false, fill) {
    wallet = w.scene().create("Wallet").add<TotalCurrency>();
    notice = &w.scene().create("NoAdsAvailable");
    notice->setActive(false);
    controller = w.scene().create("Ads").add<AdsController>();
    controller->noadsavail = Ref<SceneObject>(notice);

    coinPanel = &w.scene().create("FreeCurrency");
    // Shut before the offer is added to it, so each test decides when the offer first opens.
    coinPanel->setActive(false);
    SceneObject& watch = w.scene().create("Watch");
    SceneObject& none = w.scene().create("NoAvailable");
    // Both state objects sit under the panel, so their activeSelf tells which one the offer chose,
    // whether or not the panel is open.
    watch.transform().setParent(&coinPanel->transform(), false);
    none.transform().setParent(&coinPanel->transform(), false);
    coinOffer = coinPanel->add<WatchVideoToGetCoins>();
    coinOffer->VideoAvailable = Ref<SceneObject>(&watch);
    coinOffer->NoAvailable = Ref<SceneObject>(&none);

    levelSelection = &w.scene().create("LevelSelection");
    levelPanel = &w.scene().create("VideoUnlockLevel");
    levelPanel->setActive(false);
    info = w.scene().create("Info").add<Text>();
    // The level offer puts the level's on-screen name in place of ##### while its panel is open.
    info->text = "Watch a video to pass ##### and open the level after it";
    caption = w.scene().create("Caption").add<Text>();
    levelOffer = levelPanel->add<videoUnlockLevel>();
    levelOffer->infoText = Ref<Text>(info);
    levelOffer->buttonText = Ref<Text>(caption);
    levelOffer->LevelSelMenu = Ref<SceneObject>(levelSelection);
    w.frames(1);  // start-up
  }

  void waitForVideo() {
    for (int i = 0; i < 200 && !ads.isRewardedVideoAvailable(); ++i) w.frames(1);
    ASSERT_TRUE(ads.isRewardedVideoAvailable());
  }
  // Goes straight to the button event with the id as sender, so no button object is needed in the
  // scene.
  void press(const char* id) { BrioButton::buttonUp.raise(Sender(id), {}); }
  // Lets a shown video play to its end and its callbacks arrive.
  void playToTheEnd() {
    ASSERT_TRUE(ads.coversScreen());
    w.frames(300);
    ASSERT_FALSE(ads.coversScreen());
  }
  // `frames` has to be fewer than the reward takes, or the video would count as watched. The last
  // two frames deliver the closing callbacks.
  void skipAfter(int frames) {
    ASSERT_TRUE(ads.coversScreen());
    w.frames(frames);
    ads.closeScreen();
    w.frames(2);
  }
  // Reads the stored balance, not the wallet component's copy, so a test can check the two
  // separately.
  int32_t coins() { return SaveKeys::TotalCurrency.read(w.world().settings()); }
  Settings& store() { return w.world().settings(); }

  GameWorld w;
  HouseAds& ads = w.backends().ads();
  TotalCurrency* wallet = nullptr;
  SceneObject* notice = nullptr;
  AdsController* controller = nullptr;
  SceneObject* coinPanel = nullptr;
  WatchVideoToGetCoins* coinOffer = nullptr;
  SceneObject* levelSelection = nullptr;
  SceneObject* levelPanel = nullptr;
  Text* info = nullptr;
  Text* caption = nullptr;
  videoUnlockLevel* levelOffer = nullptr;
};

TEST(BusOffers, BothOffersShowWhatTheSimulatorHasReady) {
  struct Case {
    double fill;
    bool waitForLoad;
    bool available;
  };
  // At fill 1 the first video is still loading on the first frame.
  for (Case c : {Case{1, true, true}, Case{1, false, false}, Case{0, false, false}}) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << (c.waitForLoad ? ", loaded" : ", at once"));
    BusOffers o(c.fill);
    if (c.waitForLoad) o.waitForVideo();
    // Longer than the 200 frames waitForVideo allows, so the missing video is not just a late one.
    if (c.fill == 0) o.w.frames(300);
    o.coinPanel->setActive(true);
    EXPECT_EQ(BrioEvents::isVideoAvailableToShow, c.available);
    EXPECT_EQ(o.coinOffer->VideoAvailable->activeSelf(), c.available);
    EXPECT_EQ(o.coinOffer->NoAvailable->activeSelf(), !c.available);
    o.levelPanel->setActive(true);
    // The space at the end of "Watch Video " is part of the text the offer sets, so the comparison
    // needs it.
    EXPECT_EQ(o.caption->text, c.available ? "Watch Video " : "Not Available NOW");
    EXPECT_EQ(o.levelOffer->IsVideoAdAvailable(), c.available);
  }
}

TEST(BusOffers, OpenOffersFollowTheSimulatorAsAVideoLoadsAndIsUsed) {
  BusOffers o(1);
  // Both panels open before anything has loaded, so later changes must come from the offers
  // following availability and not from being opened.
  o.coinPanel->setActive(true);
  o.levelPanel->setActive(true);
  ASSERT_FALSE(o.coinOffer->VideoAvailable->activeSelf());
  ASSERT_EQ(o.caption->text, "Not Available NOW");
  o.waitForVideo();
  // The offers catch up on the frame after the video becomes ready.
  o.w.frames(1);
  EXPECT_TRUE(o.coinOffer->VideoAvailable->activeSelf());
  EXPECT_FALSE(o.coinOffer->NoAvailable->activeSelf());
  EXPECT_EQ(o.caption->text, "Watch Video ");
  o.controller->ShowRewardedVideo();  // another party uses the video
  o.w.frames(1);
  EXPECT_FALSE(o.coinOffer->VideoAvailable->activeSelf());
  EXPECT_EQ(o.caption->text, "Not Available NOW");
}

// The payment is tied to the offer's own video. Watched to the end, it pays 250 once; skipped, its
// claim is gone, so the forced video that follows leaves the balance at 250.
TEST(BusOffers, TheCoinOfferPaysOnlyForAVideoWatchedToItsReward) {
  BusOffers o(1);
  o.coinOffer->FreeCoinAmount = 250;
  o.coinPanel->setActive(true);
  o.waitForVideo();
  o.press("Watch");
  EXPECT_TRUE(o.ads.coversScreen());
  EXPECT_FALSE(o.coinOffer->VideoAvailable->activeSelf()) << "the video in use is no longer available";
  // The video is still running here, so a payment made on the request or on showing would be
  // caught.
  o.w.frames(100);
  EXPECT_EQ(o.coins(), 0) << "nothing before the reward";
  o.playToTheEnd();
  EXPECT_EQ(o.coins(), 250);
  EXPECT_EQ(o.wallet->totalCurrency, 250) << "the wallet's display follows";

  // Skipped: nothing now, and the next video's reward (a forced one) does not pay it either.
  o.waitForVideo();
  o.press("Watch");
  o.skipAfter(50);
  EXPECT_EQ(o.coins(), 250);
  o.waitForVideo();
  o.controller->ShowRewardedVideo();
  o.playToTheEnd();
  EXPECT_EQ(o.coins(), 250);

  // Names other than exactly "Watch" do not ask.
  o.waitForVideo();
  // A video is ready at this point, so an uncovered screen can only mean that the name did not
  // match. The match is exact: case, a space at the end and extra letters all count.
  for (const char* id : {"watch", "Watch ", "WatchVideo"}) o.press(id);
  EXPECT_FALSE(o.ads.coversScreen());
}

TEST(BusOffers, TheCoinOfferPaysItsAuthoredAmountAndRefusesANegativeOne) {
  struct Case {
    int32_t amount;
    int32_t paid;
    bool logged;
  };
  // A negative amount pays 0 and is logged, while an amount of 0 is accepted without a log line.
  // INT32_MAX has to be paid in full.
  for (Case c : {Case{1000, 1000, false}, Case{0, 0, false}, Case{-500, 0, true}, Case{INT32_MAX, INT32_MAX, false}}) {
    SCOPED_TRACE(c.amount);
    BusOffers o(1);
    // Starts the balance at exactly 0, which leaves room for the INT32_MAX row to fit without
    // overflow.
    SaveKeys::TotalCurrency.write(o.store(), 0);
    o.coinOffer->FreeCoinAmount = c.amount;
    o.coinPanel->setActive(true);
    o.waitForVideo();
    o.press("Watch");
    o.playToTheEnd();
    EXPECT_EQ(o.coins(), c.paid);
    EXPECT_EQ(o.w.logged("FreeCoinAmount -500 is negative"), c.logged) << o.w.logText();
  }
}

TEST(BusOffers, ARequestWithNoVideoReadyShowsTheNoticeAndIsNotPaidLater) {
  BusOffers o(1);
  o.coinPanel->setActive(true);
  o.press("Watch");  // the first video is still loading
  EXPECT_FALSE(o.ads.coversScreen());
  EXPECT_TRUE(o.notice->activeSelf());
  o.waitForVideo();
  // A request that was turned down must leave nothing behind for this forced video's reward to
  // pay.
  o.controller->ShowRewardedVideo();
  o.playToTheEnd();
  EXPECT_EQ(o.coins(), 0);
}

// The offer picks the lowest level without a completion mark. With marks for 1 and 3 it offers
// level 2; after the reward Level_2 holds 3 and nextLevel names Level_3. The test stores 1 in its
// own marks, so a 3 can only come from the video.
TEST(BusOffers, TheLevelOfferOpensTheFirstLockedLevelAfterItsVideo) {
  struct Case {
    std::vector<int32_t> marks;  // completion marks already stored, "Level_" followed by these
    const char* offered;
    const char* nextAfter;
    const char* onScreen;
  };
  const Case cases[] = {
      {{}, "Level_1", "Level_2", "level 1"},         // a fresh store: level 2 is the first locked one
      {{1, 2, 3}, "Level_4", "Level_5", "level 4"},  // levels finished by riding move the offer on
      {{1, 3}, "Level_2", "Level_3", "level 2"},     // a gap is filled first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    BusOffers o(1);
    for (int32_t m : c.marks) SaveKeys::Level_(m).write(o.store(), 1);
    o.waitForVideo();
    // Hidden first, so that finding it shown at the end proves the offer brought the player back
    // to it.
    o.levelSelection->setActive(false);
    o.levelPanel->setActive(true);
    EXPECT_EQ(o.info->text, std::string("Watch a video to pass ") + c.onScreen + " and open the level after it");
    o.press("watchVideoForLevel");
    o.w.frames(100);
    // getInt falls back to 0 here, so an unwritten mark and a mark of 0 look the same.
    EXPECT_EQ(o.store().getInt(c.offered, 0), 0) << "nothing before the reward";
    o.playToTheEnd();
    EXPECT_EQ(o.store().getInt(c.offered, 0), 3);
    EXPECT_EQ(SaveKeys::nextLevel.read(o.store()), c.nextAfter);
    EXPECT_TRUE(o.levelSelection->activeSelf());
    EXPECT_FALSE(o.levelPanel->activeSelf());
    // Closing the panel puts the authored text back, which the next opening needs in order to find
    // ##### again.
    EXPECT_EQ(o.info->text, "Watch a video to pass ##### and open the level after it");
  }
}

TEST(BusOffers, TheLevelOffersPlaceholderSurvivesOpeningsVideosAndBackButtons) {
  BusOffers o(1);
  const std::string authored = o.info->text;
  // Going back passes no level, so these three openings all offer the same one. What they test is
  // that the placeholder is filled on opening and restored on closing each time.
  for (int i = 0; i < 3; ++i) {
    o.levelPanel->setActive(true);
    EXPECT_EQ(o.info->text.find("#####"), std::string::npos);
    o.press("backToLevelSelection");
    EXPECT_FALSE(o.levelPanel->activeSelf());
    EXPECT_EQ(o.info->text, authored);
  }
  for (int i = 0; i < 2; ++i) {
    o.waitForVideo();
    o.levelPanel->setActive(true);
    o.press("watchVideoForLevel");
    o.playToTheEnd();
    EXPECT_EQ(o.info->text, authored);
  }
  o.levelPanel->setActive(true);
  // The two videos above passed levels 1 and 2, so the offer has moved on to level 3.
  EXPECT_EQ(o.info->text, "Watch a video to pass level 3 and open the level after it");
}

TEST(BusOffers, AButtonNamingBothAsksForTheVideoAndReturnsAndTheVideoStillOpensTheLevel) {
  BusOffers o(1);
  o.waitForVideo();
  o.levelSelection->setActive(false);
  o.levelPanel->setActive(true);
  // One id holding both words triggers both actions, so the level offer looks for parts of a name
  // where the coin offer wants an exact one. The panel is already shut when the reward arrives,
  // and level 1 must still be passed and the text stay as authored.
  o.press("watchVideo+backToLevelSelection");
  EXPECT_TRUE(o.ads.coversScreen());
  EXPECT_FALSE(o.levelPanel->activeSelf());
  EXPECT_TRUE(o.levelSelection->activeSelf());
  o.playToTheEnd();
  EXPECT_EQ(SaveKeys::Level_(1).read(o.store()), 3);
  EXPECT_EQ(o.info->text, "Watch a video to pass ##### and open the level after it");
}

TEST(BusOffers, ASkippedLevelVideoOpensNothing) {
  BusOffers o(1);
  o.waitForVideo();
  o.levelPanel->setActive(true);
  o.press("watchVideoForLevel");
  o.skipAfter(50);
  o.waitForVideo();
  o.controller->ShowRewardedVideo();
  o.playToTheEnd();
  EXPECT_EQ(SaveKeys::Level_(1).read(o.store()), 0);
  // Without a reward the offer neither opens a level nor closes its own panel.
  EXPECT_TRUE(o.levelPanel->activeSelf());
}

TEST(BusOffers, AVideoAskedForWithoutANameOrByANameNotInTheSceneIsNotShown) {
  BusOffers o(1);
  o.waitForVideo();
  // An empty sender, a name no object has and a number. Nothing is shown for any of them, so the
  // one loaded video is still there for each round.
  for (Sender s : {Sender(), Sender("NoSuchOffer"), Sender(7)}) {
    BrioEvents::showVideo.raise(s, {});
    EXPECT_FALSE(o.ads.coversScreen()) << s.toText();
  }
}

TEST(BusOffers, OnlyTheRegisteredControllerAnswers) {
  BusOffers o(1);
  // The first controller is alive and registered, so this one stays out of the slot. Both hear the
  // same bus, and the single payment of 40 shows that only one of them answered.
  o.w.scene().create("SecondAds").add<AdsController>();
  o.w.frames(1);
  o.coinOffer->FreeCoinAmount = 40;
  o.coinPanel->setActive(true);
  o.waitForVideo();
  o.press("Watch");
  o.playToTheEnd();
  EXPECT_EQ(o.coins(), 40);
}

}  // namespace
}  // namespace brio
