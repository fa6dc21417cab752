// The menu's two video offers on the real menu scene, pressed by button id, against the house-ads
// simulator: free coins paid only by a watched video's reward, the level offer opening the first
// locked level on its real button, and both showing their not-available state without fill.
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "ads/WatchVideoToGetCoins.h"
#include "ads/videoUnlockLevel.h"
#include "core/SaveKeys.h"
#include "engine/ads/house_ads.h"
#include "fixture/house_ad_video.h"
#include "fixture/content_copy.h"
#include "fixture/game_world.h"
#include "core/Menus.h"
#include "platform/text.h"
#include "progress/LevelUnLocker.h"

namespace brio {
namespace {

class OffersMenu : public ::testing::Test {
 protected:
  void open(double fill) {
    w = std::make_unique<test::GameWorld>(content.path(), false, fill);
    ASSERT_TRUE(w->load("MainMenu")) << w->logText();
    w->frames(30);
  }
  void press(const char* id) {
    ASSERT_TRUE(w->click(id)) << "no active button " << id;
    w->frames(30);
  }
  HouseAds& ads() { return w->backends().ads(); }
  void waitForVideo() { test::waitForVideo(*w); }
  void watchToTheEnd() { test::watchToTheEnd(*w); }
  Settings& store() { return w->world().settings(); }
  int32_t wallet() { return SaveKeys::TotalCurrency.read(store()); }
  bool shown(const char* name) { return w->object(name).activeInHierarchy(); }
  LevelUnLocker& level(const std::string& name) {
    for (LevelUnLocker* u : w->scene().findObjectsOfType<LevelUnLocker>()) {
      if (u->object().name() == name) return *u;
    }
    throw std::runtime_error("no level button " + name);
  }
  bool levelOpen(const std::string& name) {
    LevelUnLocker& u = level(name);
    return !u.lockButton->activeSelf() && u.buttonImage->catchesTouches;
  }
  // From the main menu to the area menu with the first bike.
  void toTheAreas() {
    press("Play");
    press("Select");
    ASSERT_EQ(Menus::currentMenu, MenuStates::LevelSelection);
  }

  test::ContentWithLevels content{3};
  std::unique_ptr<test::GameWorld> w;
};

TEST_F(OffersMenu, TheCoinVideoPaysTheOffersAmountAfterItsRewardAndASkippedOneNothing) {
  open(1);
  waitForVideo();
  press("FreeCoins");
  EXPECT_EQ(Menus::currentMenu, MenuStates::FreeCoinsScene);
  auto* offer = w->scene().findObjectOfType<WatchVideoToGetCoins>();
  ASSERT_NE(offer, nullptr);
  const int32_t amount = offer->FreeCoinAmount;
  EXPECT_GT(amount, 0);
  EXPECT_TRUE(shown("Watch"));
  EXPECT_FALSE(shown("NoAvailable"));

  press("Watch");
  EXPECT_TRUE(ads().coversScreen());
  w->frames(100);
  EXPECT_EQ(wallet(), 0) << "nothing while the video plays";
  watchToTheEnd();
  EXPECT_EQ(wallet(), amount);
  EXPECT_EQ(w->object("CoinCount").get<Text>()->text, text::fromInt(amount)) << "the coin display follows";

  // Back out and in again once the next video has loaded; this time the player skips it.
  press("WatchVideoBack");
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);
  waitForVideo();
  press("FreeCoins");
  ASSERT_TRUE(shown("Watch"));
  press("Watch");
  ASSERT_TRUE(ads().coversScreen());
  press("AdClose");
  EXPECT_FALSE(ads().coversScreen());
  EXPECT_EQ(wallet(), amount);
  // A later forced video's reward does not pay the skipped one either.
  waitForVideo();
  AdsController::instance->ShowRewardedVideo();
  watchToTheEnd();
  EXPECT_EQ(wallet(), amount);
}

TEST_F(OffersMenu, TheLevelOfferOpensTheFirstLockedLevelAndKeepsItsPlaceholder) {
  open(1);
  waitForVideo();
  toTheAreas();
  press("Airport");
  EXPECT_TRUE(levelOpen("AirportLevel_1"));
  EXPECT_FALSE(levelOpen("AirportLevel_2"));
  press("PortBack");

  EXPECT_TRUE(w->scene().findObjectsOfType<videoUnlockLevel>().empty()) << "the offer starts shut";
  Text& info = *w->object("VideoUnlockInfo").get<Text>();
  Text& caption = *w->object("watchVideoForLevelCaption").get<Text>();
  const std::string authored = info.text;
  ASSERT_EQ(authored.find("#####"), authored.rfind("#####"));
  ASSERT_NE(authored.find("#####"), std::string::npos);

  // Opened and closed again and again, it names the mark that opens level 2 and gives the
  // placeholder back each time.
  for (int i = 0; i < 3; ++i) {
    press("VideoUnlock");
    ASSERT_TRUE(shown("VideoUnlockLevel"));
    EXPECT_EQ(info.text.find("#####"), std::string::npos);
    EXPECT_NE(info.text.find("level 1"), std::string::npos) << info.text;
    EXPECT_EQ(caption.text, "Watch Video ");
    press("backToLevelSelection");
    EXPECT_FALSE(shown("VideoUnlockLevel"));
    EXPECT_EQ(info.text, authored);
  }

  press("VideoUnlock");
  press("watchVideoForLevel");
  EXPECT_TRUE(ads().coversScreen());
  EXPECT_EQ(SaveKeys::Level_(1).read(store()), 0) << "nothing before the reward";
  watchToTheEnd();
  w->frames(2);
  EXPECT_EQ(SaveKeys::Level_(1).read(store()), 3);
  EXPECT_EQ(SaveKeys::nextLevel.read(store()), "Level_2");
  EXPECT_FALSE(shown("VideoUnlockLevel"));
  EXPECT_TRUE(shown("LevelSelection"));
  EXPECT_EQ(info.text, authored);

  press("Airport");
  EXPECT_TRUE(levelOpen("AirportLevel_2"));
  EXPECT_FALSE(levelOpen("AirportLevel_3"));
  press("PortBack");

  // The next opening offers the next level, after the video has loaded again.
  waitForVideo();
  press("VideoUnlock");
  EXPECT_NE(info.text.find("level 2"), std::string::npos) << info.text;
  press("watchVideoForLevel");
  watchToTheEnd();
  w->frames(2);
  press("Airport");
  EXPECT_TRUE(levelOpen("AirportLevel_3"));
}

TEST_F(OffersMenu, TheBikeSelectionOpensTheSameOfferAndItsBackReturnsThere) {
  open(1);
  waitForVideo();
  press("Play");
  press("FreeCoin");
  EXPECT_EQ(Menus::currentMenu, MenuStates::FreeCoinsScene);
  EXPECT_EQ(Menus::previousMenu, MenuStates::PlaySelections);
  press("Watch");
  watchToTheEnd();
  EXPECT_EQ(wallet(), w->scene().findObjectOfType<WatchVideoToGetCoins>()->FreeCoinAmount);
  press("WatchVideoBack");
  EXPECT_EQ(Menus::currentMenu, MenuStates::PlaySelections);
}

TEST_F(OffersMenu, TheMenusPromptsBlinkTogether) {
  open(1);
  Text& coins = *w->object("FreeCoinsPrompt").get<Text>();
  Text& level = *w->object("VideoUnlockPrompt").get<Text>();
  int changes = 0;
  bool was = coins.enabled();
  for (int f = 0; f < 200; ++f) {  // four seconds
    w->frames(1);
    EXPECT_EQ(level.enabled(), coins.enabled());
    if (coins.enabled() != was) ++changes;
    was = coins.enabled();
  }
  EXPECT_GE(changes, 3);
  EXPECT_LE(changes, 4);
}

TEST_F(OffersMenu, WithoutFillBothOffersShowTheirNotAvailableStateAndGiveNothing) {
  open(0);
  w->frames(300);
  press("FreeCoins");
  EXPECT_FALSE(shown("Watch"));
  EXPECT_TRUE(shown("NoAvailable"));
  EXPECT_FALSE(w->click("Watch"));
  press("NoAvailable");  // the not-available state leads back
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);

  toTheAreas();
  press("VideoUnlock");
  EXPECT_EQ(w->object("watchVideoForLevelCaption").get<Text>()->text, "Not Available NOW");
  ASSERT_TRUE(w->click("watchVideoForLevel"));
  w->frames(1);
  EXPECT_TRUE(shown("NoAdsAvailable")) << "the notice tells the player";
  w->frames(300);
  EXPECT_FALSE(ads().coversScreen());
  EXPECT_EQ(SaveKeys::Level_(1).read(store()), 0);
  EXPECT_EQ(wallet(), 0);
  EXPECT_TRUE(shown("VideoUnlockLevel"));
}

}  // namespace
}  // namespace brio
