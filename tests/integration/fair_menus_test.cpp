// The menus over the real content and a real settings file, tapped by button id where the buttons
// show: what a player gets for what they pay, where the back key goes, and that every wallet is
// told apart. Each case goes the way a player found the menus cheating them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ads/WatchVideoToGetCoins.h"
#include "core/SaveKeys.h"
#include "engine/ads/house_ads.h"
#include "fixture/house_ad_video.h"
#include "fixture/bus_recorder.h"
#include "fixture/menu_taps.h"
#include "hud/INGameUI.h"
#include "platform/storage.h"
#include "replay/ReplayStore.h"
#include "progress/CoinPackOffer.h"
#include "progress/GarageManager.h"
#include "progress/LevelUnLocker.h"
#include "progress/PlayerSelectionMenu.h"
#include "progress/Rewards.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

class FairMenus : public ::testing::Test, public test::MenuTaps {
 protected:
  FairMenus() : test::MenuTaps(BRIO_CONTENT_DIR) {}
  void openMenu() {
    ASSERT_TRUE(w->load("MainMenu")) << w->logText();
    w->frames(30);
  }
  HouseAds& ads() { return w->backends().ads(); }
  void waitForVideo() { test::waitForVideo(*w); }
  void watchToTheEnd() { test::watchToTheEnd(*w); }
  template <class T>
  T& the() {
    T* found = w->scene().findObjectOfType<T>();
    if (!found) throw std::runtime_error("no active behaviour of the kind asked for");
    return *found;
  }
  PlayerSelectionMenu& picker() { return the<PlayerSelectionMenu>(); }
  GarageManager& garage() {
    for (GarageManager* g : w->scene().findObjectsOfType<GarageManager>()) return *g;
    throw std::runtime_error("no garage");
  }
  std::string text(const char* name) { return w->object(name).get<Text>()->text; }
  std::string sprite(const char* name) {
    const AssetRef& a = w->object(name).get<Image>()->sprite;
    return a.kind + "/" + a.name;
  }
  Rect rectOf(const char* name) { return w->object(name).get<RectTransform>()->screenRect(); }
};

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// With no coins, browsing to the dearest bike and backing out, then riding a theme's level, rides
// the first bike: only a bought bike is the one to ride.
TEST_F(FairMenus, ABikeOnlyLookedAtNeverRidesWhicheverWayTheLevelIsChosen) {
  openMenu();
  tap("Play");
  for (int i = 0; i < 5; ++i) tap("Next");
  ASSERT_EQ(picker().playerIndex, 5);
  EXPECT_EQ(picker().selectButtonText->text, "Buy");
  backKey();
  EXPECT_EQ(SaveKeys::PlayerIndex.read(store()), 0);
  tap("Themes");
  tap("AirportTheme");
  tap("ThemeContinue");
  tap("Airport1Theme");
  ASSERT_TRUE(waitForScene("AirportLevel_1", 200));
  ASSERT_TRUE(w->joinRun());
  EXPECT_EQ(w->bike()->object().name(), "Bike_0(Clone)");
}

// Two themes' lists opened one after the other: only the second shows, clear of the button that
// opened it, and its first level loads. A level the areas have opened is open in its list too.
TEST_F(FairMenus, ThemeListsShowOneAtATimeAndOpenTheLevelTapped) {
  SaveKeys::forest.setMarker(store());
  SaveKeys::Level_(1).write(store(), 2);  // AirportLevel_1 finished from "Play": AirportLevel_2 is open
  openMenu();
  tap("Themes");
  tap("ForestTheme");
  tap("ThemeContinue");
  EXPECT_TRUE(w->object("ForestLevels").activeSelf());
  tap("AirportTheme");
  tap("ThemeContinue");
  EXPECT_FALSE(w->object("ForestLevels").activeSelf()) << "one list at a time";
  EXPECT_FALSE(overlap(rectOf("AirportLevels"), rectOf("ThemeContinue")));
  EXPECT_TRUE(button("Airport2Theme")->object().get<Button>()->interactable) << "open under Play, open here";
  EXPECT_TRUE(SaveKeys::levelListEntry("AirportTheme", 1).isMarked(store())) << "and both schemes say so";
  EXPECT_FALSE(button("Airport3Theme")->object().get<Button>()->interactable);
  tap("Airport1Theme");
  ASSERT_TRUE(waitForScene("AirportLevel_1", 200)) << "not " << w->world().scenes().activeName();
}

// The back key closes what lies on top first: the purchase question, then the bike selection;
// the upgrades page, then the store.
TEST_F(FairMenus, TheBackKeyClosesWhatIsOnTopFirst) {
  SaveKeys::TotalCurrency.write(store(), 5000);
  openMenu();
  tap("Play");
  tap("Next");
  tap("Select");
  ASSERT_TRUE(tappable("PYes"));
  backKey();
  EXPECT_EQ(Menus::currentMenu, MenuStates::PlaySelections);
  EXPECT_FALSE(tappable("PYes")) << "the question is closed";
  EXPECT_TRUE(tappable("Select")) << "and the bikes are back";
  EXPECT_NE(SaveKeys::Player_Pucharse_status_of_(1).read(store()), 1) << "nothing bought";
  backKey();
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);
  EXPECT_TRUE(tappable("Play"));
  EXPECT_FALSE(tappable("Yes")) << "no exit question on top";

  tap("Store");
  tap("StoreUpgradesTab");
  ASSERT_TRUE(tappable("StoreBikesTab"));
  backKey();
  EXPECT_EQ(Menus::currentMenu, MenuStates::StoreSelection) << "back on the bikes of the store";
  EXPECT_TRUE(tappable("GarageRight"));
  backKey();
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);
  EXPECT_TRUE(tappable("Play"));
}

// A replay opened from a level button closes to that level list, not to the main menu.
TEST_F(FairMenus, AReplayOpenedFromALevelButtonClosesToItsLevelList) {
  // A kept best run of the first level: the level's demonstration run serves.
  std::ifstream demo(BRIO_CONTENT_DIR "/demos/AirportLevel_1.replay", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(demo), {}};
  std::string error;
  ASSERT_TRUE(w->world().storage().write(ReplayStore::bestName("AirportLevel_1"),
                                         bytes, error)) << error;
  openMenu();
  tap("Play");
  tap("Select");
  tap("Airport");
  w->frames(15);
  tap("ReplayMode");
  tap("ReplayBest");
  ASSERT_TRUE(waitForScene("AirportLevel_1", 100));
  w->frames(5);
  ASSERT_TRUE(w->click("ReplayClose"));
  ASSERT_TRUE(waitForScene("MainMenu", 100));
  w->frames(60);
  EXPECT_EQ(Menus::currentMenu, MenuStates::Airport);
  EXPECT_TRUE(tappable("AirportLevel_1"));
  backKey();
  EXPECT_EQ(Menus::currentMenu, MenuStates::LevelSelection);
  EXPECT_TRUE(tappable("Airport"));
}

// One price and one ownership for each bike in both shops: bought in the garage, it is owned in
// the bike selection and the other way round, and the selection reopens on the chosen bike.
TEST_F(FairMenus, ABikeBoughtInEitherShopIsOwnedInBothAtOnePrice) {
  SaveKeys::coinzombies.write(store(), 500);
  SaveKeys::TotalCurrency.write(store(), 1000);
  openMenu();
  tap("Store");
  tap("GarageRight");
  EXPECT_EQ(garage().price->text, "500");
  tap("GarageBuy");
  EXPECT_EQ(SaveKeys::coinzombies.read(store()), 0);
  backKey();
  tap("Play");
  for (size_t i = 0; i < picker().AllPlayers.size(); ++i) {
    EXPECT_EQ(picker().AllPlayers[i].price, garage().pr[i]) << "bike " << i;
  }
  tap("Next");
  EXPECT_EQ(picker().selectButtonText->text, "Select");
  EXPECT_EQ(picker().priceText->text, "Purchased");
  tap("Next");
  tap("Select");
  tap("PYes");
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), 0);
  tap("Select");  // bike 2, bought here, is the one to ride
  backKey();
  backKey();
  ASSERT_EQ(Menus::currentMenu, MenuStates::mainMenu);
  tap("Store");
  tap("GarageRight");
  ASSERT_EQ(garage().currentindex, 2);
  EXPECT_TRUE(garage().next->activeSelf()) << "bought in the bike selection, owned in the garage";
  backKey();
  tap("Play");
  EXPECT_EQ(picker().playerIndex, 2) << "the selection opens on the bike chosen";
}

// Every amount on screen carries its wallet's name and icon; the results say which wallet each
// credit went to.
TEST_F(FairMenus, EachWalletHasItsOwnNameAndIconWhereverItShows) {
  openMenu();
  EXPECT_EQ(sprite("CoinIcon"), "texture/IconCoin");
  EXPECT_EQ(text("CoinName"), "Coins");
  EXPECT_EQ(sprite("GarageCoinsIcon"), "texture/IconGarageCoin");
  EXPECT_EQ(text("GarageCoinsCaption"), "Garage coins");
  EXPECT_EQ(sprite("GaragePriceIcon"), "texture/IconGarageCoin");
  EXPECT_EQ(sprite("PriceCoin"), "texture/IconCoin");
  EXPECT_EQ(sprite("FreeCoinsIcon"), "texture/IconCoin");

  ASSERT_TRUE(w->load("AirportLevel_1"));
  w->frames(2);
  EXPECT_NE(text("CurrencyValueCaption").find("Coins"), std::string::npos);
  EXPECT_EQ(sprite("CurrencyValueIcon"), "texture/IconCoin");
  EXPECT_NE(text("EarnedCoinsCaption").find("Garage coins"), std::string::npos);
  EXPECT_EQ(sprite("EarnedCoinsIcon"), "texture/IconGarageCoin");
  EXPECT_EQ(sprite("CoinBalanceIcon"), "texture/IconGarageCoin");
}

// A video pays the same wherever it is offered; a level offer with nothing left to open asks for
// no video; coin-pack progress and "Music off" outlive the menu.
TEST_F(FairMenus, VideosPayOnOneScaleAndWhatThePlayerDidIsKept) {
  openMenu();
  tap("FreeCoins");
  EXPECT_EQ(the<WatchVideoToGetCoins>().FreeCoinAmount, Rewards::kVideoCoins);
  backKey();
  tap("Store");
  tap("StoreUpgradesTab");
  int packs = 0;
  for (CoinPackOffer* pack : w->scene().findObjectsOfType<CoinPackOffer>()) {
    EXPECT_EQ(pack->coins, Rewards::forVideos(pack->videos)) << pack->object().name();
    ++packs;
  }
  EXPECT_EQ(packs, 3);
  waitForVideo();
  SceneObject* pouchWatch = nullptr;
  for (const auto& o : w->scene().objects()) {
    const Transform* up = o->transform().parent();
    if (o->name() == "PackWatch" && up && up->object().name() == "Pouch") pouchWatch = o.get();
  }
  ASSERT_NE(pouchWatch, nullptr);
  input.tap(pouchWatch->get<Image>()->rectTransform()->screenRect().center());
  w->frames(2);
  watchToTheEnd();
  auto pouchProgress = [&] {
    for (CoinPackOffer* pack : w->scene().findObjectsOfType<CoinPackOffer>()) {
      if (pack->object().name() == "Pouch") return pack->progressText->text;
    }
    return std::string("no pouch");
  };
  EXPECT_EQ(pouchProgress(), "1 of 3 watched");
  backKey();
  backKey();
  tap("MusicOff");

  test::BusRecorder loops{BrioEvents::PlayLoopSound};
  ASSERT_TRUE(w->load("MainMenu"));
  w->frames(30);
  EXPECT_TRUE(std::none_of(loops.heardTexts.begin(), loops.heardTexts.end(),
                           [](const std::string& t) { return t.starts_with("BG_Music"); }))
      << "the music stays off";
  tap("Store");
  tap("StoreUpgradesTab");
  EXPECT_EQ(pouchProgress(), "1 of 3 watched") << "after leaving the menu";
  backKey();
  backKey();

  for (int32_t n = 1; n < SaveKeys::areaLevelCount; ++n) SaveKeys::Level_(n).write(store(), 3);
  tap("Play");
  tap("Select");
  tap("VideoUnlock");
  waitForVideo();
  w->frames(2);
  EXPECT_EQ(text("watchVideoForLevelCaption"), "All open");
  EXPECT_EQ(text("VideoUnlockInfo").find("Level_"), std::string::npos) << text("VideoUnlockInfo");
  tap("watchVideoForLevel");
  EXPECT_FALSE(ads().coversScreen()) << "no video for nothing";
}

// The endless ride starts from the main menu through the control mode; a build named for all
// levels opens every level of the areas.
TEST_F(FairMenus, TheEndlessRideAndTheAllLevelsSwitchAreInTheShippedMenu) {
  openMenu();
  tap("EndlessRide");
  EXPECT_EQ(Menus::currentMenu, MenuStates::ControllerSelection);
  backKey();
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);
  EXPECT_TRUE(tappable("Play"));
  tap("EndlessRide");
  tap("TouchMode");
  ASSERT_TRUE(waitForScene("EndlessRide", 200));

  EXPECT_EQ(SaveKeys::Level_(40).read(store()), 0);
  w->world().device().setProductName("Brio Trials allLevels");
  openMenu();
  for (int32_t n = 0; n < SaveKeys::areaLevelCount; ++n) EXPECT_EQ(SaveKeys::Level_(n).read(store()), 3) << n;
}

}  // namespace
}  // namespace brio
