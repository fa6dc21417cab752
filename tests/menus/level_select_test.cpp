// Level selection: the level buttons made from one authored button, the area and level choices,
// the control mode, and the theme scheme's chooser and level lists.
#include <gtest/gtest.h>

#include "core/BrioButton.h"
#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "menus/ControllerSelection.h"
#include "menus/LevelButtonCreator.h"
#include "menus/LevelHandler.h"
#include "menus/LevelSelectScript.h"
#include "menus/MainLevelSelect.h"
#include "core/Menus.h"
#include "menus/ThemeManager.h"
#include "core/SaveKeys.h"

namespace brio {
namespace {

using S = MenuStates;
using Names = std::vector<std::string>;

// Builds the menu scripts by hand in a test world, presses buttons by raising BrioButton::buttonUp
// with an id, and checks what follows: the stored key, the panel switched on, the PlayMenuTween
// texts and the current and previous menu. The choices run from area to level to control mode to
// loading, and each test starts at its own step by setting Menus first. Menus is static and
// outlives a world, so SetUp puts it back to the main menu before each test. Tests that loop over
// cases with stored choices make a fresh world for each.
class LevelSelection : public ::testing::Test {
 protected:
  void SetUp() override { Menus::set(S::mainMenu, S::mainMenu); }
  Settings& store() { return w.world().settings(); }
  // A panel that starts hidden, so that a test can see a script switch it on.
  SceneObject& inactive(const char* name) {
    SceneObject& o = w.scene().create(name);
    o.setActive(false);
    return o;
  }
  test::GameWorld w;
};

TEST_F(LevelSelection, LevelButtonsAreClonedAndNumberedOnFromTheAuthoredOne) {
  struct Case {
    const char* first;
    int32_t count;
    Names clones;
    int32_t startingAfter, countAfter;
  };
  // The count includes the authored button: AirportLevel_1 with 20 gives 19 clones, numbered 2 to
  // 20. Afterwards startingNumber is the first clone's number and ObjToCreateCount has that number
  // added, as in 4 + 3 = 7 for WaterLevel_3. A name without a number after an underscore gives no
  // clones and leaves 0 and 20.
  Names twoToTwenty, twentyTwoToForty;
  for (int i = 2; i <= 20; ++i) twoToTwenty.push_back("AirportLevel_" + std::to_string(i));
  for (int i = 22; i <= 40; ++i) twentyTwoToForty.push_back("SkyLevel_" + std::to_string(i));
  for (const Case& c : {Case{"AirportLevel_1", 20, twoToTwenty, 2, 22}, Case{"SkyLevel_21", 20, twentyTwoToForty, 22, 42},
                        Case{"WaterLevel_1", 1, {}, 2, 3}, Case{"WaterLevel_3", 3, {"WaterLevel_4", "WaterLevel_5"}, 4, 7},
                        Case{"LevelButton", 20, {}, 0, 20}, Case{"Level_x", 20, {}, 0, 20}}) {
    SceneObject& panel = w.scene().create(std::string("Panel") + c.first);
    SceneObject& first = w.scene().create(c.first);
    first.add<RectTransform>()->anchoredPosition = {-300, 100};
    first.transform().setParent(&panel.transform(), false);
    auto* creator = panel.add<LevelButtonCreator>();
    creator->FirstButton = Ref<SceneObject>(&first);
    creator->ObjToCreateCount = c.count;
    creator->columns = 5;
    creator->spacing = {150, 120};
    // The clones are looked for after this frame, so the first button, count, columns and spacing
    // must all be set before it.
    w.frames(1);
    Names made;
    for (Transform* child : panel.transform().children()) {
      if (&child->object() != &first) made.push_back(child->object().name());
    }
    EXPECT_EQ(made, c.clones) << c.first;
    EXPECT_EQ(creator->startingNumber, c.startingAfter) << c.first;
    EXPECT_EQ(creator->ObjToCreateCount, c.countAfter) << c.first;
    // Child 0 is the authored button, so the fifth clone is child 5. The guard keeps the shorter
    // cases from indexing past their children.
    if (c.clones.size() >= 5) {
      // Rows of five: the fifth clone starts the second row under the first button.
      const auto* r = panel.transform().children()[5]->object().get<RectTransform>();
      EXPECT_EQ(r->anchoredPosition.x, -300);
      // One row down from the first button: 100 - 120 = -20.
      EXPECT_EQ(r->anchoredPosition.y, -20);
    }
    // Started again, it makes no more.
    panel.setActive(false);
    // ObjToCreateCount has grown by now, from 20 to 22 in the first case, so a second pass over it
    // would show up as extra children.
    panel.setActive(true);
    w.frames(1);
    EXPECT_EQ(panel.transform().children().size(), c.clones.size() + 1) << c.first;
  }
}

TEST_F(LevelSelection, AnAreaIsStoredItsMenuSlidesAwayAndItsPanelOpens) {
  struct Case {
    const char* id;
    int32_t area;
    const char* panel;
    S state;
  };
  for (Case c : {Case{"Airport", 0, "AirportMenu", S::Airport}, Case{"Jungle", 1, "JungleMenu", S::Jungle},
                 Case{"Water", 2, "WaterLevelMenu", S::Water}, Case{"Sky", 3, "SkyLevelMenu", S::Sky}}) {
    // A fresh world for each case, so that no stored area or open panel is left from the one
    // before.
    test::GameWorld fresh;
    Menus::set(S::LevelSelection, S::PlaySelections);
    SceneObject& panel = fresh.scene().create(c.panel);
    panel.setActive(false);
    auto* select = fresh.scene().create("Areas").add<MainLevelSelect>();
    // One panel fills all four slots, so a case needs no objects for the other areas.
    select->AirportMenu = select->JungleMenu = select->WaterLevels = select->SkyLevels = Ref<SceneObject>(&panel);
    // The recorder hears only what is raised after it is made, so it comes before the press.
    test::BusRecorder tweens{BrioEvents::PlayMenuTween};
    BrioButton::buttonUp.raise(Sender(c.id), {});
    EXPECT_EQ(SaveKeys::Area.read(fresh.world().settings()), c.area) << c.id;
    EXPECT_EQ(tweens.heardTexts, Names{"LevelSelection"}) << c.id;
    EXPECT_TRUE(panel.activeSelf()) << c.id;
    EXPECT_EQ(Menus::currentMenu, c.state);
    EXPECT_EQ(Menus::previousMenu, S::LevelSelection);
    // Chosen again while its panel is up: the panel's transition instead.
    tweens.clear();
    // The panel is still active from the first press, and that is what makes the script send the
    // panel's name as a second tween.
    BrioButton::buttonUp.raise(Sender(c.id), {});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(tweens.heardTexts, (Names{"LevelSelection", c.panel})) << c.id;
  }
}

TEST_F(LevelSelection, ALevelOfAnyAreaIsStoredAndTheControlModeComesUp) {
  SceneObject& control = inactive("ControllerSelection");
  auto* levels = w.scene().create("Levels").add<LevelSelectScript>();
  // In this menu the LoadingScene slot holds the control mode panel, which is what a chosen level
  // opens.
  levels->LoadingScene = Ref<SceneObject>(&control);
  w.frames(1);
  // The current menu decides which panel slides: with Airport on screen the tween text is
  // AirportMenu. It also becomes the previous menu after the press.
  Menus::set(S::Airport, S::LevelSelection);
  test::BusRecorder tweens{BrioEvents::PlayMenuTween};
  BrioButton::buttonUp.raise(Sender("AirportLevel_1"), {});
  EXPECT_EQ(SaveKeys::LevelName.read(store()), "AirportLevel_1");
  EXPECT_EQ(tweens.heardTexts, Names{"AirportMenu"}) << "only the panel on screen slides";
  EXPECT_TRUE(control.activeSelf());
  EXPECT_EQ(Menus::currentMenu, S::ControllerSelection);
  EXPECT_EQ(Menus::previousMenu, S::Airport);

  // isLevelId is given only the id, so it judges the name and not whether the level can be loaded.
  // Upper and lower case matter, and an area's name alone is not a level.
  for (const char* id : {"SkyLevel_1", "ForestLevel_2", "WaterLevel_7", "EndlessRide"}) EXPECT_TRUE(LevelSelectScript::isLevelId(id)) << id;
  for (const char* id : {"JungleLevel_1", "Level_1", "Airport", "airportlevel_1"}) {
    EXPECT_FALSE(LevelSelectScript::isLevelId(id)) << id;
  }
  // A level not in the build list stays unchosen, with a line that names it.
  log::Capture lines;
  // Drops the tween of the first press, so an empty list below means the refused level sent none.
  tweens.clear();
  BrioButton::buttonUp.raise(Sender("SkyLevel_3"), {});
  EXPECT_EQ(SaveKeys::LevelName.read(store()), "AirportLevel_1");
  EXPECT_TRUE(tweens.heardTexts.empty());
  EXPECT_TRUE(lines.contains("level \"SkyLevel_3\" is not in the build list"));
}

// The main menu's endless ride is chosen as a level is: stored, then the control mode.
TEST_F(LevelSelection, TheEndlessRideIsChosenFromTheMainMenuLikeALevel) {
  SceneObject& control = inactive("ControllerSelection");
  auto* levels = w.scene().create("Levels").add<LevelSelectScript>();
  levels->LoadingScene = Ref<SceneObject>(&control);
  w.frames(1);
  // Coming from the main menu, the press must leave mainMenu as the previous menu, where a level
  // from the Airport panel leaves Airport.
  Menus::set(S::mainMenu, S::mainMenu);
  BrioButton::buttonUp.raise(Sender("EndlessRide"), {});
  EXPECT_EQ(SaveKeys::LevelName.read(store()), "EndlessRide");
  EXPECT_TRUE(control.activeSelf());
  EXPECT_EQ(Menus::currentMenu, S::ControllerSelection);
  EXPECT_EQ(Menus::previousMenu, S::mainMenu);
}

TEST_F(LevelSelection, AControlModeIsStoredAndTheLoadingPanelOpens) {
  struct Case {
    const char* id;
    int32_t stored;
  };
  // These are the values the riding input goes by: 0 steers by tilt, 1 by touch.
  for (Case c : {Case{"TiltMode", 0}, Case{"TouchMode", 1}}) {
    test::GameWorld fresh;
    SceneObject& loading = fresh.scene().create("Loading");
    loading.setActive(false);
    fresh.scene().create("Control").add<ControllerSelection>()->LoadingScreen = Ref<SceneObject>(&loading);
    Menus::set(S::ControllerSelection, S::Airport);
    test::BusRecorder tweens{BrioEvents::PlayMenuTween};
    // "Touch" is only the start of a real id and must store nothing. The recorder is not cleared
    // after it, so the single tween expected below also shows that this press sent none.
    BrioButton::buttonUp.raise(Sender("Touch"), {});
    EXPECT_FALSE(SaveKeys::Controller.exists(fresh.world().settings()));
    BrioButton::buttonUp.raise(Sender(c.id), {});
    EXPECT_EQ(SaveKeys::Controller.read(fresh.world().settings()), c.stored);
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_EQ(tweens.heardTexts, Names{"ControllerSelection"});
    EXPECT_EQ(Menus::currentMenu, S::loading);
    // The previous menu becomes LevelSelection, not the Airport that was set as previous before
    // the press.
    EXPECT_EQ(Menus::previousMenu, S::LevelSelection);
  }
}

TEST_F(LevelSelection, ThemesOpenByTheirMarkersAndTheChosenOneIsHighlighted) {
  auto button = [&](const char* name) { return Ref<Button>(w.scene().create(name).add<Button>()); };
  auto* themes = w.scene().create("Themes").add<ThemeManager>();
  themes->ist = {button("Forest")};
  themes->snd = {button("Water")};
  for (const char* h : {"H0", "H1", "H2"}) themes->selectionImage.push_back(Ref<SceneObject>(&w.scene().create(h)));
  for (const char* l : {"L0", "L1", "L2"}) themes->themelevels.push_back(Ref<SceneObject>(&inactive(l)));
  // Stored before the first frame, because the script takes its opening highlight from this key: 1
  // lights H1.
  SaveKeys::selecttheme.write(store(), 1);
  w.frames(1);
  EXPECT_FALSE(themes->ist[0]->interactable) << "no \"forest\" marker, whatever the stored theme";
  EXPECT_FALSE(themes->snd[0]->interactable);
  EXPECT_FALSE(themes->selectionImage[0]->activeSelf());
  EXPECT_TRUE(themes->selectionImage[1]->activeSelf());
  themes->select(2);
  EXPECT_TRUE(themes->selectionImage[2]->activeSelf());
  EXPECT_FALSE(themes->selectionImage[1]->activeSelf());
  themes->continuenext();
  EXPECT_TRUE(themes->themelevels[2]->activeSelf());
  // 7 is past the three entries of both lists. L2 stays open from the step before, so only the
  // other two lists are checked.
  themes->select(7);
  themes->continuenext();  // outside the lists: nothing
  EXPECT_FALSE(themes->themelevels[0]->activeSelf() || themes->themelevels[1]->activeSelf());

  test::GameWorld later;
  // The marker has to be there before the script's first frame. It opens the buttons in ist and
  // leaves those in snd shut. This script also runs with no highlights or level lists assigned.
  SaveKeys::forest.setMarker(later.world().settings());
  auto* again = later.scene().create("Themes").add<ThemeManager>();
  again->ist = {Ref<Button>(later.scene().create("Forest").add<Button>())};
  again->snd = {Ref<Button>(later.scene().create("Water").add<Button>())};
  later.frames(1);
  EXPECT_TRUE(again->ist[0]->interactable);
  EXPECT_FALSE(again->snd[0]->interactable);
}

TEST_F(LevelSelection, ALevelListOpensItsMarkedBuiltLevelsAndLoadsByBuildIndex) {
  // Looked up rather than written as a number, so the test holds if the build list is reordered.
  // The assert stops a level missing from the list from being used as an index.
  const int airport = w.world().scenes().buildIndexOf("AirportLevel_1");
  ASSERT_GE(airport, 0);
  // The list stays inactive while the key, the buttons and the marker are set up, because the
  // handler reads them when it is switched on below.
  SceneObject& list = inactive("AirportList");
  auto* handler = list.add<LevelHandler>();
  handler->key = "AirportTheme";
  handler->sceneIndex = airport;
  for (const char* b : {"T0", "T1", "T2"}) handler->levels.push_back(Ref<Button>(w.scene().create(b).add<Button>()));
  SceneObject& loading = inactive("ThemeLoading");
  handler->loading = Ref<SceneObject>(&loading);
  // Only the second level is marked here. The handler marks the first one itself, so a new player
  // has a level open, and the third stays shut.
  SaveKeys::levelListEntry("AirportTheme", 1).setMarker(store());
  list.setActive(true);
  EXPECT_TRUE(SaveKeys::levelListEntry("AirportTheme", 0).isMarked(store()));
  EXPECT_TRUE(handler->levels[0]->interactable);
  const auto& scenes = w.world().scenes().buildList();
  // Button i stands for the scene at sceneIndex + i, so the second button needs the build list
  // entry after AirportLevel_1. The size is checked before that entry is read, and the expected
  // value follows the content, whether or not the scene is written.
  const bool secondBuilt =
      static_cast<size_t>(airport + 1) < scenes.size() && w.world().scenes().isWritten(scenes[static_cast<size_t>(airport + 1)]);
  EXPECT_EQ(handler->levels[1]->interactable, secondBuilt) << "marked, and open only when its scene exists";
  EXPECT_FALSE(handler->levels[2]->interactable);

  // loadlevel stores the chosen level under the selected theme's number, so with 2 here the level
  // ends up in select(2).
  SaveKeys::selecttheme.write(store(), 2);
  log::Capture lines;
  // A level without a scene is refused before the loading panel opens; the log line names the
  // list's key and the level.
  handler->loadlevel(90);
  EXPECT_TRUE(lines.contains("AirportTheme level 90 has no scene"));
  EXPECT_FALSE(loading.activeSelf());
  handler->loadlevel(0);
  EXPECT_EQ(SaveKeys::select(2).read(store()), 0);
  EXPECT_EQ(SaveKeys::themename.read(store()), "AirportTheme");
  EXPECT_TRUE(loading.activeSelf());
  // The scene does not have to change in the same frame as the call, so up to 50 frames are run,
  // stopping as soon as the level is active. The check after the loop fails if it never came.
  for (int i = 0; i < 50 && w.world().scenes().activeName() != "AirportLevel_1"; ++i) w.frames(1);
  EXPECT_EQ(w.world().scenes().activeName(), "AirportLevel_1");
}

}  // namespace
}  // namespace brio
