// The store on the real menu scene, pressed by button ids: every upgrade item bought step by step
// until full with the costs and bar fills the scene authors, the completion caption and the cost
// label; a purchase refused for one coin too few; and the bought levels found again when the menu
// is loaded anew. The items are the ones the bikes read, with as many steps. The coin packs pay
// only once the advert simulator reports the reward of their videos, and show themselves not
// available when it has none.
#include <gtest/gtest.h>

#include <numeric>

#include "ads/AdsController.h"
#include "core/SaveKeys.h"
#include "engine/ads/house_ads.h"
#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "platform/ui.h"
#include "progress/CoinPackOffer.h"
#include "progress/InAppDesigner.h"
#include "progress/StoreUpgradeHandler.h"
#include "progress/TotalCurrency.h"
#include "riding/BikeUpgrades.h"

namespace brio {
namespace {

class StoreFlow : public ::testing::Test {
 protected:
  explicit StoreFlow(double adsFill = 1) : w(BRIO_CONTENT_DIR, false, adsFill) {}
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

  CoinPackOffer& pack(const std::string& heading) {
    auto* p = w.object(heading).get<CoinPackOffer>();
    EXPECT_NE(p, nullptr) << heading;
    return *p;
  }
  // A touch on the pack's watch button, when it shows one.
  bool watch(const std::string& heading) {
    Transform* t = w.object(heading).transform().find("PackWatch");
    if (!t || !t->object().activeInHierarchy()) return false;
    t->object().get<Button>()->click();
    w.frames(1);
    return true;
  }
  // Until the simulator has a video and the packs have noticed.
  void waitForVideo() {
    for (int i = 0; i < 300 && !ads().isRewardedVideoAvailable(); ++i) w.frames(1);
    ASSERT_TRUE(ads().isRewardedVideoAvailable());
    w.frames(30);
  }
  void playToTheEnd() {
    ASSERT_TRUE(ads().coversScreen());
    for (int i = 0; i < 600 && ads().coversScreen(); ++i) w.frames(1);
    ASSERT_FALSE(ads().coversScreen());
    w.frames(2);
  }
  HouseAds& ads() { return w.backends().ads(); }

  test::GameWorld w;
};

class StoreFlowWithoutVideos : public StoreFlow {
 protected:
  StoreFlowWithoutVideos() : StoreFlow(0) {}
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

TEST_F(StoreFlow, ACoinPackPaysItsCoinsOnlyAfterTheRewardOfItsLastVideoAndASkippedOneCountsNothing) {
  const std::vector<InAppDataLayout>& entries = w.object("CoinPacks").get<InAppDesigner>()->Layouts;
  ASSERT_EQ(entries.size(), 3u);
  const InAppDataLayout& one = entries[0];
  const InAppDataLayout& several = entries[1];
  ASSERT_EQ(one.videos, 1);
  ASSERT_GT(several.videos, 1);
  ASSERT_GT(one.coins, 0);

  waitForVideo();
  ASSERT_TRUE(watch(one.Heading));
  w.frames(50);
  EXPECT_EQ(coins(), 0) << "nothing while the video plays";
  playToTheEnd();
  EXPECT_EQ(coins(), one.coins);
  EXPECT_EQ(TotalCurrency::Static->TotalCurrencytext->text, std::to_string(one.coins));

  // A skipped video counts nothing, and a later forced video's reward pays no pack either.
  waitForVideo();
  ASSERT_TRUE(watch(several.Heading));
  w.frames(50);
  ads().closeScreen();
  w.frames(5);
  EXPECT_EQ(pack(several.Heading).watched, 0);
  waitForVideo();
  w.object("Adverts").get<AdsController>()->ShowRewardedVideo();
  playToTheEnd();
  EXPECT_EQ(coins(), one.coins);
  EXPECT_EQ(pack(several.Heading).watched, 0);

  // The bigger pack pays once, after its last video, and the others are untouched.
  for (int32_t k = 1; k <= several.videos; ++k) {
    SCOPED_TRACE("video " + std::to_string(k));
    waitForVideo();
    ASSERT_TRUE(watch(several.Heading));
    playToTheEnd();
    EXPECT_EQ(coins(), one.coins + (k == several.videos ? several.coins : 0));
  }
  EXPECT_EQ(pack(several.Heading).watched, 0) << "and counts again";
  EXPECT_EQ(pack(entries[2].Heading).watched, 0);
}

TEST_F(StoreFlowWithoutVideos, EveryPackShowsItIsNotAvailableAndATouchAsksForNothing) {
  w.frames(300);
  for (const char* heading : {"Pocket", "Pouch", "Chest"}) {
    SCOPED_TRACE(heading);
    CoinPackOffer& p = pack(heading);
    EXPECT_FALSE(p.VideoAvailable->activeSelf());
    EXPECT_TRUE(p.NoAvailable->activeSelf());
    EXPECT_FALSE(watch(heading));
  }
  EXPECT_FALSE(ads().coversScreen());
  EXPECT_EQ(coins(), 0);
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
