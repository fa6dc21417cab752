// The results screen: score and coins from the race time, the best score, the reveal sequence,
// opening the next level and theme, the gift panel and the buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "ads/AdsController.h"
#include "core/BrioButton.h"
#include "engine/ads/house_ads.h"
#include "engine/settings/open_settings.h"
#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"
#include "hud/GameEnd.h"
#include "hud/INGameUI.h"
#include "progress/CoinManager.h"
#include "core/SaveKeys.h"

namespace brio {
namespace {

using test::ContentDir;
using test::GameWorld;

// Runs the results screen on a small written level and checks what it shows, stores and raises,
// frame by frame. The scene joins its components by object id, so an id and the references to it
// must change together. A race ends by setting the static race time and switching the results
// object on; the screen then takes one step a frame, and the tests read labels, active flags and
// the settings store in between. Loading the level again gives a new screen over the same store,
// which lets one case build on the last.
const char* const kLevel = R"({"objects": [
  {"id": 1, "name": "UI", "components": [{"type": "INGameUI", "LevelCompleteMenu": {"object": 2},
    "earnedcoins": {"component": [3, "Text"]}, "complete": {"object": 4}, "gift": {"object": 5},
    "airport": {"object": 6}, "forest": {"object": 7}, "water": {"object": 8}}]},
  {"id": 2, "name": "LevelComplete", "parent": 1, "components": [{"type": "GameEnd",
    "finalScore": {"component": [10, "Text"]}, "bestScore": {"component": [11, "Text"]},
    "ErnedCurrencyText": {"component": [12, "Text"]}, "LevelTime": {"component": [13, "Text"]},
    "Retrytext": {"component": [14, "Text"]}, "buttonGroup": {"object": 15}, "newSticker": {"object": 16},
    "Stars": [{"object": 17}, {"object": 18}, {"object": 19}], "NextTarget": {"component": [20, "Text"]}}]},
  {"id": 3, "name": "Earned", "parent": 1, "components": [{"type": "Text"}]},
  {"id": 4, "name": "Complete", "parent": 1, "active": false},
  {"id": 5, "name": "Gift", "parent": 1, "active": false},
  {"id": 6, "name": "Airport", "parent": 1, "active": false},
  {"id": 7, "name": "Forest", "parent": 1, "active": false},
  {"id": 8, "name": "Water", "parent": 1, "active": false},
  {"id": 9, "name": "Coins", "components": [{"type": "CoinManager"}]},
  {"id": 10, "name": "Score", "parent": 2, "components": [{"type": "Text"}]},
  {"id": 11, "name": "Best", "parent": 2, "components": [{"type": "Text"}]},
  {"id": 12, "name": "Currency", "parent": 2, "components": [{"type": "Text"}]},
  {"id": 13, "name": "Time", "parent": 2, "components": [{"type": "Text"}]},
  {"id": 14, "name": "Retries", "parent": 2, "components": [{"type": "Text"}]},
  {"id": 15, "name": "Buttons", "parent": 2},
  {"id": 16, "name": "NewBest", "parent": 2},
  {"id": 17, "name": "Star1", "parent": 2},
  {"id": 18, "name": "Star2", "parent": 2},
  {"id": 19, "name": "Star3", "parent": 2},
  {"id": 20, "name": "NextTarget", "parent": 2, "components": [{"type": "Text"}]},
  {"id": 21, "name": "StarTargets", "components": [{"type": "LevelStars", "ThreeStars": 20, "TwoStars": 40, "OneStar": 80}]}
]})";

class GameEndTest : public ::testing::Test {
 protected:
  GameEndTest() {
    // The build list and both scenes have to be on disk before the world that reads this directory
    // loads a level.
    dir.writeBuildList({"Level", "MainMenu"});
    dir.writeScene("Level", kLevel);
    dir.writeScene("MainMenu", R"({"objects": []})");
    w = std::make_unique<GameWorld>(dir.path());
    EXPECT_TRUE(w->load("Level"));
  }
  // Completes a race of `seconds`: the HUD opens the results screen, which starts next frame.
  void finish(float seconds) {
    // The race time is a static, so it outlives a reload and has to be set anew for each race,
    // before the screen starts and works out its rewards from it.
    INGameUI::currentRaceTime = seconds;
    object("LevelComplete").setActive(true);
    w->frames(1);
  }
  // The reference belongs to the level loaded now; after another load the name has to be looked up
  // again.
  SceneObject& object(const char* name) { return w->object(name); }
  std::string text(const char* name) { return object(name).get<Text>()->text; }
  Settings& store() { return w->world().settings(); }

  // Declared before the world, so it is destroyed after it and the content stays in place for as
  // long as the world lives.
  ContentDir dir;
  std::unique_ptr<GameWorld> w;
};

// The score is the race time's; the coins are the stars' (25 garage coins and a speed bonus of 10
// Coins a star), so a long level pays as well as a short one at its own targets.
TEST_F(GameEndTest, TheRaceTimeGivesTheScoreAndTheStarsGiveTheCoins) {
  struct Case {
    float seconds;
    const char* score;
    int32_t coins, wallet;
  };
  // 40 s lies exactly on the two-star limit and still earns two: score 1000 / 40 = 25, garage
  // coins 2 × 25 = 50, wallet 2 × 10 = 20. 2000 s is far past the one-star limit but keeps one
  // star, and its score of 0.5 is cut to 0. 2.5 s scores 400 yet pays no more than three stars do.
  for (Case c : {Case{40, "25", 50, 20}, Case{20, "50", 75, 30}, Case{2000, "0", 25, 10}, Case{2.5f, "400", 75, 30}}) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s");
    // The store survives the reload at the end of each case, so both sums go back to zero to leave
    // just this race's earnings in them.
    SaveKeys::coinzombies.write(store(), 0);
    SaveKeys::TotalCurrency.write(store(), 0);
    finish(c.seconds);
    EXPECT_EQ(SaveKeys::coinzombies.read(store()), c.coins);
    EXPECT_EQ(text("Earned"), std::to_string(c.coins));
    EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), 0);  // paid at the buttons step
    // The retries, the scores, the wallet amount and the buttons take a frame each; the fifth
    // frame is spare.
    w->frames(5);
    EXPECT_EQ(text("Score"), c.score);
    EXPECT_EQ(text("Currency"), std::to_string(c.wallet));
    EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), c.wallet);
    object("LevelComplete").setActive(false);
    ASSERT_TRUE(w->load("Level"));  // a fresh screen for the next race
  }
}

// A punch every 0.1 s, the whole count within 1.5 s however many coins are paid.
TEST_F(GameEndTest, TheStarsEarnedShowOneEachWithTheNextTarget) {
  struct Case {
    float time;
    int stars;
    const char* next;
  };
  // 19 s is inside the three-star time. 33 s misses 20 but beats 40, so two stars show and the
  // label names the time for the third. 80 s sits on the one-star limit and still counts.
  for (Case c : {Case{19, 3, "All three stars!"}, Case{33, 2, "Next: 3 stars in 20 s"}, Case{80, 1, "Next: 2 stars in 40 s"}}) {
    SCOPED_TRACE(c.time);
    // The new world is built before the assignment destroys the old one, so for a moment two of
    // them exist.
    w = std::make_unique<GameWorld>(dir.path());
    ASSERT_TRUE(w->load("Level"));
    finish(c.time);
    // Star k is on exactly when k does not exceed the stars earned: for 33 s the first two are on
    // and the third is off.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(object(("Star" + std::to_string(k)).c_str()).activeSelf(), k <= c.stars) << k;
    EXPECT_EQ(text("NextTarget"), c.next);
  }
}

// Before the start: the HUD's label reads the level's targets, and stays empty without them.
TEST(StarTargetsLabel, ShowsTheLevelsStarTimesBeforeTheStart) {
  ContentDir dir;
  dir.writeBuildList({"WithStars", "WithoutStars"});
  // The label points at the Text on its own object. The authored text is there to be replaced: if
  // the component did nothing, it would still be showing and both checks would fail.
  const std::string label = R"({"id": 1, "name": "StarTargets", "components": [{"type": "Text", "text": "authored"},
    {"type": "StarTargets", "label": {"component": [1, "Text"]}}]})";
  dir.writeScene("WithStars", R"({"objects": [)" + label + R"(,
    {"id": 2, "name": "Targets", "components": [{"type": "LevelStars", "ThreeStars": 30, "TwoStars": 36, "OneStar": 45}]}]})");
  // The same label with no LevelStars in the scene, so there are no targets to read.
  dir.writeScene("WithoutStars", R"({"objects": [)" + label + "]}");
  GameWorld w(dir.path());
  ASSERT_TRUE(w.load("WithStars"));
  w.frames(1);
  EXPECT_EQ(w.object("StarTargets").get<Text>()->text, "3 stars 30 s \u00b7 2 stars 36 s \u00b7 1 star 45 s");
  ASSERT_TRUE(w.load("WithoutStars"));
  w.frames(1);
  EXPECT_EQ(w.object("StarTargets").get<Text>()->text, "");
}

TEST_F(GameEndTest, TheCoinsPaidAreCountedInAsPunchesWithinASecondAndAHalf) {
  struct Case {
    float seconds;
    int punches;  // one for each coin paid through the coin manager
    double countSeconds;
  };
  // The three payouts differ threefold but take the same time, so the gap between punches shrinks
  // with the amount: 1.5 s / 25 is 0.06 s, and 1.5 s / 75 is 0.02 s, one punch in each frame.
  for (Case c : {Case{40, 50, 1.5}, Case{20, 75, 1.5}, Case{2000, 25, 1.5}}) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s");
    // Listening starts before the race ends, so a punch raised in the very first frame is counted
    // too. A recorder made inside the loop starts each case from zero.
    test::BusRecorder calls{BrioEvents::BrioTweenCall};
    finish(c.seconds);
    // Starts at one because finishing the race has already run a frame.
    int frames = 1;
    // The limit of 200 frames turns a counter that stalls into a failed check instead of an
    // endless loop.
    for (; frames < 200 && calls.count() < c.punches; ++frames) w->frames(1);
    EXPECT_EQ(calls.count(), c.punches);
    // At 50 frames a second, after the frames the screen and the counter take to start.
    EXPECT_GE(frames, c.countSeconds * 50);
    // For a count of 1.5 s this allows 75 + 4 = 79 frames.
    EXPECT_LE(frames, c.countSeconds * 50 + 4);
    // Two more seconds, to show that the count ends and no late punch follows.
    w->frames(100);
    EXPECT_EQ(calls.count(), c.punches);
    for (const std::string& t : calls.heardTexts) EXPECT_EQ(t, "atomPunch");
    object("LevelComplete").setActive(false);
    ASSERT_TRUE(w->load("Level"));
  }
}

TEST(GameEndStore, ACompletedLevelRefreshesTheLastGoodCopyOfTheStore) {
  // Three separate directories: the level, the live store, and an empty place where the copy is
  // opened by itself.
  ContentDir content, data, check;
  content.writeBuildList({"Level"});
  content.writeScene("Level", kLevel);
  GameWorld w(content.path(), false, 1, openSqliteSettings(data.path()));
  ASSERT_TRUE(w.load("Level"));
  INGameUI::currentRaceTime = 40;
  w.object("LevelComplete").setActive(true);
  // Far enough to pass the buttons step, where the wallet is paid; the copy has to hold that
  // payment as well as the score.
  w.frames(6);
  ASSERT_EQ(SaveKeys::TotalCurrency.read(w.world().settings()), 20);

  // What a crash now would leave to recover from.
  std::filesystem::copy_file(data.path() + "/settings.last-good.db", check.path() + "/settings.db");
  // The copy is opened from its own directory while the live store is still in use, so the values
  // read here come from the copy and not from the live file.
  auto copy = openSqliteSettings(check.path());
  EXPECT_EQ(SaveKeys::TotalCurrency.read(*copy), 20);
  EXPECT_EQ(SaveKeys::BestScore("Level").read(*copy), 25);
}

TEST_F(GameEndTest, TheBestScoreIsKeptUntilAFasterRunAndANewBestShowsTheBadge) {
  struct Case {
    float seconds;
    const char* best;
    bool badge;
  };
  // The order matters, because the best score carries over from case to case. 20 s sets 50; 40 s
  // scores 25 and changes nothing; 10 s raises it to 100; the second 20 s run scores 50 again, now
  // below the best, and gets no badge.
  for (Case c : {Case{20, "50", true}, Case{40, "50", false}, Case{10, "100", true}, Case{20, "100", false}}) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s");
    finish(c.seconds);
    w->frames(3);
    EXPECT_FALSE(object("NewBest").activeSelf()) << "hidden until the buttons step";
    w->frames(2);
    EXPECT_EQ(text("Best"), c.best);
    EXPECT_EQ(SaveKeys::BestScore("Level").read(store()), std::stoi(c.best));
    EXPECT_EQ(object("NewBest").activeSelf(), c.badge);
    ASSERT_TRUE(w->load("Level"));
  }
}

TEST_F(GameEndTest, ARunThatEqualsTheBestShowsNoBadge) {
  // 20 s scores 1000 / 20 = 50, the stored best exactly, so this pins the comparison as strictly
  // greater.
  SaveKeys::BestScore("Level").write(store(), 50);
  finish(20);
  w->frames(5);
  EXPECT_EQ(text("Best"), "50");
  EXPECT_FALSE(object("NewBest").activeSelf());
}

TEST_F(GameEndTest, LabelsAppearOneAFrameThenTheButtons) {
  // The count is a static shared with the rest of the game; the clamp is written back to it, not
  // just shown, as the check on the field below proves.
  Brio::RetryCountLeft = 7;  // above the total: clamped before it is shown
  // 1000 / 12.5 gives the score of 80, and a time under 20 s earns three stars, so 30 for the
  // wallet.
  finish(12.5f);
  EXPECT_EQ(text("Time"), "0:12.50");
  EXPECT_EQ(text("Retries"), "");
  EXPECT_FALSE(object("Buttons").activeSelf());
  w->frames(1);
  EXPECT_EQ(text("Retries"), "5");
  EXPECT_EQ(Brio::RetryCountLeft, 5);
  EXPECT_EQ(text("Score"), "");
  w->frames(1);
  EXPECT_EQ(text("Score"), "80");
  EXPECT_EQ(text("Best"), "80");
  EXPECT_EQ(text("Currency"), "");
  w->frames(1);
  EXPECT_EQ(text("Currency"), "30");
  EXPECT_FALSE(object("Buttons").activeSelf());
  w->frames(1);
  EXPECT_TRUE(object("Buttons").activeSelf());
  EXPECT_TRUE(object("NewBest").activeSelf()) << "the first score of a level is a new best";
}

TEST_F(GameEndTest, FinishingALevelOpensTheNextAndTheLastOpensTheNextTheme) {
  struct Case {
    int32_t theme, level;
    bool forest, water;
    const char* prefix;  // nullptr: no "themename" stored
    const char* marker;  // the key of the next level's marker
  };
  // The last level has index 7 in theme 0 and 8 in theme 1, so level 7 opens the forest from the
  // first theme but nothing from the second. The marker's key is the stored prefix followed by the
  // level plus one: 7 gives Theme_8, and with no prefix stored 3 gives plain 4.
  for (Case c : {Case{0, 7, true, false, "Theme_", "Theme_8"}, Case{1, 7, false, false, "Theme_", "Theme_8"},
                 Case{1, 8, false, true, "Theme_", "Theme_9"}, Case{0, 2, false, false, "Theme_", "Theme_3"},
                 Case{0, 3, false, false, nullptr, "4"}, Case{2, 0, false, false, "", "1"}}) {
    SCOPED_TRACE(testing::Message() << "theme " << c.theme << ", level " << c.level);
    // A world of its own for each case, so a theme opened by one case does not show as open in the
    // next.
    GameWorld fresh(dir.path());
    Settings& s = fresh.world().settings();
    SaveKeys::selecttheme.write(s, c.theme);
    SaveKeys::select(c.theme).write(s, c.level);
    if (c.prefix) SaveKeys::themename.write(s, c.prefix);
    ASSERT_TRUE(fresh.load("Level"));
    INGameUI::currentRaceTime = 30;
    fresh.object("LevelComplete").setActive(true);
    fresh.frames(1);
    EXPECT_EQ(SaveKeys::forest.isMarked(s), c.forest);
    EXPECT_EQ(SaveKeys::water.isMarked(s), c.water);
    EXPECT_TRUE(s.hasKey(c.marker)) << c.marker;
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(s.getInt(c.marker, -1), 0);
  }
}

TEST_F(GameEndTest, NextOpensThePanelOfTheSelectedTheme) {
  finish(30);
  GameEnd& screen = *object("LevelComplete").get<GameEnd>();
  // Changed after the screen has started: the panel follows the theme stored at the moment of the
  // call.
  SaveKeys::selecttheme.write(store(), 1);
  screen.next();
  EXPECT_TRUE(object("Forest").activeSelf());
  EXPECT_FALSE(object("Airport").activeSelf());
  SaveKeys::selecttheme.write(store(), 2);
  screen.next();
  EXPECT_TRUE(object("Water").activeSelf());
}

TEST_F(GameEndTest, AReadyVideoShowsTheGiftPanelOtherwiseThePlainOne) {
  finish(30);
  // No AdsController exists in this level yet, so there is no video to offer.
  EXPECT_TRUE(object("Complete").activeSelf());
  EXPECT_FALSE(object("Gift").activeSelf());

  ASSERT_TRUE(w->load("Level"));
  w->scene().create("Ads").add<AdsController>();
  w->frames(100);  // start-up and a loaded video
  finish(30);
  EXPECT_TRUE(object("Gift").activeSelf());
  EXPECT_FALSE(object("Complete").activeSelf());
  // One, although two levels were completed: the finish without a controller is not in the count.
  EXPECT_EQ(SaveKeys::compvid.read(store()), 1);
}

TEST_F(GameEndTest, TheStartSoundsTheEndAndStopsTheEngine) {
  test::BusRecorder sounds{BrioEvents::PlaySingleShotSound};
  test::BusRecorder stops{BrioEvents::StopLoopSound};
  finish(30);
  EXPECT_EQ(sounds.heardTexts, std::vector<std::string>{"GameEnd"});
  EXPECT_EQ(stops.heardTexts, std::vector<std::string>{"EngineSound"});
  // Runs the rest of the reveal, which must not raise either event a second time.
  w->frames(5);
  EXPECT_EQ(sounds.count(), 1) << "once per screen";
  EXPECT_EQ(stops.count(), 1);
}

// The seventh completion's forced video uses up the loaded one before the gift offer asks.
TEST_F(GameEndTest, TheSeventhCompletionShowsItsVideoBeforeTheGiftOfferAsksForOne) {
  HouseAds& ads = w->backends().ads();
  ASSERT_TRUE(w->load("Level"));
  w->scene().create("Ads").add<AdsController>();
  w->frames(100);
  // Without a loaded video the plain panel would show anyway and the checks below would prove
  // nothing.
  ASSERT_TRUE(ads.isRewardedVideoAvailable());
  // Six are counted already, so this finish is the seventh; it shows the video and sets the count
  // back to 0.
  SaveKeys::compvid.write(store(), 6);
  finish(30);
  EXPECT_EQ(ads.screen().kind, AdScreen::Kind::RewardedVideo) << "the forced video";
  EXPECT_EQ(SaveKeys::compvid.read(store()), 0);
  EXPECT_TRUE(object("Complete").activeSelf()) << "no second video to offer";
  EXPECT_FALSE(object("Gift").activeSelf());
}

TEST_F(GameEndTest, TheWalletCreditStopsAtTheTopOfTheRange) {
  // One below the largest value. Three stars pay 30 Coins, and a plain addition would overflow a
  // signed 32-bit integer, so the credit has to stop at 2147483647.
  SaveKeys::TotalCurrency.write(store(), std::numeric_limits<int32_t>::max() - 1);
  finish(20);  // earns 2
  w->frames(5);
  EXPECT_EQ(SaveKeys::TotalCurrency.read(store()), std::numeric_limits<int32_t>::max());
}

TEST_F(GameEndTest, ButtonsReplayOrLeave) {
  finish(30);
  log::Capture capture;
  // The screen accepts FB and a sender without a name quietly. A name it does not know ends in the
  // branch that logs, which the third raise shows.
  BrioButton::buttonUp.raise(Sender("FB"), EventArgs{});
  BrioButton::buttonUp.raise(Sender(), EventArgs{});
  EXPECT_FALSE(capture.contains("fb"));
  BrioButton::buttonUp.raise(Sender("Other"), EventArgs{});
  EXPECT_TRUE(capture.contains("fb"));
  // Taken before the press, as the reload destroys the object; the reference then tests false
  // instead of dangling.
  Ref<SceneObject> screen(&object("LevelComplete"));
  BrioButton::buttonUp.raise(Sender("PlayAgain"), EventArgs{});
  // The screen is hidden within the press itself, while the reload needs the frames that follow.
  EXPECT_FALSE(screen->activeSelf());
  w->frames(3);
  EXPECT_FALSE(screen);  // the level was reloaded
  EXPECT_EQ(w->world().scenes().activeName(), "Level");
}

}  // namespace
}  // namespace brio
