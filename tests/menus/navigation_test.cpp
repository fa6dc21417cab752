// Menu navigation: the back step by menu state, the panel opening rule, the dispatch of
// transition requests by substring, and the main menu's buttons.
#include <gtest/gtest.h>

#include "core/BrioButton.h"
#include "core/BrioTweener.h"
#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "fixture/queued_input.h"
#include "menus/ExitScript.h"
#include "menus/MainMenu.h"
#include "menus/MenuBackButton.h"
#include "core/Menus.h"
#include "menus/MenusTweenHolder.h"

namespace brio {
namespace {

using S = MenuStates;
using Names = std::vector<std::string>;

// One back step: the state pair before it, the transition texts it must request in order, and the
// state pair after it. An empty list means that no transition is requested, not that the check is
// skipped.
struct BackRow {
  S current, previous;
  Names requested;
  S currentAfter, previousAfter;
};

// googletest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of BackRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const BackRow& r, std::ostream* os) {
  *os << "state " << static_cast<int>(r.current) << " after " << static_cast<int>(r.previous);
}

class BackStep : public ::testing::TestWithParam<BackRow> {};

TEST_P(BackStep, RequestsTheTransitionsAndMovesTheState) {
  const BackRow& row = GetParam();
  // The menu state is static and survives from row to row, so both halves are set before the step.
  Menus::set(row.current, row.previous);
  test::BusRecorder tweens{BrioEvents::PlayMenuTween};
  // No scene or component exists here: the step works on the static state and the event bus alone,
  // and the recorder hears its requests at once.
  MenuBackButton::backStep();
  EXPECT_EQ(tweens.heardTexts, row.requested);
  EXPECT_EQ(Menus::currentMenu, row.currentAfter);
  EXPECT_EQ(Menus::previousMenu, row.previousAfter);
}

// The previous state matters as much as the current one: LevelSelection asks for three transitions
// after PlaySelections but for one after mainMenu. The rows also chain: Airport steps to
// LevelSelection with PlaySelections behind it, that pair steps to PlaySelections with mainMenu
// behind it, and a third step reaches the main menu. A row without requests may still move the
// state, as Water after mainMenu does, while loading, InAppMenu and FreeCoinsScene after Exit stay
// as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, BackStep,
    ::testing::Values(
        BackRow{S::PlaySelections, S::mainMenu, {"MainMenu", "PlayerSelection"}, S::mainMenu, S::mainMenu},
        BackRow{S::loading, S::LevelSelection, {}, S::loading, S::LevelSelection},
        BackRow{S::Exit, S::mainMenu, {"MainMenu", "ExitMenu"}, S::mainMenu, S::mainMenu},
        BackRow{S::LevelSelection, S::PlaySelections, {"TotalCurrency", "PlayerSelection", "LevelSelection"},
                S::PlaySelections, S::mainMenu},
        BackRow{S::LevelSelection, S::mainMenu, {"TotalCurrency"}, S::PlaySelections, S::mainMenu},
        BackRow{S::ControllerSelection, S::Airport, {"ControllerSelection", "AirportMenu"}, S::Airport,
                S::LevelSelection},
        BackRow{S::ControllerSelection, S::Sky, {"ControllerSelection", "SkyLevelMenu"}, S::Sky, S::LevelSelection},
        // From the endless ride's button on the main menu, back to the main menu.
        BackRow{S::ControllerSelection, S::mainMenu, {"ControllerSelection", "MainMenu"}, S::mainMenu, S::mainMenu},
        BackRow{S::ControllerSelection, S::LevelSelection, {"ControllerSelection", "LevelSelection"}, S::LevelSelection,
                S::LevelSelection},
        BackRow{S::StoreSelection, S::mainMenu, {"MainMenu", "Store"}, S::mainMenu, S::mainMenu},
        BackRow{S::CreditMenu, S::mainMenu, {"MainMenu", "CreditMenu"}, S::mainMenu, S::mainMenu},
        BackRow{S::InAppMenu, S::mainMenu, {}, S::InAppMenu, S::mainMenu},
        BackRow{S::FreeCoinsScene, S::PlaySelections, {"PlayerSelection", "FreeCurrency"}, S::PlaySelections,
                S::mainMenu},
        BackRow{S::FreeCoinsScene, S::mainMenu, {"MainMenu", "FreeCurrency"}, S::mainMenu, S::mainMenu},
        BackRow{S::FreeCoinsScene, S::Exit, {}, S::FreeCoinsScene, S::Exit},
        BackRow{S::Airport, S::LevelSelection, {"AirportMenu", "LevelSelection"}, S::LevelSelection,
                S::PlaySelections},
        BackRow{S::Jungle, S::LevelSelection, {"JungleMenu", "LevelSelection"}, S::LevelSelection,
                S::PlaySelections},
        BackRow{S::Water, S::LevelSelection, {"WaterLevelMenu", "LevelSelection"}, S::LevelSelection,
                S::PlaySelections},
        BackRow{S::Sky, S::LevelSelection, {"SkyLevelMenu", "LevelSelection"}, S::LevelSelection,
                S::PlaySelections},
        BackRow{S::Water, S::mainMenu, {}, S::LevelSelection, S::PlaySelections},
        BackRow{S::ThemeSelection, S::mainMenu, {"MainMenu", "ThemeMenu"}, S::mainMenu, S::mainMenu}),
    [](const ::testing::TestParamInfo<BackRow>& p) {
      // googletest needs unique test names made of letters, digits and underscores. The name is
      // built from the state pair alone, so a pair may appear in the table once; a second row with
      // the same pair would clash.
      return "From" + std::to_string(static_cast<int>(p.param.current)) + "After" +
             std::to_string(static_cast<int>(p.param.previous));
    });

class MenuScene : public ::testing::Test {
 protected:
  // The menu state outlives a test, so each test of this fixture starts again from the main menu,
  // whatever ran before.
  void SetUp() override { Menus::set(S::mainMenu, S::mainMenu); }
  // The scene keeps the object; callers get a reference that they use while the world w lives.
  SceneObject& panel(const char* name, bool active) {
    SceneObject& o = w.scene().create(name);
    o.setActive(active);
    return o;
  }
  test::GameWorld w;
};

TEST_F(MenuScene, BackAtTheMainMenuAsksWhetherToQuitAsTheExitButtonDoes) {
  SceneObject& exitPanel = panel("ExitMenu", false);
  auto* menu = w.scene().create("Menu").add<MainMenu>();
  menu->ExitMenu = Ref<SceneObject>(&exitPanel);
  w.scene().create("Back").add<MenuBackButton>();
  test::BusRecorder tweens{BrioEvents::PlayMenuTween};
  MenuBackButton::backStep();
  // The exit panel was inactive, so it opens by being activated and just the main menu's
  // transition is requested. The state moves to Exit, which is what the second half of the test
  // steps back from.
  EXPECT_EQ(tweens.heardTexts, Names{"MainMenu"});
  EXPECT_TRUE(exitPanel.activeSelf());
  EXPECT_EQ(Menus::currentMenu, S::Exit);
  // "No" raises the back event: the main menu returns and the state with it.
  tweens.clear();
  // This scene has no ExitScript, so the test raises the back event itself after "No". The exact
  // list below proves a single step: a second one, taken from the main menu, would ask to quit
  // again and leave the state at Exit.
  BrioButton::buttonUp.raise(Sender("No"), {});
  BrioEvents::OnBackButtonPress.raise(Sender(), {});
  EXPECT_EQ(tweens.heardTexts, (Names{"MainMenu", "ExitMenu"}));
  EXPECT_EQ(Menus::currentMenu, S::mainMenu);
}

TEST_F(MenuScene, BackKeysAndBackButtonsStepBackOtherIdsAreOnlyLogged) {
  w.scene().create("Back").add<MenuBackButton>();
  w.frames(1);
  test::BusRecorder tweens{BrioEvents::PlayMenuTween};
  // The id only says that a step back is wanted; where it leads comes from the menu state. That is
  // why all of these ids give the same two requests from CreditMenu, whatever menu they are named
  // after.
  for (const char* id : {"PlayerSelectionBack", "CreditsBack", "StoreBack", "LevelSelectionBack",
                         "ControlSelectionBack", "NoAvailable", "WatchVideoBack", "PortBack", "ForestBack",
                         "WaterBack", "SkyLevelBack", "ThemeBack"}) {
    // The step before has moved the state to the main menu. Without this reset the second id would
    // step back from there and ask for something else.
    Menus::set(S::CreditMenu, S::mainMenu);
    tweens.clear();
    BrioButton::buttonUp.raise(Sender(id), {});
    EXPECT_EQ(tweens.heardTexts, (Names{"MainMenu", "CreditMenu"})) << id;
  }
  Menus::set(S::CreditMenu, S::mainMenu);
  tweens.clear();
  log::Capture lines;
  // "Credits" is the beginning of "CreditsBack" but is no back id itself, so it must reach the log
  // and request nothing.
  BrioButton::buttonUp.raise(Sender("Credits"), {});
  EXPECT_TRUE(tweens.heardTexts.empty());
  EXPECT_TRUE(lines.contains("Credits"));
  // The back key steps back on its release, not on its press.
  test::QueuedInput keys;
  // One entry is used up per frame: the first frame sees the press, the second the release, which
  // lets the two checks below tell them apart.
  keys.frames.push_back([](Input& in) { in.pressKey(kBackKey); });
  keys.frames.push_back([](Input& in) { in.releaseKey(kBackKey); });
  w.loop().setInputSource(&keys);
  w.frames(1);
  EXPECT_TRUE(tweens.heardTexts.empty());
  w.frames(1);
  EXPECT_EQ(tweens.heardTexts, (Names{"MainMenu", "CreditMenu"}));
  // The world belongs to the fixture and outlives the local keys, so the pointer is taken back
  // before keys is destroyed.
  w.loop().setInputSource(nullptr);
}

TEST_F(MenuScene, APanelOpensByActivationOnceAndByItsTransitionAfterwards) {
  SceneObject& bikes = panel("PlayerSelection", false);
  auto* menu = w.scene().create("Menu").add<MainMenu>();
  menu->PlayerSelection = Ref<SceneObject>(&bikes);
  test::BusRecorder tweens{BrioEvents::PlayMenuTween};
  // The panel is inactive, so it is activated and no transition of its own is requested; the list
  // holds the main menu's alone.
  BrioButton::buttonUp.raise(Sender("Play"), {});
  EXPECT_TRUE(bikes.activeSelf());
  EXPECT_EQ(tweens.heardTexts, Names{"MainMenu"});
  EXPECT_EQ(Menus::currentMenu, S::PlaySelections);
  EXPECT_EQ(Menus::previousMenu, S::mainMenu);
  tweens.clear();
  // Now the panel is already active and activating it would show nothing new, so its transition is
  // requested as well.
  BrioButton::buttonUp.raise(Sender("Play"), {});
  EXPECT_EQ(tweens.heardTexts, (Names{"MainMenu", "PlayerSelection"}));
  // A missing panel is opened by its transition alone.
  tweens.clear();
  BrioButton::buttonUp.raise(Sender("Store"), {});
  EXPECT_EQ(tweens.heardTexts, (Names{"MainMenu", "Store"}));
  EXPECT_EQ(Menus::currentMenu, S::StoreSelection);
  tweens.clear();
  // "Playing" contains "Play", yet nothing happens. Button ids need the full text, unlike
  // transition requests, which match by substring in the next test.
  BrioButton::buttonUp.raise(Sender("Playing"), {});
  EXPECT_TRUE(tweens.heardTexts.empty()) << "main-menu ids compare exactly";
}

TEST_F(MenuScene, ARequestPlaysEveryRecordWhoseNameContainsIt) {
  auto tweener = [&](const char* name) {
    auto* t = w.scene().create(name).add<BrioTweener>();
    // A tween that played on start would swap its ends during the first frame, before any request
    // is made.
    t->PlayTweenOnStart = false;
    t->UseSlidersForPosition = false;
    t->tweenBegin = {0, 0, 0};
    t->tweenFinish = {1, 0, 0};
    return t;
  };
  BrioTweener* main = tweener("MainTween");
  BrioTweener* loadingA = tweener("LoadingA");
  BrioTweener* loadingB = tweener("LoadingB");
  auto* holder = w.scene().create("Holder").add<MenusTweenHolder>();
  // loadingB is listed in two records on purpose, so that a request matching both plays it twice.
  holder->MenuTweens = {{"MainMenu", {Ref<BrioTweener>(main)}},
                        {"Loading", {Ref<BrioTweener>(loadingA), Ref<BrioTweener>(loadingB)}},
                        {"LoadingScreen", {Ref<BrioTweener>(loadingB)}}};
  w.frames(1);
  // Playing swaps the two ends of a tween, so begin.x turns from 0 to 1. The test sees whether the
  // number of plays was odd, not the number itself.
  auto reversed = [](BrioTweener* t) { return t->tweenBegin.x == 1; };
  struct Case {
    const char* request;
    bool main, a, b;
  };
  // A request for "Loading" also plays "LoadingScreen": B is reversed twice and ends as it was.
  for (Case c : {Case{"Nothing", false, false, false}, Case{"Main", true, false, false},
                 Case{"Loading", false, true, false}, Case{"Screen", false, false, true},
                 Case{"mainmenu", false, false, false}}) {
    // The swapped ends stay swapped after a play, so they are put back before the next request.
    for (BrioTweener* t : {main, loadingA, loadingB}) t->tweenBegin = {0, 0, 0}, t->tweenFinish = {1, 0, 0};
    BrioEvents::PlayMenuTween.raise(Sender(c.request), {});
    EXPECT_EQ(reversed(main), c.main) << c.request;
    EXPECT_EQ(reversed(loadingA), c.a) << c.request;
    EXPECT_EQ(reversed(loadingB), c.b) << c.request;
  }
  // The requests must leave the time scale at its normal value.
  EXPECT_EQ(w.world().time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace brio

namespace brio {
namespace {

TEST(ExitQuestion, HidesTheCoinsWhileAskedAndQuitsOnYes) {
  test::GameWorld w;
  Menus::set(MenuStates::Exit, MenuStates::mainMenu);
  SceneObject& coins = w.scene().create("TotalCurrency");
  SceneObject& panel = w.scene().create("ExitMenu");
  // TotalCoin has to be set before the panel opens, since the coins are hidden on activation,
  // before any frame runs.
  panel.setActive(false);
  panel.add<ExitScript>()->TotalCoin = Ref<SceneObject>(&coins);
  panel.setActive(true);
  EXPECT_FALSE(coins.activeSelf());
  // The coins must stay hidden in later frames too, as long as the question is open.
  w.frames(2);
  EXPECT_FALSE(coins.activeSelf());
  BrioButton::buttonUp.raise(Sender("Yess"), {});
  EXPECT_FALSE(w.world().device().quitRequested()) << "ids compare exactly";
  // "No" steps back to the main menu; the coins come back with it.
  w.scene().create("Back").add<MenuBackButton>();
  w.frames(1);
  // The ExitScript of the open panel and the MenuBackButton work together here: "No" alone is
  // enough to step back, with no back event raised by the test.
  BrioButton::buttonUp.raise(Sender("No"), {});
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);
  // The coins return during a frame, once the state has left Exit, and not within the button event
  // itself.
  w.frames(1);
  EXPECT_TRUE(coins.activeSelf());
  // The test never deactivates the panel, so its script still listens and the exact id now asks
  // the device to quit.
  BrioButton::buttonUp.raise(Sender("Yes"), {});
  EXPECT_TRUE(w.world().device().quitRequested());
}

}  // namespace
}  // namespace brio
