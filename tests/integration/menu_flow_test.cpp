// The whole game around a level, headlessly through the real scenes: splash, main menu, bike
// selection with a purchase, area, level, control mode, loading, the level ridden to its finish
// by the automatic rider, the results, and back to the menu, which shows the finished level's
// stars and opens the next one. Buttons are pressed by tapping where they are on screen; a
// second process then finds the same menu from the settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/BrioButton.h"
#include "core/PracticeRun.h"
#include "fixture/auto_rider.h"
#include "fixture/bus_recorder.h"
#include "fixture/child_process.h"
#include "fixture/content_copy.h"
#include "fixture/menu_taps.h"
#include "fixture/headless_world.h"
#include "engine/settings/open_settings.h"
#include "fixture/queued_input.h"
#include "fixture/sqlite_check.h"
#include "hud/INGameUI.h"
#include "platform/audio.h"
#include "core/Menus.h"
#include "progress/GarageManager.h"
#include "progress/LevelUnLocker.h"
#include "progress/PlayerSelectionMenu.h"
#include "replay/PracticeMode.h"
#include "core/SaveKeys.h"
#include "progress/TotalCurrency.h"

namespace brio {
namespace {


// A base, so that the content is there before the taps' world reads it.
struct TwoAirportLevels {
  test::ContentWithLevels content{2};
};

class MenuFlow : public ::testing::Test, protected TwoAirportLevels, public test::MenuTaps {
 protected:
  MenuFlow() : test::MenuTaps(content.path()) {}
  LevelUnLocker& level(const std::string& name) {
    for (LevelUnLocker* u : w->scene().findObjectsOfType<LevelUnLocker>()) {
      if (u->object().name() == name && u->object().activeInHierarchy()) return *u;
    }
    throw std::runtime_error("no level button " + name);
  }
};

TEST_F(MenuFlow, FromTheSplashToAFinishedLevelAndBackAndTheMenuRemembersItAfterARestart) {
  ASSERT_TRUE(w->load("Splash"));
  ASSERT_TRUE(waitForScene("MainMenu", 100));
  w->frames(30);

  // Bike selection: browse to the second bike, refuse it with one coin less, buy it with exactly
  // its price.
  tap("Play");
  EXPECT_EQ(Menus::currentMenu, MenuStates::PlaySelections);
  auto* bikes = w->scene().findObjectOfType<PlayerSelectionMenu>();
  ASSERT_NE(bikes, nullptr);
  ASSERT_EQ(bikes->AllPlayers.size(), 6u);
  tap("Next");
  tap("Next");
  tap("Previous");
  ASSERT_EQ(bikes->playerIndex, 1);
  const int32_t price = bikes->AllPlayers[1].price;
  EXPECT_EQ(bikes->selectButtonText->text, "Buy");
  TotalCurrency::Static->AddCurrency(price - 1);
  tap("Select");
  EXPECT_TRUE(bikes->InsufficientFundPopUp->activeSelf());
  tap("backToplayerMenu");
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), price - 1);
  TotalCurrency::Static->AddCurrency(1);
  tap("Select");
  EXPECT_TRUE(bikes->PurchacePopUp->activeSelf());
  tap("PYes");
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), 0);
  EXPECT_EQ(bikes->selectButtonText->text, "Select");
  EXPECT_EQ(bikes->priceText->text, "Purchased");
  tap("Select");
  EXPECT_EQ(Menus::currentMenu, MenuStates::LevelSelection);

  // Areas and levels: a fresh store opens level 1, not level 2; a level not built stays locked.
  tap("Airport");
  w->frames(15);
  EXPECT_FALSE(level("AirportLevel_1").lockButton->activeSelf());
  EXPECT_TRUE(level("AirportLevel_2").lockButton->activeSelf());
  EXPECT_FALSE(level("AirportLevel_2").buttonImage->catchesTouches);
  EXPECT_TRUE(level("AirportLevel_3").notBuilt->activeSelf());
  tap("AirportLevel_1");
  EXPECT_EQ(SaveKeys::LevelName.read(store()), "AirportLevel_1");
  EXPECT_EQ(Menus::currentMenu, MenuStates::ControllerSelection);
  // The back key returns to the level buttons, and the level is chosen again.
  backKey();
  EXPECT_EQ(Menus::currentMenu, MenuStates::Airport);
  tap("AirportLevel_1");
  tap("TouchMode");
  EXPECT_EQ(SaveKeys::Controller.read(store()), 1);
  EXPECT_EQ(Menus::currentMenu, MenuStates::loading);
  ASSERT_TRUE(waitForScene("AirportLevel_1", 200));

  // The level runs with the chosen bike; the automatic rider finishes it.
  ASSERT_TRUE(w->joinRun());
  EXPECT_EQ(w->bike()->object().name(), "Bike_1(Clone)");
  ASSERT_TRUE(test::rideToFinish(*w)) << "stopped at x " << w->position().x;
  w->frames(10);
  const int32_t stars = SaveKeys::levelStars("AirportLevel_1").read(store());
  EXPECT_GE(stars, 1);
  EXPECT_EQ(SaveKeys::Level_(1).read(store()), stars);
  tap("MainMenu");
  ASSERT_TRUE(waitForScene("MainMenu", 100));
  w->frames(30);

  // Back in the menu: the finished level shows its stars and the next one is open.
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);
  tap("Play");
  EXPECT_EQ(w->scene().findObjectOfType<PlayerSelectionMenu>()->playerIndex, 1) << "on the bike ridden";
  tap("Select");
  tap("Airport");
  w->frames(15);
  int shown = 0;
  for (const auto& s : level("AirportLevel_1").Stars) shown += s->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, stars);
  EXPECT_FALSE(level("AirportLevel_2").lockButton->activeSelf());
  EXPECT_TRUE(level("AirportLevel_2").buttonImage->catchesTouches);
  EXPECT_TRUE(level("AirportLevel_3").lockButton->activeSelf());
  // Walking back by the back key to the main menu.
  backKey();
  EXPECT_EQ(Menus::currentMenu, MenuStates::LevelSelection);
  backKey();
  EXPECT_EQ(Menus::currentMenu, MenuStates::PlaySelections);
  backKey();
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);
  ASSERT_NE(button("Play"), nullptr);
  EXPECT_EQ(w->world().service<Ui>()->hitTest(button("Play")->rectTransform()->screenRect().center()), button("Play"));

  // A new process over the same settings file finds the same menu.
  w.reset();
  test::ChildResult r = test::runChild({BRIO_TEST_BIN_DIR "/menu_look", data.path(), content.dir.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("bike 1 caption=Select"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("AirportLevel_1 lock=0 touch=1 stars=" + std::to_string(stars)), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("AirportLevel_2 lock=0 touch=1 stars=0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("AirportLevel_3 lock=1 touch=0 stars=0"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace brio

namespace brio {
namespace {

TEST_F(MenuFlow, TheGarageAndTheThemeSchemeAreReachableFromTheMainMenu) {
  ASSERT_TRUE(w->load("MainMenu"));
  w->frames(30);
  tap("Store");
  EXPECT_EQ(Menus::currentMenu, MenuStates::StoreSelection);
  auto* garage = w->scene().findObjectOfType<GarageManager>();
  ASSERT_NE(garage, nullptr);
  EXPECT_TRUE(garage->next->activeSelf()) << "bike 0 is owned";
  tap("GarageRight");
  EXPECT_EQ(garage->currentindex, 1);
  EXPECT_EQ(garage->price->text, "500");
  tap("GarageBuy");
  EXPECT_TRUE(garage->nocoins->activeSelf());
  // The music slider pressed a quarter of the way along: the stored volume is the one the sound
  // controller plays the menu music at.
  Rect slider = button("MusicSlider")->rectTransform()->screenRect();
  input.tap({slider.x + slider.width * 0.25f, slider.center().y});
  w->frames(2);
  EXPECT_NEAR(SaveKeys::music.read(store()), 0.25f, 0.01f);
  EXPECT_NEAR(garage->audiosc->volume(), 0.25f, 0.01f);
  BrioEvents::PlayLoopSound.raise(Sender("MainMenuBG"), {});
  EXPECT_NEAR(w->object("MainMenuBG").get<AudioSource>()->volume(), 0.25f, 0.01f);
  tap("StoreBack");
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);

  tap("Themes");
  EXPECT_EQ(Menus::currentMenu, MenuStates::ThemeSelection);
  auto* forest = button("ForestTheme")->object().get<Button>();
  EXPECT_FALSE(forest->interactable) << "the second theme opens with progress";
  tap("AirportTheme");
  tap("ThemeContinue");
  tap("Airport1Theme");
  EXPECT_EQ(SaveKeys::themename.read(store()), "AirportTheme");
  ASSERT_TRUE(waitForScene("AirportLevel_1", 50));
}

// A practice run from its button on the level list, with a marker, a crash, a rewind and the
// finish, changes nothing in the settings file; the same level chosen to ride for real does.
TEST_F(MenuFlow, APracticeRunLeavesTheWholeStoreAsItWas) {
  const std::string file = data.path() + "/settings.db";
  ASSERT_TRUE(w->load("MainMenu"));
  w->frames(30);
  tap("Play");
  tap("Select");
  tap("Airport");
  w->frames(15);
  EXPECT_EQ(button("Practice_AirportLevel_1"), nullptr) << "riding until the grid's practice mode is chosen";
  tap("PracticeMode");
  EXPECT_EQ(button("Practice_AirportLevel_2"), nullptr) << "a locked level has no practice";
  tap("Practice_AirportLevel_1");
  tap("TouchMode");
  const std::map<std::string, std::string> before = test::storeRows(file);
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(waitForScene("AirportLevel_1", 200));
  ASSERT_TRUE(w->joinRun());
  EXPECT_TRUE(PracticeRun::on);

  test::AutoRider rider;
  for (int i = 0; i < 50 * 3; ++i) rider.ride(*w);
  ASSERT_TRUE(w->click("DropMarker"));
  w->place({37.5f, 0, 0});
  for (int i = 0; i < 200 && w->bike()->canDetectFall; ++i) rider.ride(*w);
  ASSERT_FALSE(w->bike()->canDetectFall) << "crashed into the crate";
  w->throttle(0);
  w->seconds(3);
  ASSERT_TRUE(PracticeMode::instance->CrashPanel->activeSelf());
  tap("Rewind");
  for (int i = 0; i < 50 * 5; ++i) rider.ride(*w);
  // On to the run-in of the finish.
  w->place({498, 0.5f, 0});
  ASSERT_TRUE(test::rideToFinish(*w, 30)) << "stopped at x " << w->position().x;
  w->frames(10);
  tap("MainMenu");
  ASSERT_TRUE(waitForScene("MainMenu", 100));
  w->frames(30);
  std::map<std::string, std::string> after = test::storeRows(file);
  EXPECT_EQ(after.erase("AirportLevel_1PracticeMarker"), 1u) << "the marker dropped is kept";
  EXPECT_EQ(after, before) << "and nothing else changed";

  EXPECT_FALSE(PracticeRun::on) << "back in the menu, no longer practising";

  // The same level from its own button counts.
  tap("Play");
  tap("Select");
  tap("Airport");
  w->frames(15);
  tap("AirportLevel_1");
  tap("TouchMode");
  ASSERT_TRUE(waitForScene("AirportLevel_1", 200));
  w->frames(5);
  EXPECT_FALSE(PracticeRun::on);
  EXPECT_EQ(test::storeRows(file).count("AlreadyShownCount"), 1u) << "the level start was counted";
  EXPECT_EQ(before.count("AlreadyShownCount"), 0u);
}

TEST_F(MenuFlow, AStoreNamingNoLevelOrNoBikeEndsInTheMenuOrOnTheFirstBike) {
  ASSERT_TRUE(w->load("MainMenu"));
  w->frames(5);
  SaveKeys::LevelName.write(store(), "AirportLevel_9");
  SaveKeys::PlayerIndex.write(store(), 9);
  log::Capture lines;
  w->object("LoadingPanel").setActive(true);
  w->frames(60);
  EXPECT_TRUE(lines.contains("LevelName \"AirportLevel_9\" names no scene of the build list; back to the main menu"));
  EXPECT_EQ(w->world().scenes().activeName(), "MainMenu");
  EXPECT_FALSE(w->object("LoadingPanel").activeSelf()) << "a fresh menu";

  ASSERT_TRUE(w->load("AirportLevel_1"));
  w->frames(10);
  ASSERT_NE(w->bike(), nullptr);
  EXPECT_EQ(w->bike()->object().name(), "Bike_0(Clone)");
  EXPECT_TRUE(lines.contains("PlayerIndex 9 names no bike template; the first bike is used"));

  // The pause menu's way out reaches the real menu too.
  BrioButton::buttonUp.raise(Sender("Pause"), {});
  w->frames(2);
  EXPECT_EQ(w->world().time().timeScale(), 0.0f);
  tap("Mainmenu");
  EXPECT_TRUE(waitForScene("MainMenu", 50));
  w->frames(1);
  EXPECT_EQ(w->world().time().timeScale(), 1.0f) << "the menu runs its tweens and its loading wait again";
}

}  // namespace
}  // namespace brio
