// Choosing bikes: the bike-selection ring with its purchase pop-ups, and the garage with its
// bounds, purchases and volume sliders.
#include <gtest/gtest.h>

#include "core/BrioButton.h"
#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "core/Menus.h"
#include "progress/CoinManager.h"
#include "progress/GarageManager.h"
#include "progress/PlayerSelectionMenu.h"
#include "core/SaveKeys.h"
#include "progress/TotalCurrency.h"

namespace brio {
namespace {

using Names = std::vector<std::string>;

// Handlers run inside raise, so the tests check the results right after this call without running
// a frame.
void release(const char* id) { BrioButton::buttonUp.raise(Sender(id), {}); }

class BikeRing : public ::testing::Test {
 protected:
  void SetUp() override {
    Menus::set(MenuStates::PlaySelections, MenuStates::mainMenu);
    Scene& s = w.scene();
    auto text = [&](const char* name) { return Ref<Text>(s.create(name).add<Text>()); };
    // These panels start hidden, so that a later activeSelf() shows that the menu opened them.
    auto hidden = [&](const char* name) {
      SceneObject& o = s.create(name);
      o.setActive(false);
      return Ref<SceneObject>(&o);
    };
    wallet = s.create("Wallet").add<TotalCurrency>();
    SceneObject& panel = s.create("Bikes");
    // The menu reads its bikes, texts and pop-ups when it opens, so the panel is kept inactive
    // until all of them are assigned.
    panel.setActive(false);
    menu = panel.add<PlayerSelectionMenu>();
    // The first bike costs nothing and counts as owned from the start; the others must be bought.
    const int prices[] = {0, 300, 700, 1200};
    for (int i = 0; i < 4; ++i) {
      players p;
      p.playerObject = Ref<SceneObject>(&s.create("Model" + std::to_string(i)));
      p.price = prices[i];
      // The first bar differs per bike and identifies it, 0.1 for bike 0 up to 0.4 for bike 3,
      // while the second is 0.5 for all four.
      p.percentage = {0.1f * static_cast<float>(i + 1), 0.5f};
      p.info = {"speed " + std::to_string(i), "grip " + std::to_string(i)};
      menu->AllPlayers.push_back(p);
    }
    menu->priceText = text("Price");
    menu->popUpPriceText = text("Question");
    menu->selectButtonText = text("Caption");
    menu->infoTexts = {text("Info0"), text("Info1")};
    menu->FillImages = {Ref<Image>(s.create("Bar0").add<Image>()), Ref<Image>(s.create("Bar1").add<Image>())};
    menu->SelectionMenu = hidden("Selection");
    menu->PurchacePopUp = hidden("BuyPopUp");
    menu->InsufficientFundPopUp = hidden("PoorPopUp");
    menu->LevelSelect = hidden("Areas");
    // One frame runs before the menu opens, so the wallet is already in place when the panel
    // becomes active.
    w.frames(1);
    panel.setActive(true);
  }
  Settings& store() { return w.world().settings(); }
  // The index is not checked, so callers keep it within the four bikes.
  bool shown(int i) { return menu->AllPlayers[static_cast<size_t>(i)].playerObject->activeSelf(); }
  test::GameWorld w;
  PlayerSelectionMenu* menu = nullptr;
  TotalCurrency* wallet = nullptr;
};

// Only an owned bike becomes the one to ride: browsing past the others leaves it chosen.
TEST_F(BikeRing, FourBikesWrapAroundBothWaysAndOnlyAnOwnedOneIsStored) {
  // Ownership is written after the menu has opened and still counts, so it is read from the store
  // while browsing.
  SaveKeys::Player_Pucharse_status_of_(3).write(store(), 1);
  EXPECT_EQ(menu->playerIndex, 0);
  EXPECT_EQ(SaveKeys::Player_Pucharse_status_of_(0).read(store()), 1);
  EXPECT_EQ(menu->selectButtonText->text, "Select");
  EXPECT_EQ(menu->priceText->text, "Purchased");
  test::BusRecorder calls{BrioEvents::BrioTweenCall};
  struct Step {
    const char* id;
    int index;
  };
  struct Stored {
    int index, chosen;
  };
  // "Previous" from bike 0 wraps to 3, which is owned and becomes the choice. "Next" wraps back to
  // 0, then bikes 1 and 2 are shown while 0 stays chosen, and 3 and 0 take over again when
  // reached.
  const Stored after[] = {{3, 3}, {0, 0}, {1, 0}, {2, 0}, {3, 3}, {0, 0}};
  const char* ids[] = {"Previous", "Next", "Next", "Next", "Next", "Next"};
  for (size_t k = 0; k < std::size(after); ++k) {
    const Step s{ids[k], after[k].index};
    release(s.id);
    EXPECT_EQ(menu->playerIndex, s.index) << s.id;
    EXPECT_EQ(SaveKeys::PlayerIndex.read(store()), after[k].chosen) << "bike " << s.index;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(i), i == s.index) << "model " << i;
  }
  // Six presses make two requests each, twelve in all. The recorder was created after the menu
  // opened, so the opening is not counted.
  EXPECT_EQ(calls.heardTexts.size(), 12u);
  EXPECT_EQ(calls.heardTexts[0], "PricePopUp");
  EXPECT_EQ(calls.heardTexts[1], "SelectPoPUp");
  // Two steps from bike 0 lead to bike 2, which is not owned: its price of 700 appears in both
  // texts, the button offers to buy, and the first bar shows 0.1 * 3.
  release("Next");
  release("Next");
  EXPECT_EQ(menu->priceText->text, "700");
  EXPECT_EQ(menu->popUpPriceText->text, "Do you want to purchase this for 700?");
  EXPECT_EQ(menu->selectButtonText->text, "Buy");
  EXPECT_EQ(menu->infoTexts[0]->text, "speed 2");
  EXPECT_FLOAT_EQ(menu->FillImages[0]->fillAmount, 0.3f);
}

TEST_F(BikeRing, ExactlyThePriceBuysOneCoinLessIsRefused) {
  release("Next");  // 300 coins
  // One coin below the price of 300, the closest amount that must be refused.
  SaveKeys::TotalCurrency.write(store(), 299);
  test::BusRecorder tweens{BrioEvents::PlayMenuTween};
  release("Select");
  EXPECT_TRUE(menu->InsufficientFundPopUp->activeSelf());
  EXPECT_FALSE(menu->PurchacePopUp->activeSelf());
  // The notice opens by activation, so only the menu behind it gets a transition.
  EXPECT_EQ(tweens.heardTexts, Names{"PlayerSelection"});
  tweens.clear();
  // Going back asks for two transitions, one for the menu and one for the notice, and takes no
  // coins.
  release("backToplayerMenu");
  EXPECT_EQ(tweens.heardTexts, (Names{"PlayerSelection", "PlayerSelectInfficient"}));
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), 299);

  SaveKeys::TotalCurrency.write(store(), 300);
  tweens.clear();
  release("Select");
  EXPECT_TRUE(menu->PurchacePopUp->activeSelf());
  EXPECT_EQ(tweens.heardTexts, Names{"PlayerSelection"});
  tweens.clear();
  // The purchase takes 300 from 300 and leaves 0. The store, the wallet component and the menu's
  // texts agree at once, with no frame run in between.
  release("PYes");
  EXPECT_EQ(tweens.heardTexts, (Names{"PlayerSelectBuy", "PlayerSelection"}));
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), 0);
  EXPECT_EQ(wallet->totalCurrency, 0);
  EXPECT_EQ(SaveKeys::Player_Pucharse_status_of_(1).read(store()), 1);
  EXPECT_EQ(menu->selectButtonText->text, "Select");
  EXPECT_EQ(menu->priceText->text, "Purchased");

  // An owned bike continues to the areas.
  tweens.clear();
  // The same button now has another meaning because the bike is owned. Unlike the pop-ups above,
  // the area panel is both activated and asked for by its transition on this first opening.
  release("Select");
  EXPECT_EQ(tweens.heardTexts, (Names{"LevelSelection", "PlayerSelection"}));
  EXPECT_TRUE(menu->LevelSelect->activeSelf());
  EXPECT_EQ(Menus::currentMenu, MenuStates::LevelSelection);
  EXPECT_EQ(Menus::previousMenu, MenuStates::PlaySelections);
  EXPECT_EQ(SaveKeys::PlayerIndex.read(store()), 1);
}

// Declining buys nothing; the menu reopens on the bike the player rides, the first one while
// nothing else is owned.
TEST_F(BikeRing, DecliningBuysNothingAndReopeningStartsAtTheChosenBike) {
  release("Next");
  // More than enough coins, so it is the question that opens and not the notice of missing funds.
  SaveKeys::TotalCurrency.write(store(), 5000);
  release("Select");
  release("PNo");
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), 5000);
  // Only the value 1 marks a bike as owned, so the test rules out that value and does not demand a
  // particular other one.
  EXPECT_NE(SaveKeys::Player_Pucharse_status_of_(1).read(store()), 1);
  // Switching the panel off and on reopens the menu. Bike 1 was only looked at, so the ring
  // returns to bike 0, and the pop-up left from before is closed.
  menu->object().setActive(false);
  menu->object().setActive(true);
  EXPECT_EQ(menu->playerIndex, 0);
  EXPECT_FALSE(menu->PurchacePopUp->activeSelf());
  EXPECT_TRUE(menu->SelectionMenu->activeSelf());

  release("Next");
  release("Select");
  release("PYes");
  // After buying bike 1 the ring moves on to bike 2, which is not owned. Reopening must therefore
  // come back to 1, the stored choice, and not to the bike last shown.
  release("Next");
  menu->object().setActive(false);
  menu->object().setActive(true);
  EXPECT_EQ(menu->playerIndex, 1) << "the bike bought and chosen";
}

// The garage keeps its coins and purchases under other keys than the ring above, coinzombies and
// buy instead of TotalCurrency and the status keys. Both store the chosen bike in PlayerIndex.
class Garage : public ::testing::Test {
 protected:
  // Called by each test instead of SetUp, so that a test can write settings before the garage
  // reads them at its start.
  void make() {
    Scene& s = w.scene();
    coins = s.create("Coins").add<CoinManager>();
    SceneObject& o = s.create("Garage");
    // Kept inactive until the bikes, bars, sliders and sound source are assigned, then activated
    // and run for one frame.
    o.setActive(false);
    g = o.add<GarageManager>();
    for (int i = 0; i < 6; ++i) {
      SceneObject& bike = s.create("GarageBike" + std::to_string(i));
      bike.setActive(false);
      g->bikes.push_back(Ref<SceneObject>(&bike));
    }
    auto object = [&](const char* name) { return Ref<SceneObject>(&s.create(name)); };
    g->next = object("Next");
    g->prbtn = object("BuyButton");
    g->nocoins = object("NoCoins");
    g->nocoins->setActive(false);
    g->price = Ref<Text>(s.create("PriceText").add<Text>());
    for (int i = 0; i < 3; ++i) {
      g->garagebars.push_back(Ref<Image>(s.create("Bar").add<Image>()));
      g->garagetexts.push_back(Ref<Text>(s.create("Text").add<Text>()));
    }
    g->slidersound = Ref<Slider>(s.create("SoundSlider").add<Slider>());
    g->slidermusic = Ref<Slider>(s.create("MusicSlider").add<Slider>());
    g->soundimg = Ref<Image>(s.create("SoundFill").add<Image>());
    g->musicimg = Ref<Image>(s.create("MusicFill").add<Image>());
    g->audiosc = Ref<AudioSource>(s.create("Music").add<AudioSource>());
    o.setActive(true);
    w.frames(1);
  }
  Settings& store() { return w.world().settings(); }
  test::GameWorld w;
  GarageManager* g = nullptr;
  CoinManager* coins = nullptr;
};

TEST_F(Garage, AFreshStoreOwnsBikeZeroAndStartsAtFullVolume) {
  make();
  // The key must really exist after the start, which a read alone would not prove, since a missing
  // key could read as 0 by default.
  EXPECT_TRUE(SaveKeys::PlayerIndex.exists(store()));
  EXPECT_EQ(SaveKeys::PlayerIndex.read(store()), 0);
  EXPECT_TRUE(SaveKeys::buy(0).isMarked(store()));
  EXPECT_TRUE(g->bikes[0]->activeSelf());
  // The two buttons exclude each other: an owned bike can be taken onwards, one not owned can be
  // bought.
  EXPECT_TRUE(g->next->activeSelf());
  EXPECT_FALSE(g->prbtn->activeSelf());
  EXPECT_EQ(g->garagetexts[0]->text, "40/100");
  EXPECT_EQ(g->garagetexts[1]->text, "30/100");
  EXPECT_EQ(g->garagetexts[2]->text, "45/100");
  EXPECT_FLOAT_EQ(g->slidersound->value, 1);
  EXPECT_FLOAT_EQ(g->slidermusic->value, 1);
  EXPECT_FLOAT_EQ(g->soundimg->fillAmount, 1);
  EXPECT_FLOAT_EQ(g->audiosc->volume(), 1);
}

TEST_F(Garage, BrowsingStopsAtBothEndsAndShowsPricesOfBikesNotOwned) {
  make();
  // Unlike the ring, the garage does not wrap: left at bike 0 and right at bike 5 change nothing.
  g->left();
  EXPECT_EQ(g->currentindex, 0);
  for (int i = 1; i <= 5; ++i) {
    g->right();
    EXPECT_EQ(g->currentindex, i);
    EXPECT_TRUE(g->bikes[static_cast<size_t>(i)]->activeSelf());
    EXPECT_FALSE(g->bikes[static_cast<size_t>(i - 1)]->activeSelf());
    // The expected price comes from the garage's own list, so this checks that text and index
    // belong together, not the amounts.
    EXPECT_EQ(g->price->text, std::to_string(g->pr[static_cast<size_t>(i)]));
    EXPECT_TRUE(g->prbtn->activeSelf());
    EXPECT_FALSE(g->next->activeSelf());
  }
  g->right();
  EXPECT_EQ(g->currentindex, 5);
  EXPECT_EQ(g->garagetexts[2]->text, "89/100");
}

TEST_F(Garage, BuyingBikeThreeWithExactlyItsPriceLeavesNothingAndOneCoinLessShowsTheNotice) {
  make();
  for (int i = 0; i < 3; ++i) g->right();
  // 1499 coins are one short of the price, as the next steps show: one more coin makes 1500, and
  // the purchase then leaves exactly 0. The refused attempt takes nothing and leaves the bike
  // unmarked.
  coins->addcoins(1499);
  g->buy();
  EXPECT_TRUE(g->nocoins->activeSelf());
  EXPECT_FALSE(SaveKeys::buy(3).isMarked(store()));
  EXPECT_EQ(SaveKeys::coinzombies.read(store()), 1499);
  coins->addcoins(1);
  g->buy();
  EXPECT_EQ(SaveKeys::coinzombies.read(store()), 0);
  EXPECT_TRUE(SaveKeys::buy(3).isMarked(store()));
  EXPECT_TRUE(g->next->activeSelf());
  EXPECT_FALSE(g->prbtn->activeSelf());
  // Going on with the bike shown leaves it as the stored choice, here bike 3.
  g->nextbutonclick();
  EXPECT_EQ(SaveKeys::PlayerIndex.read(store()), 3);
}

TEST_F(Garage, TheSlidersStoreTheVolumesAndAStoredBikeIsShownAtStart) {
  // Both values are written before make, so the garage has to pick them up at its start instead of
  // its defaults.
  SaveKeys::PlayerIndex.write(store(), 2);
  SaveKeys::music.write(store(), 0.25f);
  make();
  EXPECT_EQ(g->currentindex, 2);
  EXPECT_TRUE(g->bikes[2]->activeSelf());
  EXPECT_FLOAT_EQ(g->slidermusic->value, 0.25f);
  EXPECT_FLOAT_EQ(g->audiosc->volume(), 0.25f);
  // The test moves the slider and then calls the handler itself; the handler stores the new value
  // and updates the fill image.
  g->slidersound->setValue(0.4f);
  g->valuechangesound();
  g->slidermusic->setValue(0.6f);
  g->valuechangemusic();
  EXPECT_FLOAT_EQ(SaveKeys::sound.read(store()), 0.4f);
  EXPECT_FLOAT_EQ(SaveKeys::music.read(store()), 0.6f);
  EXPECT_FLOAT_EQ(g->soundimg->fillAmount, 0.4f);
  EXPECT_FLOAT_EQ(g->musicimg->fillAmount, 0.6f);
  // The source follows the music slider at 0.6, not the sound slider at 0.4.
  EXPECT_FLOAT_EQ(g->audiosc->volume(), 0.6f);

  // A stored bike the garage does not have shows its first.
  test::GameWorld other;
  // Index 9 lies beyond the single bike of this garage, so the start falls back to bike 0 and
  // shows it. The texts, buttons and sliders are left unassigned, which the start has to bear as
  // well.
  SaveKeys::PlayerIndex.write(other.world().settings(), 9);
  SceneObject& o = other.scene().create("Garage");
  auto* g2 = o.add<GarageManager>();
  SceneObject& bike0 = other.scene().create("B0");
  bike0.setActive(false);
  g2->bikes = {Ref<SceneObject>(&bike0)};
  other.frames(1);
  EXPECT_EQ(g2->currentindex, 0);
  EXPECT_TRUE(bike0.activeSelf());
}

}  // namespace
}  // namespace brio
