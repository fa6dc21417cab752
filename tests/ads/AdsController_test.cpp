// The ads controller against the house-ads simulator: start-up, reward routing by scenario, the
// pending-reward pair and the pacing counters.
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdsController.h"
#include "engine/ads/house_ads.h"
#include "fixture/game_world.h"
#include "hud/INGameUI.h"
#include "progress/CoinManager.h"
#include "core/SaveKeys.h"

namespace brio {
namespace {

using test::GameWorld;

// Sets up a world with a wallet, three countdown labels, a notice that starts hidden and one
// controller wired to them. The tests then request videos and move time on by running frames.
class AdsControllerTest : public ::testing::Test {
 protected:
  // The fill is handed to the simulator; the derived fixture below passes 0 to get a world in
  // which no video becomes ready.
  explicit AdsControllerTest(double fill = 1) : w(BRIO_CONTENT_DIR, false, fill) {
    coins = w.scene().create("Coins").add<CoinManager>();
    for (const char* start : {"1", "2", "5"}) {
      Text* label = w.scene().create("Offer").add<Text>();
      label->text = start;
      labels.push_back(label);
    }
    notice = &w.scene().create("NoAdsAvailable");
    notice->setActive(false);
    // The labels and the notice are attached before the first frame runs, so they are in place
    // when the controller starts up.
    controller = w.scene().create("Ads").add<AdsController>();
    for (Text* l : labels) controller->vidtext.push_back(Ref<Text>(l));
    controller->noadsavail = Ref<SceneObject>(notice);
    w.frames(1);  // start-up
  }
  void waitForVideo() {
    for (int i = 0; i < 200 && !ads.isRewardedVideoAvailable(); ++i) w.frames(1);
    // A failed ASSERT in a helper returns from the helper alone, so the calling test still goes on
    // to its next line.
    ASSERT_TRUE(ads.isRewardedVideoAvailable());
  }
  // Waits for a video, lets `request` ask for it and watches it to the end.
  void watch(const std::function<void()>& request) {
    waitForVideo();
    // The request has to put the video on screen at once, since no frame runs before the check.
    // The 300 frames afterwards cover the whole video, its reward and its closing.
    request();
    ASSERT_TRUE(ads.coversScreen());
    w.frames(300);
    ASSERT_FALSE(ads.coversScreen());
  }
  Settings& store() { return w.world().settings(); }

  // Must stay declared before `ads`: members are initialised in declaration order, and `ads` is
  // bound to a backend inside this world.
  GameWorld w;
  HouseAds& ads = w.backends().ads();
  CoinManager* coins = nullptr;
  std::vector<Text*> labels;
  SceneObject* notice = nullptr;
  AdsController* controller = nullptr;
};

TEST_F(AdsControllerTest, StartUpInitialisesTheSdkShowsTheBannerAndLoadsAnInterstitial) {
  EXPECT_EQ(AdsController::instance.get(), controller);
  EXPECT_TRUE(ads.initialized());
  EXPECT_TRUE(ads.banner().shown);
  EXPECT_EQ(ads.banner().placement, "DefaultBanner");
  EXPECT_EQ(ads.banner().position, BannerPosition::Top);
  EXPECT_EQ(w.world().device().sleepTimeout(), -1);
  // Gives the interstitial time to load; nothing here asks for it beyond the controller's
  // start-up.
  w.frames(100);
  EXPECT_TRUE(ads.isInterstitialReady());
  controller->ShowInterstitial();
  EXPECT_EQ(ads.screen().kind, AdScreen::Kind::Interstitial);
}

// Scenarios 2 to 4 each count down a label and pay only when it stands at 1, after which it goes
// back to its starting number. For scenario 3, "4" becomes "3" with no coins, while "1" pays 150
// and becomes "3". Text that is not a number, such as "x7", is left alone and pays nothing, and so
// do scenarios outside the known ones.
TEST_F(AdsControllerTest, RewardsAreRoutedByTheRequestedScenario) {
  struct Case {
    int32_t scenario;
    const char* offerLabel;  // the text of the label the scenario counts on, before
    int32_t coinsPaid;
    const char* offerAfter;
  };
  const Case cases[] = {
      {1, nullptr, 50, nullptr}, {2, "1", 100, "2"},  {2, "2", 0, "1"},     {3, "1", 150, "3"},
      {3, "4", 0, "3"},          {4, "1", 250, "5"},   {4, "x7", 0, "x7"},   {5, nullptr, 0, nullptr},
      {6, nullptr, 0, nullptr},  {0, nullptr, 0, nullptr}, {-3, nullptr, 0, nullptr}, {99, nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scenario " << c.scenario << " with label " << (c.offerLabel ? c.offerLabel : "-"));
    // Scenarios 2, 3 and 4 use labels 0, 1 and 2. The 0 for the others is only a placeholder, as
    // their rows carry no label text to set or check.
    size_t offer = c.scenario >= 2 && c.scenario <= 4 ? static_cast<size_t>(c.scenario - 2) : 0;
    if (c.offerLabel) labels[offer]->text = c.offerLabel;
    // All rows share one wallet, so each is judged by the difference and not by the total.
    int32_t before = coins->availCoins();
    watch([&] { controller->ShowDemandVideoAd(c.scenario); });
    EXPECT_EQ(coins->availCoins() - before, c.coinsPaid);
    if (c.offerAfter) {
      EXPECT_EQ(labels[offer]->text, c.offerAfter);
    }
  }
}

// The key belongs to the bike number in `car`. Each rewarded video takes one off: the unset key
// goes to -1 and 4 goes to 3. The lowest int32 value stays put, because one less would overflow.
TEST_F(AdsControllerTest, ScenarioSevenCountsDownTheBikesVideoKey) {
  controller->car = 3;
  watch([&] { controller->ShowDemandVideoAd(7); });
  EXPECT_EQ(SaveKeys::video(3).read(store()), -1);
  SaveKeys::video(3).write(store(), 4);
  watch([&] { controller->ShowDemandVideoAd(7); });
  EXPECT_EQ(SaveKeys::video(3).read(store()), 3);
  SaveKeys::video(3).write(store(), INT32_MIN);
  watch([&] { controller->ShowDemandVideoAd(7); });
  EXPECT_EQ(SaveKeys::video(3).read(store()), INT32_MIN);
}

TEST_F(AdsControllerTest, ScenarioEightRevivesThroughTheHud) {
  SceneObject& revivePanel = w.scene().create("Revive");
  SceneObject& hudPanel = w.scene().create("HUD");
  // Starts hidden, while the revive panel starts shown, so the reward has to flip both for the
  // checks to pass.
  hudPanel.setActive(false);
  INGameUI& hud = *w.scene().create("UI").add<INGameUI>();
  hud.revivepanel = Ref<SceneObject>(&revivePanel);
  hud.HUD = Ref<SceneObject>(&hudPanel);
  watch([&] { controller->ShowDemandVideoAd(8); });
  EXPECT_FALSE(revivePanel.activeSelf());
  EXPECT_TRUE(hudPanel.activeSelf());
}

// With no request pending, a forced video's reward has nothing to pay. Scenario 1 then pays 50 and
// uses up its request, so the reward event raised by hand finds none and the total stays at 50.
TEST_F(AdsControllerTest, AForcedVideoPaysNothingAndOneRequestPaysOnce) {
  watch([&] { controller->ShowRewardedVideo(); });
  EXPECT_EQ(coins->availCoins(), 0);
  watch([&] { controller->ShowDemandVideoAd(1); });
  EXPECT_EQ(coins->availCoins(), 50);
  controller->RewardedVideoAdRewardedEvent(AdPlacement{});  // a second reward for the same request
  EXPECT_EQ(coins->availCoins(), 50);
}

TEST_F(AdsControllerTest, ASkippedRequestStaysPendingAndTheNextRewardPaysIt) {
  waitForVideo();
  controller->ShowDemandVideoAd(1);
  // Fifty frames is short of the reward, so closing the screen here counts as a skip. The two
  // frames after it let the closing callbacks arrive.
  w.frames(50);
  ads.closeScreen();
  w.frames(2);
  EXPECT_EQ(coins->availCoins(), 0);
  watch([&] { controller->ShowRewardedVideo(); });  // a forced video's reward pays the request
  EXPECT_EQ(coins->availCoins(), 50);
}

// A skipped coin request is still paid by the next reward; a skipped revive is not, since the
// run it would revive has moved on by then.
TEST_F(AdsControllerTest, ASkippedReviveIsDroppedWhileASkippedCoinOfferStaysPending) {
  SceneObject& revivePanel = w.scene().create("Revive");
  SceneObject& hudPanel = w.scene().create("HUD");
  hudPanel.setActive(false);
  INGameUI& hud = *w.scene().create("UI").add<INGameUI>();
  hud.revivepanel = Ref<SceneObject>(&revivePanel);
  hud.HUD = Ref<SceneObject>(&hudPanel);
  struct Case {
    int32_t scenario;
    int32_t coinsAfter;
    bool revived;
  };
  // The order of the rows matters because they share a wallet: the dropped revive must leave 0
  // before the coin request brings the total to 50. The panels need no reset, since neither row is
  // meant to change them.
  for (Case c : {Case{AdsController::kReviveScenario, 0, false}, Case{1, 50, false}}) {
    SCOPED_TRACE(c.scenario);
    waitForVideo();
    controller->ShowDemandVideoAd(c.scenario);
    w.frames(50);
    ads.closeScreen();
    w.frames(2);
    watch([&] { controller->ShowRewardedVideo(); });  // a forced video, watched to its end
    EXPECT_EQ(coins->availCoins(), c.coinsAfter);
    EXPECT_EQ(hudPanel.activeSelf(), c.revived);
    EXPECT_TRUE(revivePanel.activeSelf());
  }
}

// Only a controller registers while none is alive; the HUD keeps the same rule.
TEST(AdsAndHudRegistration, ASecondLiveOneDoesNotReplaceTheFirstButTakesOverOnceItIsGone) {
  GameWorld w;
  struct Case {
    const char* kind;
    std::function<Component*(SceneObject&)> add;
    std::function<Component*()> registered;
  };
  // The same steps run for both classes. `add` and `registered` hide the concrete type behind
  // Component pointers, so the identities can be compared.
  for (const Case& c : {Case{"ads controller", [](SceneObject& o) -> Component* { return o.add<AdsController>(); },
                             [] { return static_cast<Component*>(AdsController::instance.get()); }},
                        Case{"HUD", [](SceneObject& o) -> Component* { return o.add<INGameUI>(); },
                             [] { return static_cast<Component*>(INGameUI::Static.get()); }}}) {
    SCOPED_TRACE(c.kind);
    // Both slots are static and outlive a single world, so they are emptied before each row to
    // keep an earlier registration from deciding the result.
    AdsController::instance = {};
    INGameUI::Static = {};
    SceneObject& first = w.scene().create("First");
    Component* one = c.add(first);
    // Checked before any frame runs: registration happens as the component is added.
    EXPECT_EQ(c.registered(), one);
    Component* two = c.add(w.scene().create("Second"));
    w.frames(1);
    EXPECT_EQ(c.registered(), one) << "the live first one stays";
    w.scene().destroy(first);
    w.frames(1);
    // The second one is still alive but does not step in by itself; registration is tried only on
    // creation, so the slot stays empty until a third is added.
    EXPECT_EQ(c.registered(), nullptr);
    Component* three = c.add(w.scene().create("Third"));
    EXPECT_EQ(c.registered(), three) << "the slot of a destroyed one is free";
    EXPECT_NE(three, two);
  }
}

// The window tells the scene's objects when the app is paused; the controller passes it on, and
// a video on screen waits until the app is back.
TEST_F(AdsControllerTest, PausingTheAppHoldsTheVideoOnScreen) {
  waitForVideo();
  controller->ShowDemandVideoAd(1);
  w.frames(50);
  controller->object().broadcastMessage("OnApplicationPause", MethodArg(true));
  // More frames than a whole video needs, so a video that kept running would be over by now. After
  // the resume, 250 frames added to the 50 already played bring it to its end and its reward.
  w.frames(500);
  EXPECT_TRUE(ads.coversScreen()) << "held while paused";
  EXPECT_EQ(coins->availCoins(), 0);
  controller->object().broadcastMessage("OnApplicationPause", MethodArg(false));
  w.frames(250);
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_EQ(coins->availCoins(), 50);
}

// Completions and lost runs have separate counters with the same rule. Six calls only count, the
// seventh shows a video, and the counter then reads 0 again.
TEST_F(AdsControllerTest, TheSeventhCompletionOrLostRunShowsAVideo) {
  const std::vector<std::function<void()>> attempts = {[this] { controller->compattempt(); },
                                                       [this] { controller->failedattempt(); }};
  for (const auto& attempt : attempts) {
    // The round before used up the loaded video, and the seventh call can only show one that is
    // ready.
    waitForVideo();
    for (int i = 0; i < 6; ++i) {
      attempt();
      EXPECT_FALSE(ads.coversScreen()) << "call " << i + 1;
    }
    attempt();
    EXPECT_TRUE(ads.coversScreen());
    // Plays the video out, so that the next round's first call does not find the screen still
    // covered.
    w.frames(300);
  }
  EXPECT_EQ(SaveKeys::compvid.read(store()), 0);
  EXPECT_EQ(SaveKeys::failvid.read(store()), 0);
}

class AdsWithoutFillTest : public AdsControllerTest {
 protected:
  AdsWithoutFillTest() : AdsControllerTest(0) {}
};

TEST_F(AdsWithoutFillTest, ACounterAtSixWaitsForAVideoAndARequestShowsTheNotice) {
  // Six stored means the next call is due to show a video. With none to show, the counter neither
  // resets nor climbs: five more calls leave it at 6.
  SaveKeys::compvid.write(store(), 6);
  for (int i = 0; i < 5; ++i) controller->compattempt();
  EXPECT_EQ(SaveKeys::compvid.read(store()), 6);
  EXPECT_FALSE(ads.coversScreen());

  controller->ShowDemandVideoAd(1);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_FALSE(controller->isVideoReady());

  // A counter stored at the top of its range stays there.
  SaveKeys::failvid.write(store(), INT32_MAX);
  // One more would overflow int32, so the counter must stop at its maximum.
  controller->failedattempt();
  EXPECT_EQ(SaveKeys::failvid.read(store()), INT32_MAX);
}

}  // namespace
}  // namespace brio
