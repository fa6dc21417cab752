// The store: upgrade items bought step by step from the TotalCurrency wallet, the pop-up when
// coins are short, items whose authored arrays or stored levels are bad, the coin-pack list built
// from its entries, and a pack paying once its videos are watched.
#include <gtest/gtest.h>


#include "app/register.h"
#include "core/BrioButton.h"
#include "core/SaveKeys.h"
#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"
#include "progress/CoinPackOffer.h"
#include "progress/InAppDesigner.h"
#include "progress/StoreMenuScript.h"
#include "progress/StoreUpgradeHandler.h"
#include "progress/TotalCurrency.h"

namespace brio {
namespace {

class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    wallet = w.scene().create("Wallet").add<TotalCurrency>();
    popup = &w.scene().create("Popup");
    // Hidden at first, so an active pop-up means that an item refused a purchase.
    popup->setActive(false);
    w.frames(1);  // the wallet starts and registers
  }
  StoreUpgradeHandler& item(const std::string& name, std::vector<int32_t> costs, std::vector<float> fills,
                            const std::string& buyButton = "Buy") {
    SceneObject& o = w.scene().create(name);
    // The item sleeps until its fields are set, as it draws its bar and cost label on waking.
    // Callers can therefore check both straight after this helper returns.
    o.setActive(false);
    auto* h = o.add<StoreUpgradeHandler>();
    h->purchaseCurrency = std::move(costs);
    // Fills hold one entry more than costs: the first is the bar with nothing bought, and entry n
    // is the bar after n steps. Three costs go with four fills, such as 0, 0.3, 0.6 and 1.
    h->ProgressFillAmount = std::move(fills);
    h->ProgressFill = Ref<Image>(w.scene().create(name + "Bar").add<Image>());
    h->CurrentUpgradeCurrency = Ref<Text>(w.scene().create(name + "Cost").add<Text>());
    h->OnCompleteDisableObject = Ref<SceneObject>(&w.scene().create(name + "BuyButton"));
    h->onCompleteStringText = Ref<Text>(w.scene().create(name + "Done").add<Text>());
    h->stringToWriteOnComplete = "MAX";
    h->NoCurrenPopUp = Ref<SceneObject>(popup);
    // With the default argument the field is left alone, so the component's own default name is
    // what gets tested.
    if (buyButton != "Buy") h->BuyButtonName = buyButton;
    o.setActive(true);
    return *h;
  }
  // Items buy on the press, not on the release; the pop-up's "ok" is raised as a release instead.
  // Mixing up the two events would make a test pass or fail for the wrong reason.
  void press(const std::string& id) { BrioButton::buttonDown.raise(Sender(id), {}); }
  int32_t coins() { return SaveKeys::TotalCurrency.read(w.world().settings()); }
  // The level is stored under the name of the item's object, so two items with one name would
  // share their progress.
  int32_t levelOf(const std::string& name) { return SaveKeys::upgradeSteps(name).read(w.world().settings()); }

  test::GameWorld w;
  TotalCurrency* wallet = nullptr;
  SceneObject* popup = nullptr;
};

TEST_F(Store, ThreeStepsCostTheirSumFillTheBarAndEndWithTheCaptionWhileTheCostLabelKeepsTheLastCost) {
  StoreUpgradeHandler& h = item("Engine", {100, 200, 400}, {0, 0.3f, 0.6f, 1.0f});
  // Exactly 100 + 200 + 400, so the balance runs 600, 400, 0 and the last step is bought with the
  // last coin.
  wallet->AddCurrency(700);
  EXPECT_EQ(h.ProgressFill->fillAmount, 0);
  EXPECT_EQ(h.CurrentUpgradeCurrency->text, "100");
  const float bars[] = {0.3f, 0.6f, 1.0f};
  // After a purchase the label shows the cost of the next step. After the third there is no next
  // one, so "400" stays.
  const char* nextCost[] = {"200", "400", "400"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Checked before each press: the buy button has to stay until the last step is paid, not
    // vanish one step early.
    EXPECT_TRUE(h.OnCompleteDisableObject->activeSelf());
    press("Buy");
    EXPECT_EQ(levelOf("Engine"), k + 1);
    EXPECT_EQ(h.ProgressFill->fillAmount, bars[k]);
    EXPECT_EQ(h.CurrentUpgradeCurrency->text, nextCost[k]);
  }
  EXPECT_EQ(coins(), 0);
  EXPECT_FALSE(h.OnCompleteDisableObject->activeSelf());
  EXPECT_EQ(h.onCompleteStringText->text, "MAX");
  // Full: a press with coins to spare buys nothing more.
  wallet->AddCurrency(1000);
  press("Buy");
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(levelOf("Engine"), 3);
  // A full item ignores the press altogether, so it must not claim that coins are short either.
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(Store, CoinsShortOpenThePopUpAndMoveNothingAndExactlyTheCostBuys) {
  StoreUpgradeHandler& h = item("Tyres", {150, 300}, {0, 0.5f, 1});
  test::BusRecorder tweens(BrioEvents::PlayMenuTween);
  // One coin below the first cost of 150.
  wallet->AddCurrency(149);
  press("Buy");
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(tweens.heardTexts, std::vector<std::string>{"Store"}) << "the panel slides away behind the pop-up";
  EXPECT_EQ(coins(), 149);
  EXPECT_EQ(levelOf("Tyres"), 0);
  // Level 0 would also be read from a missing key. This makes sure that a refused purchase writes
  // nothing at all.
  EXPECT_FALSE(SaveKeys::upgradeSteps("Tyres").exists(w.world().settings()));
  EXPECT_EQ(h.ProgressFill->fillAmount, 0);

  // "ok" closes the pop-up and brings the store back; a second refusal moves the open pop-up.
  w.scene().create("PopupScript").add<StoreMenuScript>();
  tweens.clear();
  BrioButton::buttonUp.raise(Sender("ok"), {});
  // "okay" adds no slides to the list, so this id is matched whole, unlike the buy names, which
  // match when the sender merely contains them.
  BrioButton::buttonUp.raise(Sender("okay"), {});
  EXPECT_EQ(tweens.heardTexts, (std::vector<std::string>{"InsufficientPopUp", "Store"}));
  tweens.clear();
  press("Buy");
  EXPECT_EQ(tweens.heardTexts, (std::vector<std::string>{"InsufficientPopUp", "Store"}));

  // 149 + 1 meets the cost of 150 exactly, so the comparison must accept equality and leave 0.
  wallet->AddCurrency(1);
  press("Buy");
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(levelOf("Tyres"), 1);
}

TEST_F(Store, EveryItemHearsEveryPressContainingItsButtonNameAndEachPaysItsOwnCost) {
  item("A", {100, 100}, {0, 0.5f, 1});
  item("B", {250, 250}, {0, 0.5f, 1});
  StoreUpgradeHandler& own = item("C", {10, 10}, {0, 0.5f, 1}, "BuyC");
  // 360 is 100 + 250 + 10, just enough for one step of each item. After A and B have paid, 10
  // coins are left for C.
  wallet->AddCurrency(360);
  press("GarageBuy");  // contains "Buy": both default items buy, the one with its own name does not
  EXPECT_EQ(levelOf("A"), 1);
  EXPECT_EQ(levelOf("B"), 1);
  EXPECT_EQ(levelOf("C"), 0);
  EXPECT_EQ(coins(), 10);
  // A and B hear this press too, but their second steps cost 100 and 250 against a balance of 10.
  // The result is therefore the same whichever item is called first.
  press("BuyC");  // contains "Buy" as well; only C can still pay
  EXPECT_EQ(levelOf("C"), 1);
  EXPECT_EQ(levelOf("A"), 1);
  EXPECT_EQ(coins(), 0);
  // An inactive item hears nothing.
  own.object().setActive(false);
  // C's second step costs 10, so it could be paid; only being inactive keeps the level at 1.
  wallet->AddCurrency(10);
  press("BuyC");
  EXPECT_EQ(levelOf("C"), 1);
}

TEST_F(Store, AStoredLevelOutsideTheStepsIsLoggedWithTheItemAndShownClamped) {
  struct Case {
    int32_t stored;
    float bar;
    const char* cost;
    // True when the item counts as complete, which decides below whether the press may spend coins
    // and change the stored level.
    bool full;
    const char* line;
  };
  for (const Case& c : {Case{-4, 0, "100", false, "store item Frame: stored level -4 is below 0; read as 0"},
                        Case{2000000000, 1, "400", true,
                             "store item Frame: stored level 2000000000 is past its 3 steps; read as 3"}}) {
    SCOPED_TRACE(c.stored);
    // A new world per case keeps the level, the coins and the log of one case out of the other.
    test::GameWorld fresh;
    SaveKeys::upgradeSteps("Frame").write(fresh.world().settings(), c.stored);
    fresh.scene().create("Wallet").add<TotalCurrency>();
    fresh.frames(1);
    // The fixture has started a wallet of its own, so this relies on the wallet started last being
    // the shared one. The 100 coins must land in this world's settings.
    TotalCurrency::Static->AddCurrency(100);
    SceneObject& o = fresh.scene().create("Frame");
    auto* h = o.add<StoreUpgradeHandler>();
    h->purchaseCurrency = {100, 200, 400};
    h->ProgressFillAmount = {0, 0.3f, 0.6f, 1};
    h->ProgressFill = Ref<Image>(fresh.scene().create("Bar").add<Image>());
    h->CurrentUpgradeCurrency = Ref<Text>(fresh.scene().create("Cost").add<Text>());
    // The object was active while its arrays were still empty. Switching it off and on wakes the
    // item again, now with its costs, fills and stored level in place.
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(fresh.logged(c.line)) << fresh.logText();
    EXPECT_EQ(h->ProgressFill->fillAmount, c.bar);
    EXPECT_EQ(h->CurrentUpgradeCurrency->text, c.cost);
    BrioButton::buttonDown.raise(Sender("Buy"), {});
    // Below 0 counts as none bought: the first step is sold. Past the end nothing is.
    EXPECT_EQ(SaveKeys::TotalCurrency.read(fresh.world().settings()), c.full ? 100 : 0);
    // Clamping affects only how the level is read. The oversized value stays in the store as it
    // was, while -4 is replaced by 1 once the first step is sold from 0.
    EXPECT_EQ(SaveKeys::upgradeSteps("Frame").read(fresh.world().settings()), c.full ? c.stored : 1);
  }
}

// Items from a scene file, as the menu's are: arrays authored empty or of lengths that disagree
// are named in the load log, and the item neither crashes nor sells past its costs.
TEST(StoreFile, ItemsWhoseArraysAreEmptyOrDisagreeAreLoggedByNameAndStaySafe) {
  // The loader creates components from the type names in the scene file, so the types must be
  // registered before the scene is loaded.
  registerAllTypes(Registry::instance());
  test::HeadlessWorld h({"Store"});
  // Each call writes two objects: the item under the given id, and under id + 1 a bar that holds
  // both its image and its text and also serves as the object to hide. Callers must therefore
  // space their ids by two, as 2, 4 and 6 below do.
  auto item = [](int id, const char* name, const char* costs, const char* fills) {
    return std::string(R"({"id": )") + std::to_string(id) + R"(, "name": ")" + name + R"(", "components": [)" +
           R"({"type": "StoreUpgradeHandler", "purchaseCurrency": )" + costs + R"(, "ProgressFillAmount": )" + fills +
           R"(, "ProgressFill": {"component": [)" + std::to_string(id + 1) + R"(, "Image"]}, "CurrentUpgradeCurrency": )" +
           R"({"component": [)" + std::to_string(id + 1) + R"(, "Text"]}, "OnCompleteDisableObject": {"object": )" +
           std::to_string(id + 1) + R"(}}]}, {"id": )" + std::to_string(id + 1) + R"(, "name": ")" + name +
           R"(Bar", "components": [{"type": "Image"}, {"type": "Text", "text": "authored"}]})";
  };
  // NoCosts has no steps. ShortFills has three steps and would need four fills but has two.
  // ShortCosts has one step and would need two fills but has four.
  h.writeScene("Store", R"({"objects": [{"id": 1, "name": "Wallet", "components": [{"type": "TotalCurrency"}]}, )" +
                            item(2, "NoCosts", "[]", "[]") + ", " + item(4, "ShortFills", "[100, 200, 300]", "[0, 0.5]") +
                            ", " + item(6, "ShortCosts", "[100]", "[0, 0.3, 0.6, 1]") + "]}");
  // Stops the test on failure, since the lines below dereference objects that exist only in a
  // loaded scene.
  ASSERT_TRUE(h.load("Store")) << h.logText();
  h.frames(1);
  EXPECT_TRUE(h.logged("item NoCosts: purchaseCurrency is empty")) << h.logText();
  EXPECT_TRUE(h.logged("item ShortFills: ProgressFillAmount has 2 fills for 3 steps")) << h.logText();
  EXPECT_TRUE(h.logged("item ShortCosts: ProgressFillAmount has 4 fills for 1 steps")) << h.logText();

  Settings& s = h.world().settings();
  // More than all the steps together cost, so a step that is not sold is never down to missing
  // coins.
  TotalCurrency::Static->AddCurrency(10000);
  // Each press reaches all three items. Five presses go beyond the longest list of three costs,
  // which shows that nothing is sold past its end.
  for (int i = 0; i < 5; ++i) BrioButton::buttonDown.raise(Sender("Buy"), {});
  auto level = [&](const char* name) { return SaveKeys::upgradeSteps(name).read(s); };
  auto handler = [&](const char* name) { return h.object(name).get<StoreUpgradeHandler>(); };
  EXPECT_EQ(level("NoCosts"), 0);
  // With no cost to show, the label keeps the text from the scene file and the bar stays at 0.
  EXPECT_EQ(handler("NoCosts")->CurrentUpgradeCurrency->text, "authored");
  EXPECT_EQ(handler("NoCosts")->ProgressFill->fillAmount, 0);
  // The bar stops at its last fill, but the item ends with its costs: button hidden.
  EXPECT_EQ(level("ShortFills"), 3);
  // Level 1 already uses the last fill, 0.5; levels 2 and 3 have no entry of their own and keep
  // it.
  EXPECT_EQ(handler("ShortFills")->ProgressFill->fillAmount, 0.5f);
  EXPECT_FALSE(handler("ShortFills")->OnCompleteDisableObject->activeSelf());
  EXPECT_EQ(level("ShortCosts"), 1);
  // ShortFills pays 100 + 200 + 300 and ShortCosts pays 100 once, so 9300 remain.
  EXPECT_EQ(SaveKeys::TotalCurrency.read(s), 10000 - 600 - 100);
}

TEST(CoinPacks, EachEntryIsACopyOfTheTemplateWithItsTextsPlacedBySpacingAndItsOwnPack) {
  test::GameWorld w;
  Scene& s = w.scene();
  s.create("Wallet").add<TotalCurrency>();
  SceneObject& list = s.create("Packs");
  list.add<RectTransform>();
  SceneObject& card = s.create("Card");
  card.transform().setParent(&list.transform(), false);
  // The position is the starting point for the entries. The scale of 2 set next must not carry
  // over: the copies are expected at scale 1.
  card.add<RectTransform>()->anchoredPosition = {-100, 20};
  card.transform().setLocalScale({2, 2, 2});
  auto label = [&](const char* name, const char* authored) {
    SceneObject& o = s.create(name);
    o.transform().setParent(&card.transform(), false);
    o.add<Text>()->text = authored;
  };
  label("PackPrice", "p");
  label("PackHeading", "h");
  label("PackCurrency", "c");
  // Contains both "Price" and "Heading", so it shows which of the two wins. "Caption" matches none
  // of the words and has to keep its text.
  label("PriceHeading", "ph");
  label("Caption", "kept");
  card.add<CoinPackOffer>();
  auto* button = card.add<Button>();
  // The click names the template itself as its target. In a copy it must point at the copy, or a
  // click would count a video for the template.
  button->onClick.entries.push_back({Ref<SceneObject>(&card), "CoinPackOffer", "afterWatchedVideo", {}});
  auto* d = list.add<InAppDesigner>();
  d->Layout = Ref<SceneObject>(&card);
  d->spacing = {150, 0};
  // The first string of an entry also becomes the name of its object, which is how the entries are
  // found below.
  d->Layouts = {{"Pocket", "1 video", "+50", 50, 1}, {"Chest", "3 videos", "+400", 400, 3}};
  w.frames(1);

  EXPECT_FALSE(card.activeSelf()) << "the template is put away";
  const char* headings[] = {"Pocket", "Chest"};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(headings[k]);
    SceneObject* clone = s.find(headings[k]);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform().parent(), &list.transform());
    EXPECT_EQ(clone->transform().localScale(), Vec3::one());
    // Entry k is shifted by k times the spacing: the first stays at x = -100, the second lands at
    // -100 + 150 = 50, and y remains 20.
    EXPECT_EQ(clone->get<RectTransform>()->anchoredPosition, (Vec2{-100 + 150.0f * k, 20}));
    // Searches beneath this copy only, because each copy has children with the same names.
    auto text = [&](const char* name) { return clone->transform().find(name)->object().get<Text>()->text; };
    EXPECT_EQ(text("PackPrice"), d->Layouts[k].Price);
    EXPECT_EQ(text("PackHeading"), d->Layouts[k].Heading);
    EXPECT_EQ(text("PackCurrency"), d->Layouts[k].CurrencyToGain);
    EXPECT_EQ(text("PriceHeading"), d->Layouts[k].Heading) << "the last word matched wins";
    EXPECT_EQ(text("Caption"), "kept");
    auto* own = clone->get<CoinPackOffer>();
    EXPECT_EQ(own->coins, d->Layouts[k].coins);
    EXPECT_EQ(own->videos, d->Layouts[k].videos);
  }
  // A click on the second entry reaches that entry's own pack, not the template's or the first's.
  for (int i = 0; i < 3; ++i) s.find("Chest")->get<Button>()->click();
  EXPECT_EQ(SaveKeys::TotalCurrency.read(w.world().settings()), 400);
  EXPECT_EQ(s.find("Pocket")->get<CoinPackOffer>()->watched, 0);
}

TEST(CoinPacks, APackPaysOnceItsVideosAreWatchedAndCountsAgainShowingItsProgress) {
  test::GameWorld w;
  w.scene().create("Wallet").add<TotalCurrency>();
  SceneObject& o = w.scene().create("Pouch");
  auto* pack = o.add<CoinPackOffer>();
  pack->progressText = Ref<Text>(w.scene().create("Progress").add<Text>());
  pack->VideoAvailable = Ref<SceneObject>(&w.scene().create("Watch"));
  pack->NoAvailable = Ref<SceneObject>(&w.scene().create("None"));
  w.frames(1);
  // Applies the pack's values and refreshes the progress text at once, so "0 of 3" can be read
  // before any video is watched.
  pack->setUp(200, 3);
  EXPECT_EQ(pack->progressText->text, "0 of 3 watched");
  // Coins arrive only with every third video. The count then returns to 0, so the sixth video pays
  // a second 200 for a total of 400.
  const int32_t paidAfter[] = {0, 0, 200, 200, 200, 400};
  const char* shows[] = {"1 of 3 watched", "2 of 3 watched", "0 of 3 watched",
                         "1 of 3 watched", "2 of 3 watched", "0 of 3 watched"};
  for (int i = 0; i < 6; ++i) {
    pack->afterWatchedVideo();
    EXPECT_EQ(SaveKeys::TotalCurrency.read(w.world().settings()), paidAfter[i]) << i;
    EXPECT_EQ(pack->progressText->text, shows[i]) << i;
  }
  // Nothing answers that a video can be shown: the pack shows its not-available state.
  EXPECT_FALSE(pack->VideoAvailable->activeSelf());
  EXPECT_TRUE(pack->NoAvailable->activeSelf());
  // Authored nonsense is read as a free single video, with a line naming the pack.
  pack->setUp(-5, 0);
  EXPECT_TRUE(w.logged("coin pack Pouch: -5 coins for 0 videos; read as 0 coins for 1 video"));
  // At least one video is always required, as a count of 0 would leave no video whose end could
  // trigger the payment.
  EXPECT_EQ(pack->videos, 1);
}

}  // namespace
}  // namespace brio
