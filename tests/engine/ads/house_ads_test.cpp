// The house-ads simulator: initialisation, loads that take time and follow the fill, what covers
// the screen, and the order of the rewarded-video callbacks.
#include <gtest/gtest.h>

#include "engine/ads/house_ads.h"
#include "fixture/headless_world.h"

namespace brio {
namespace {

using test::HeadlessWorld;
using Lines = std::vector<std::string>;

// Puts the five rewarded-video callbacks into one list, so a test can check their order as well as
// which ones came.
struct Listener {
  Lines heard;
  explicit Listener(Ads& ads) {
    ads.rewardedVideoStarted.subscribe(this, &Listener::started);
    ads.rewardedVideoEnded.subscribe(this, &Listener::ended);
    ads.rewardedVideoRewarded.subscribe(this, &Listener::rewarded);
    ads.rewardedVideoClosed.subscribe(this, &Listener::closed);
    ads.rewardedVideoShowFailed.subscribe(this, &Listener::failed);
  }
  void started() { heard.push_back("started"); }
  void ended() { heard.push_back("ended"); }
  void rewarded(const AdPlacement& p) { heard.push_back("rewarded " + p.name); }
  void closed() { heard.push_back("closed"); }
  void failed(const AdError& e) { heard.push_back("show failed " + e.description); }
};

const std::vector<std::string> kAllUnits = {Ads::kRewardedVideo, Ads::kInterstitial, Ads::kBanner};

// The simulator is added to the world as a system, so running the world's frames moves its loads
// and videos forward. Client-side callbacks are on by default here, because the reward is not
// called back without them.
class HouseAdsTest : public ::testing::Test {
 protected:
  explicit HouseAdsTest(HouseAdsConfig config = {}) : ads(config), listener(ads) {
    w.world().addSystem(&ads);
    ads.setClientSideCallbacks(true);
  }
  // The simulator is destroyed before the world, which is declared first, so it must be taken out
  // of the world's systems here.
  ~HouseAdsTest() override { w.world().removeSystem(&ads); }
  // Kept out of the constructor so that a test can change settings before initialisation. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void startUp() { ASSERT_TRUE(ads.init("1a2B3c4D", kAllUnits)); }

  HeadlessWorld w;
  // Must stay above listener, whose constructor subscribes to the events of this object.
  HouseAds ads;
  Listener listener;
};

TEST_F(HouseAdsTest, RefusesAnApplicationKeyThatIsNotEightHexDigits) {
  // Covers an empty key, one digit too few, one too many, and keys of the right length with a
  // letter, a space or an x that is not a hex digit.
  for (const char* key : {"", "1234567", "123456789", "12345g78", "1234 678", "0x123456"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(ads.init(key, kAllUnits));
    EXPECT_FALSE(ads.initialized());
  }
  EXPECT_TRUE(w.logged("application key refused (7 characters)"));
  EXPECT_FALSE(w.logged("12345g78"));  // the key itself is never logged
  // Three seconds is longer than a load takes, so the missing video is due to the refused key and
  // not to waiting too little.
  w.run(3);
  EXPECT_FALSE(ads.isRewardedVideoAvailable());
  ads.loadBanner(BannerSize::Standard, BannerPosition::Top, "DefaultBanner");
  EXPECT_FALSE(ads.banner().shown);
  // A refusal is not final: a later valid key is accepted, in either letter case.
  EXPECT_TRUE(ads.init("DEADbeef", kAllUnits));
}

TEST_F(HouseAdsTest, AWatchedVideoCallsBackInOrderOnLaterFramesAndOnRealTime) {
  startUp();
  EXPECT_FALSE(ads.isRewardedVideoAvailable());  // loading takes time
  w.run(1.1);
  ASSERT_TRUE(ads.isRewardedVideoAvailable());
  w.time().setTimeScale(0);  // the game behind the advert keeps its own time scale
  ads.showRewardedVideo();
  EXPECT_TRUE(ads.coversScreen());
  // Showing the video calls nobody back by itself; the first callback comes with the next frame.
  EXPECT_TRUE(listener.heard.empty());
  w.frames(1);
  EXPECT_EQ(listener.heard, (Lines{"started"}));
  w.run(4.8);
  EXPECT_TRUE(ads.coversScreen());
  // The video lasts 5 s. One frame at 60 per second and 4.8 s have passed, which leaves about 5 -
  // 0.017 - 4.8 = 0.18 s.
  EXPECT_NEAR(ads.screen().secondsLeft, 0.18, 0.03);
  w.run(0.5);
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_EQ(listener.heard, (Lines{"started", "ended", "rewarded DefaultRewardedVideo", "closed"}));
  EXPECT_FALSE(ads.isRewardedVideoAvailable());
  w.run(1.1);
  EXPECT_TRUE(ads.isRewardedVideoAvailable());  // the next one has loaded
}

TEST_F(HouseAdsTest, SkippingAVideoClosesItWithoutAReward) {
  startUp();
  w.run(1.1);
  ads.showRewardedVideo();
  w.run(2);
  ads.closeScreen();
  // The screen is uncovered at once, but the closed callback waits for the next frame.
  EXPECT_FALSE(ads.coversScreen());
  w.frames(1);
  EXPECT_EQ(listener.heard, (Lines{"started", "closed"}));
}

TEST_F(HouseAdsTest, AVideoWaitsWhileTheAppIsPaused) {
  startUp();
  w.run(1.1);
  ads.showRewardedVideo();
  w.run(1);
  ads.onApplicationPause(true);
  // Were the pause counted, the video would have ended long before these 10 s were over. After it,
  // 1 + 4.1 = 5.1 s of play passes the 5 s length.
  w.run(10);
  EXPECT_TRUE(ads.coversScreen());
  ads.onApplicationPause(false);
  w.run(4.1);
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_EQ(listener.heard.size(), 4u);
}

TEST_F(HouseAdsTest, WithoutClientSideCallbacksTheRewardIsNotCalledBack) {
  // Undoes the fixture's setting before initialisation; the other three callbacks still come in
  // their usual order.
  ads.setClientSideCallbacks(false);
  startUp();
  w.run(1.1);
  ads.showRewardedVideo();
  w.run(5.5);
  EXPECT_EQ(listener.heard, (Lines{"started", "ended", "closed"}));
}

TEST_F(HouseAdsTest, AnInterstitialLoadsThenCoversTheScreenAndClosesOnlyAfterTwoSeconds) {
  startUp();
  ads.loadInterstitial();
  EXPECT_FALSE(ads.isInterstitialReady());
  // A show before the load has finished is dropped, not kept for later: the screen stays
  // uncovered.
  ads.showInterstitial();
  EXPECT_FALSE(ads.coversScreen());
  w.run(1.6);
  ASSERT_TRUE(ads.isInterstitialReady());
  ads.showInterstitial();
  EXPECT_EQ(ads.screen().kind, AdScreen::Kind::Interstitial);
  EXPECT_FALSE(ads.screen().houseAd.empty());
  EXPECT_FALSE(ads.isInterstitialReady());
  w.run(1.5);
  // At 1.5 s the close request is ignored. The next 0.6 s brings the total to 2.1 s, past the 2 s
  // limit, and the same call then works.
  ads.closeScreen();
  EXPECT_TRUE(ads.coversScreen());
  w.run(0.6);
  EXPECT_TRUE(ads.screen().closable);
  ads.closeScreen();
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_TRUE(listener.heard.empty());  // interstitials have no rewarded-video callbacks
}

TEST_F(HouseAdsTest, TheBannerIsAHouseAdAtTheRequestedPlace) {
  startUp();
  ads.loadBanner(BannerSize::Standard, BannerPosition::Top, "DefaultBanner");
  // No frame has run since the request: unlike videos and interstitials, the banner is there
  // immediately.
  EXPECT_TRUE(ads.banner().shown);
  EXPECT_EQ(ads.banner().placement, "DefaultBanner");
  EXPECT_EQ(ads.banner().position, BannerPosition::Top);
  EXPECT_FALSE(ads.banner().houseAd.empty());
}

class NoFillTest : public HouseAdsTest {
 protected:
  NoFillTest() : HouseAdsTest(HouseAdsConfig{.fill = 0}) {}
};

TEST_F(NoFillTest, NothingIsAvailableAndAShowFailsOnTheNextFrame) {
  startUp();
  // Long enough for many loads, so a fill of 0 is tested over repeated tries and not just the
  // first.
  w.run(30);
  EXPECT_FALSE(ads.isRewardedVideoAvailable());
  ads.showRewardedVideo();
  EXPECT_FALSE(ads.coversScreen());
  w.frames(1);
  EXPECT_EQ(listener.heard, (Lines{"show failed no rewarded video available"}));
}

TEST(HouseAdsFill, AboutTheFillShareOfLoadsFindAnAdvert) {
  // The fixed seed makes the share found repeatable, and a retry delay of 0 lets a failed load be
  // followed by the next at once.
  HouseAds ads(HouseAdsConfig{.fill = 0.5, .seed = 7, .retrySeconds = 0});
  ASSERT_TRUE(ads.init("0123abcd", {Ads::kRewardedVideo}));
  int found = 0;
  for (int i = 0; i < 400; ++i) {
    for (int f = 0; f < 60 && !ads.isRewardedVideoAvailable(); ++f) ads.animate(0.05f);
    if (!ads.isRewardedVideoAvailable()) continue;
    ++found;
    ads.showRewardedVideo();
    // Skipping the video straight away uses it up, so the next round has to load again.
    ads.closeScreen();
  }
  // 60 frames of 0.05 s give three tries of a 1 s load: 1 - 0.5^3 of the rounds find one.
  EXPECT_NEAR(found / 400.0, 0.875, 0.06);
}

}  // namespace
}  // namespace brio

namespace brio {
namespace {

// Presses a key in every frame it is fed.
class HoldKey : public InputSource {
 public:
  // The release comes first so that every frame holds a new press, which keyDown reports, and not
  // one long hold.
  void feed(Input& input, double) override {
    input.releaseKey(Key::Space);
    input.pressKey(Key::Space);
  }
};

// Counts the frames in which the game sees the key go down, so a count that stands still means
// input is being withheld.
class KeyWatcher : public Behaviour {
 public:
  int seen = 0;
  static void describe(Describe<KeyWatcher>&) {}

 protected:
  void onFrame() override {
    if (world().input().keyDown(Key::Space)) ++seen;
  }
};

TEST(HouseAdsScreen, ACoveringAdvertTakesTheGamesInputAndTheOverlayShowsIt) {
  // The scene text names this type, so it has to be registered before the scene is loaded.
  Registry::instance().add<KeyWatcher>("KeyWatcher");
  HeadlessWorld w({"Ads"});
  // The simulator is given the world's input so that it can keep key presses from the game while
  // an advert covers the screen.
  HouseAds ads({}, &w.world().input());
  w.world().setService<Ads>(&ads);
  w.world().addSystem(&ads);
  w.writeScene("Ads", R"({"objects": [
    {"id": 1, "name": "Overlay", "components": [{"type": "AdOverlay", "banner": {"object": 2},
      "bannerText": {"component": [2, "Text"]}, "cover": {"object": 3}, "coverTitle": {"component": [4, "Text"]},
      "countdown": {"component": [5, "Text"]}, "closeButton": {"object": 6}}]},
    {"id": 2, "name": "Banner", "active": false, "parent": 1, "components": [{"type": "Text"}]},
    {"id": 3, "name": "Cover", "active": false, "parent": 1},
    {"id": 4, "name": "Title", "parent": 3, "components": [{"type": "Text"}]},
    {"id": 5, "name": "Countdown", "parent": 3, "components": [{"type": "Text"}]},
    {"id": 6, "name": "Close", "parent": 3, "active": false},
    {"id": 7, "name": "Game", "components": [{"type": "KeyWatcher"}]}]})");
  ASSERT_TRUE(w.load("Ads"));
  HoldKey keys;
  w.loop().setInputSource(&keys);
  KeyWatcher& game = *w.object("Game").get<KeyWatcher>();
  ads.setClientSideCallbacks(true);
  ASSERT_TRUE(ads.init("c0ffee42", kAllUnits));
  ads.loadBanner(BannerSize::Standard, BannerPosition::Top, "DefaultBanner");
  w.run(1.2);
  EXPECT_TRUE(w.object("Banner").activeSelf());
  EXPECT_NE(w.object("Banner").get<Text>()->text.find("AD  "), std::string::npos);
  int before = game.seen;
  EXPECT_GT(before, 0);

  ads.showRewardedVideo();
  w.run(2.5);
  EXPECT_EQ(game.seen, before);  // nothing reached the game behind the video
  EXPECT_TRUE(w.object("Cover").activeSelf());
  EXPECT_EQ(w.object("Title").get<Text>()->text, "Rewarded video");
  // After 2.5 s of a 5 s video 2.5 s are left, which the countdown rounds up to 3.
  EXPECT_EQ(w.object("Countdown").get<Text>()->text, "Reward in 3 s");
  EXPECT_TRUE(w.object("Close").activeSelf());  // the skip
  w.object("Overlay").get<AdOverlay>()->Close();
  w.frames(2);
  EXPECT_FALSE(w.object("Cover").activeSelf());
  EXPECT_GT(game.seen, before);

  ads.loadInterstitial();
  w.run(2);
  ads.showInterstitial();
  w.run(1);
  EXPECT_EQ(w.object("Title").get<Text>()->text, "Advertisement");
  EXPECT_FALSE(w.object("Close").activeSelf());  // not before 2 s
  w.run(1.1);
  EXPECT_TRUE(w.object("Close").activeSelf());
  // The world outlives both the key source and the simulator, so its references to them are
  // cleared before they are destroyed.
  w.loop().setInputSource(nullptr);
  w.world().removeSystem(&ads);
  w.world().setService<Ads>(nullptr);
}

}  // namespace
}  // namespace brio
