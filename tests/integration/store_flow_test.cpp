// The store on the real menu scene, pressed by button ids: every upgrade item bought step by step
// until full with the costs and bar fills the scene authors, the completion caption and the cost
// label; a purchase refused for one coin too few; and the bought levels found again when the menu
// is loaded anew. The items are the ones the bikes read, with as many steps.
#include <gtest/gtest.h>

#include <numeric>

#include "core/SaveKeys.h"
#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "platform/ui.h"
#include "progress/StoreUpgradeHandler.h"
#include "progress/TotalCurrency.h"
#include "riding/BikeUpgrades.h"

namespace brio {
namespace {

class StoreFlow : public ::testing::Test {
 protected:
  void SetUp() override { openStore(); }
  void openStore() {
    ASSERT_TRUE(w.load("MainMenu"));
    w.frames(30);
    for (const char* id : {"Store", "StoreUpgradesTab"}) {
      ASSERT_TRUE(w.click(id)) << id;
      w.frames(20);
    }
  }
  StoreUpgradeHandler& item(const BikeUpgrade& u) {
    auto* h = w.object(u.item).get<StoreUpgradeHandler>();
    EXPECT_NE(h, nullptr) << u.item;
    return *h;
  }
  std::string buyButton(const StoreUpgradeHandler& h) { return h.OnCompleteDisableObject->name(); }
  int32_t coins() { return SaveKeys::TotalCurrency.read(w.world().settings()); }
  int32_t levelOf(const BikeUpgrade& u) { return SaveKeys::upgradeSteps(u.item).read(w.world().settings()); }

  test::GameWorld w;
};

TEST_F(StoreFlow, EachItemIsBoughtStepByStepUntilFullAtItsAuthoredCostsAndBars) {
  for (size_t i = 0; i < kBikeUpgrades.size(); ++i) {
    const BikeUpgrade& u = kBikeUpgrades[i];
    SCOPED_TRACE(std::string(u.item));
    StoreUpgradeHandler& h = item(u);
    ASSERT_TRUE(h.object().activeInHierarchy());
    const std::vector<int32_t> costs = h.purchaseCurrency;
    const std::vector<float> fills = h.ProgressFillAmount;
    ASSERT_EQ(costs.size(), static_cast<size_t>(u.steps)) << "one cost per step the bikes know";
    ASSERT_EQ(fills.size(), costs.size() + 1);
    EXPECT_EQ(fills.back(), 1.0f);
    const std::string buy = buyButton(h);
    TotalCurrency::Static->AddCurrency(std::accumulate(costs.begin(), costs.end(), 0));
    EXPECT_EQ(h.ProgressFill->fillAmount, 0);
    for (size_t k = 0; k < costs.size(); ++k) {
      SCOPED_TRACE("step " + std::to_string(k + 1));
      EXPECT_EQ(h.CurrentUpgradeCurrency->text, std::to_string(costs[k]));
      EXPECT_EQ(h.onCompleteStringText->text, "");
      const int32_t before = coins();
      ASSERT_TRUE(w.click(buy));
      w.frames(2);
      EXPECT_EQ(coins(), before - costs[k]);
      EXPECT_EQ(levelOf(u), static_cast<int32_t>(k + 1));
      EXPECT_EQ(h.ProgressFill->fillAmount, fills[k + 1]);
      // One press buys for its own item only: the items before are full, those after untouched.
      for (size_t j = 0; j < kBikeUpgrades.size(); ++j) {
        if (j != i) {
          EXPECT_EQ(levelOf(kBikeUpgrades[j]), j < i ? kBikeUpgrades[j].steps : 0);
        }
      }
    }
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(h.OnCompleteDisableObject->activeInHierarchy()) << "the buy button goes";
    EXPECT_EQ(h.onCompleteStringText->text, h.stringToWriteOnComplete);
    EXPECT_EQ(h.stringToWriteOnComplete, "MAX");
    EXPECT_EQ(h.CurrentUpgradeCurrency->text, std::to_string(costs.back()));
    EXPECT_FALSE(w.click(buy)) << "no button to press";
  }

  // The menu loaded again shows every item full.
  openStore();
  for (const BikeUpgrade& u : kBikeUpgrades) {
    StoreUpgradeHandler& h = item(u);
    EXPECT_EQ(h.ProgressFill->fillAmount, 1.0f) << u.item;
    EXPECT_FALSE(h.OnCompleteDisableObject->activeInHierarchy()) << u.item;
  }
}

TEST_F(StoreFlow, OneCoinShortOpensThePopUpMovesNothingAndOkBringsTheStoreBack) {
  StoreUpgradeHandler& h = item(kEngineUpgrade);
  const int32_t cost = h.purchaseCurrency.front();
  TotalCurrency::Static->AddCurrency(cost - 1);
  test::BusRecorder tweens(BrioEvents::PlayMenuTween);
  ASSERT_TRUE(w.click(buyButton(h)));
  w.frames(20);
  ASSERT_TRUE(h.NoCurrenPopUp);
  EXPECT_TRUE(h.NoCurrenPopUp->activeSelf());
  EXPECT_EQ(tweens.heardTexts, std::vector<std::string>{"Store"});
  EXPECT_EQ(coins(), cost - 1);
  EXPECT_EQ(levelOf(kEngineUpgrade), 0);
  EXPECT_EQ(h.ProgressFill->fillAmount, 0);
  EXPECT_EQ(h.CurrentUpgradeCurrency->text, std::to_string(cost));

  tweens.clear();
  ASSERT_TRUE(w.click("ok"));
  w.frames(20);
  EXPECT_EQ(tweens.heardTexts, (std::vector<std::string>{"InsufficientPopUp", "Store"}));
  TotalCurrency::Static->AddCurrency(1);
  ASSERT_TRUE(w.click(buyButton(h)));
  w.frames(2);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(levelOf(kEngineUpgrade), 1);
}

// The page lies over the garage: a touch on its buttons reaches them, not the garage below; the
// bikes tab puts the garage back under the finger.
TEST_F(StoreFlow, ThePageTakesTheTouchesOverTheGarageUntilTheBikesTabClosesIt) {
  Ui* ui = w.world().service<Ui>();
  auto top = [&](const std::string& name) {
    Graphic* g = w.object(name).get<Image>();
    Graphic* hit = ui->hitTest(g->rectTransform()->screenRect().center());
    return hit ? hit->object().name() : std::string("nothing");
  };
  for (const char* b : {"BuyEngine", "BuyTyres", "BuySuspension", "StoreBikesTab"}) EXPECT_EQ(top(b), b);
  EXPECT_NE(top("GarageRight"), "GarageRight");
  ASSERT_TRUE(w.click("StoreBikesTab"));
  w.frames(2);
  EXPECT_FALSE(w.object("StorePage").activeSelf());
  EXPECT_EQ(top("GarageRight"), "GarageRight");
  EXPECT_EQ(top("StoreUpgradesTab"), "StoreUpgradesTab");
}

}  // namespace
}  // namespace brio
