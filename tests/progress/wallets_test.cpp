// The two coin wallets: balances in the store, labels that show them, and which instance the
// process-wide references hold.
#include <gtest/gtest.h>

#include <limits>

#include "fixture/game_world.h"
#include "fixture/queued_input.h"
#include "progress/CoinManager.h"
#include "core/SaveKeys.h"
#include "progress/TotalCurrency.h"

namespace brio {
namespace {

using test::GameWorld;

// Each test gets a fresh world, so its store starts without either key. The wallets' process-wide
// references outlive a test, but go empty when the object they hold is destroyed.
class WalletsTest : public ::testing::Test {
 protected:
  Settings& store() { return w.world().settings(); }
  Text& label(const char* name) { return *w.scene().create(name).add<Text>(); }
  // The label is joined after add() has woken the wallet and before the first frame starts it, so
  // starting can already show the balance. A null label is allowed.
  TotalCurrency& totalWallet(Text* shows) {
    auto* t = w.scene().create("Total").add<TotalCurrency>();
    t->TotalCurrencytext = Ref<Text>(shows);
    return *t;
  }
  CoinManager& coinWallet(Text* shows) {
    auto* c = w.scene().create("Coins").add<CoinManager>();
    c->cointext = Ref<Text>(shows);
    return *c;
  }
  GameWorld w;
};

TEST_F(WalletsTest, AnEmptyStoreReadsZeroAndTheLabelsShowIt) {
  Text& total = label("TotalLabel");
  Text& coins = label("CoinLabel");
  total.text = coins.text = "stale";
  TotalCurrency& t = totalWallet(&total);
  CoinManager& c = coinWallet(&coins);
  CoinManager& unlabelled = coinWallet(nullptr);
  EXPECT_EQ(t.getCurrencyCount(), 0);
  EXPECT_EQ(unlabelled.availCoins(), 0);
  w.frames(1);
  EXPECT_EQ(total.text, "0");
  EXPECT_EQ(coins.text, "0");
  EXPECT_TRUE(SaveKeys::coinzombies.exists(store()));  // created by the labelled wallet
  EXPECT_EQ(c.key, "coinzombies");
}

TEST_F(WalletsTest, AnUnlabelledCoinWalletDoesNotCreateItsKey) {
  coinWallet(nullptr);
  // The frame starts the wallet; without it the missing key would prove nothing.
  w.frames(1);
  EXPECT_FALSE(SaveKeys::coinzombies.exists(store()));
}

TEST_F(WalletsTest, AddingAndSubtractingWriteTheStoreAndRefreshTheLabel) {
  Text& total = label("TotalLabel");
  Text& coins = label("CoinLabel");
  TotalCurrency& t = totalWallet(&total);
  CoinManager& c = coinWallet(&coins);
  w.frames(1);
  // From an empty store, 0 + 250 = 250 and 250 - 400 = -150. The label follows inside the calls,
  // as no frame runs before it is read.
  t.AddCurrency(250);
  t.SubtractCurrency(400);  // no wallet refuses: the spenders check first
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), -150);
  EXPECT_EQ(t.totalCurrency, -150);
  EXPECT_EQ(total.text, "-150");
  c.addcoins(60);
  c.removecoins(25);
  EXPECT_EQ(SaveKeys::coinzombies.read(store()), 35);
  EXPECT_EQ(coins.text, "35");

  // A direct store write shows only at the next refresh; adding 0 is one.
  SaveKeys::TotalCurrency.write(store(), 1000);
  // The field is a copy from the last refresh and still holds -150, while getCurrencyCount() finds
  // the stored 1000. Code that needs the current balance must call the method.
  EXPECT_EQ(t.totalCurrency, -150);
  EXPECT_EQ(t.getCurrencyCount(), 1000);
  t.AddCurrency(0);
  EXPECT_EQ(total.text, "1000");
}

TEST_F(WalletsTest, BalancesAtTheEndsOfTheirRangeStopThereInsteadOfWrapping) {
  TotalCurrency& t = totalWallet(nullptr);
  CoinManager& c = coinWallet(nullptr);
  w.frames(1);
  struct Case {
    int32_t stored, change;
    int32_t total, coins;  // after adding `change` to each, then the same for subtracting
  };
  const Case cases[] = {
      {INT32_MAX, 1, INT32_MAX, INT32_MAX},
      {INT32_MAX - 5, 100000, INT32_MAX, INT32_MAX},
      {INT32_MIN, -1, INT32_MIN, INT32_MIN},
  };
  for (const Case& k : cases) {
    // Writing the store directly is enough to set up a round, since each change starts from the
    // stored balance and not from the wallet's copy.
    SaveKeys::TotalCurrency.write(store(), k.stored);
    SaveKeys::coinzombies.write(store(), k.stored);
    // In the second case 2147483642 + 100000 = 2147583642 is past INT32_MAX, 2147483647, so the
    // balance ends there. The plain sum does not fit in 32 bits.
    t.AddCurrency(k.change);
    c.addcoins(k.change);
    EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), k.total) << k.stored << " + " << k.change;
    EXPECT_EQ(SaveKeys::coinzombies.read(store()), k.coins) << k.stored << " + " << k.change;
  }
  SaveKeys::TotalCurrency.write(store(), INT32_MIN + 3);
  SaveKeys::coinzombies.write(store(), INT32_MIN + 3);
  t.SubtractCurrency(INT32_MAX);
  c.removecoins(10);
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), INT32_MIN);
  EXPECT_EQ(SaveKeys::coinzombies.read(store()), INT32_MIN);
  // Subtracting the most negative number is the largest addition.
  SaveKeys::coinzombies.write(store(), 0);
  // INT32_MIN has no positive counterpart in 32 bits, so the amount cannot simply be negated and
  // added as an int32_t. 0 + 2147483648 is one past the top and stops at 2147483647.
  c.removecoins(INT32_MIN);
  EXPECT_EQ(SaveKeys::coinzombies.read(store()), INT32_MAX);
}

TEST_F(WalletsTest, StaticIsTheLatestStartedAndInstanceTheFirstWoken) {
  TotalCurrency& first = totalWallet(nullptr);
  w.frames(1);
  EXPECT_EQ(TotalCurrency::Static.get(), &first);
  TotalCurrency& second = totalWallet(nullptr);
  EXPECT_EQ(TotalCurrency::Static.get(), &first);  // not started yet
  w.frames(1);
  EXPECT_EQ(TotalCurrency::Static.get(), &second);

  Text& secondLabel = label("SecondLabel");
  CoinManager& one = coinWallet(nullptr);
  // Both wallets wake while being created, so the order of these two lines decides which one
  // instance holds.
  CoinManager& two = coinWallet(&secondLabel);
  w.frames(1);
  EXPECT_EQ(CoinManager::instance.get(), &one);
  // The 10 coins go to the shared key through the first wallet, which has no label. The second
  // wallet's label keeps the 0 from its own start.
  CoinManager::instance->addcoins(10);
  EXPECT_EQ(secondLabel.text, "0");  // the second label is not refreshed through instance
  w.scene().destroy(one.object());
  w.frames(1);
  EXPECT_FALSE(CoinManager::instance);
  // No frame is needed here: a wallet that wakes while the reference is empty takes it at once.
  CoinManager& three = coinWallet(nullptr);
  EXPECT_EQ(CoinManager::instance.get(), &three);
  EXPECT_NE(CoinManager::instance.get(), &two);
}

TEST_F(WalletsTest, CoinsAddedAfterTheLabelIsGoneStillReachTheStore) {
  Text& total = label("TotalLabel");
  TotalCurrency& t = totalWallet(&total);
  w.frames(1);
  // The wallet's reference to the label goes empty with the object, so a change has to test it
  // again, not just the start.
  w.scene().destroy(total.object());
  w.frames(1);
  t.AddCurrency(5);
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), 5);
}

TEST_F(WalletsTest, StartingSetsTheTimeScaleBackToOne) {
  w.world().time().setTimeScale(0);
  totalWallet(nullptr);
  w.frames(1);
  EXPECT_EQ(w.world().time().timeScale(), 1.0f);
}

TEST_F(WalletsTest, TheDeveloperKeyAddsAHundredThousandOnceAPress) {
  // The key is held through the third frame too, so adding while it is down, instead of when it
  // goes down, would give 200000 or more.
  test::QueuedInput keys;  // P goes down in the second frame and up in the fourth
  keys.frames = {[](Input&) {}, [](Input& in) { in.pressKey(Key::P); }, [](Input&) {},
                 [](Input& in) { in.releaseKey(Key::P); }};
  w.loop().setInputSource(&keys);
  totalWallet(nullptr);
  w.frames(6);
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), 100000);
  // The input source is a local that dies before the world does, so the loop must let go of it
  // first.
  w.loop().setInputSource(nullptr);
}

}  // namespace
}  // namespace brio

namespace brio {
namespace {

// A balance near either end of the 32-bit range stops there; it never wraps to the other sign.
TEST_F(WalletsTest, ChangesPastTheEndsOfTheRangeStopThere) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  Text& total = label("TotalLabel");
  Text& coins = label("CoinLabel");
  TotalCurrency& t = totalWallet(&total);
  CoinManager& c = coinWallet(&coins);
  w.frames(1);
  struct Case {
    int32_t stored, add, subtract, after;
  };
  // The fourth case is 5 - kMin = 2147483653, past the top. The last one stays in range, kMax - 10
  // + 4 = kMax - 6, so a wallet that stops too early fails too.
  for (Case k : {Case{kMax - 5, 100000, 0, kMax}, Case{kMax, 1, 0, kMax}, Case{kMin + 3, 0, 10, kMin},
                 Case{5, 0, kMin, kMax}, Case{kMax - 10, 4, 0, kMax - 6}}) {
    SCOPED_TRACE(testing::Message() << k.stored << " + " << k.add << " - " << k.subtract);
    SaveKeys::TotalCurrency.write(store(), k.stored);
    SaveKeys::coinzombies.write(store(), k.stored);
    if (k.add != 0) {
      t.AddCurrency(k.add);
      c.addcoins(k.add);
    } else {
      t.SubtractCurrency(k.subtract);
      c.removecoins(k.subtract);
    }
    EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), k.after);
    EXPECT_EQ(SaveKeys::coinzombies.read(store()), k.after);
    EXPECT_EQ(total.text, std::to_string(k.after));
    EXPECT_EQ(coins.text, std::to_string(k.after));
  }
}

}  // namespace
}  // namespace brio
