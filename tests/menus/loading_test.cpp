// The splash and loading screens: what a load's progress shows, and where each one goes.
#include <gtest/gtest.h>

#include "app/register.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"
#include "platform/describe.h"
#include "menus/Loading.h"
#include "core/Menus.h"
#include "menus/SplashScreen.h"
#include "core/SaveKeys.h"

namespace brio {
namespace {

// Ordered by number of dots, so the index is the dot count: index 3 is "Loading..." with three
// dots. The same list is later compared with the strings a Loading component holds once its panel
// has opened.
const std::vector<std::string> kTitles = {"Loading", "Loading.", "Loading..", "Loading...", "Loading....", "Loading....."};

TEST(LoadingDisplay, ProgressGivesTheFillThePercentageAndTheTitle) {
  struct Case {
    float progress, fill;
    const char* percent;
    const char* title;
  };
  // The expected fill is progress divided by 0.9 and capped at 1: 0.5 / 0.9 is 5/9, shown as
  // "56%", and both 0.9 and 1.0 give a full bar. The title rows agree with rounding fill times
  // five: 0.8 gives 4.44 and four dots, 0.82 gives 4.56 and five.
  for (Case c : {Case{0, 0, "0%", "Loading"}, Case{0.08f, 0.0888889f, "9%", "Loading"},
                 Case{0.1f, 0.111111f, "11%", "Loading."}, Case{0.5f, 5.0f / 9, "56%", "Loading..."},
                 Case{0.8f, 0.888889f, "89%", "Loading...."}, Case{0.82f, 0.911111f, "91%", "Loading....."},
                 Case{0.9f, 1, "100%", "Loading....."}, Case{1.0f, 1, "100%", "Loading....."}}) {
    const float fill = Loading::fillFor(c.progress);
    // The fills in the table are written to six digits or so, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(fill, c.fill, 1e-5) << c.progress;
    EXPECT_EQ(Loading::percentFor(fill), c.percent) << c.progress;
    EXPECT_EQ(kTitles[Loading::titleIndexFor(c.progress, kTitles.size())], c.title) << c.progress;
  }
  // Halves round to the even neighbour.
  EXPECT_EQ(Loading::percentFor(0.125f), "12%");
  // 0.125 and 0.375 are exact in binary, so both are true ties: 12.5 goes down to 12 and 37.5 goes
  // up to 38. Rounding halves up would pass here but fail on the line above.
  EXPECT_EQ(Loading::percentFor(0.375f), "38%");
}

TEST(LoadingDisplay, APanelOpenedShowsOnePercentThenLoadsTheStoredLevelAfterASecond) {
  test::GameWorld w;
  Menus::set(MenuStates::loading, MenuStates::LevelSelection);
  SaveKeys::LevelName.write(w.world().settings(), "AirportLevel_1");
  SceneObject& panel = w.scene().create("LoadingPanel");
  // The panel stays inactive until its image and texts are assigned, because activation already
  // writes the percentage text.
  panel.setActive(false);
  auto* loading = panel.add<Loading>();
  auto* fill = w.scene().create("Fill").add<Image>();
  auto* percent = w.scene().create("Percent").add<Text>();
  auto* title = w.scene().create("Title").add<Text>();
  loading->progressBallImage = Ref<Image>(fill);
  loading->loadinTextCount = Ref<Text>(percent);
  loading->loadingHeader = Ref<Text>(title);
  title->text = "authored";
  panel.setActive(true);
  // Checked before any frame has run, so the text comes from the activation itself.
  EXPECT_EQ(percent->text, "1%");
  EXPECT_EQ(loading->loadingStrings, kTitles);
  w.frames(45);
  EXPECT_EQ(title->text, "authored") << "nothing moves during the first second";
  EXPECT_FALSE(loading->async);
  // The loop ends as soon as the level is active; the limit of 100 more frames turns a load that
  // never finishes into a failure instead of a hang.
  for (int i = 0; i < 100 && w.world().scenes().activeName() != "AirportLevel_1"; ++i) w.frames(1);
  EXPECT_EQ(w.world().scenes().activeName(), "AirportLevel_1");
}

TEST(LoadingDisplay, AStoredLevelThatNamesNoSceneGoesBackToTheMenu) {
  test::GameWorld w;
  // The value ends in the name of a real scene, but the path in front keeps it from matching the
  // build list. The stored text is compared whole, not reduced to its last part.
  SaveKeys::LevelName.write(w.world().settings(), "../AirportLevel_1");
  SceneObject& panel = w.scene().create("LoadingPanel");
  // No image or text is assigned here, so the way back to the menu must also work on a panel
  // without its display parts.
  panel.add<Loading>();
  log::Capture lines;
  for (int i = 0; i < 150 && w.world().scenes().activeName() != "MainMenu"; ++i) w.frames(1);
  EXPECT_EQ(w.world().scenes().activeName(), "MainMenu");
  EXPECT_TRUE(lines.contains("Loading: LevelName \"../AirportLevel_1\" names no scene of the build list"));
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);
}

TEST(Splash, TheFirstSceneLoadsTheMenuAndKeepsTheDisplayAwake) {
  test::GameWorld w;
  ASSERT_TRUE(w.load("Splash"));
  w.frames(1);
  EXPECT_EQ(w.world().device().sleepTimeout(), -1);
  for (int i = 0; i < 100 && w.world().scenes().activeName() == "Splash"; ++i) w.frames(1);
  EXPECT_EQ(w.world().scenes().activeName(), "MainMenu");
  // Index 1 is the place right after the splash, which is the order the next test departs from.
  EXPECT_EQ(w.world().scenes().activeIndex(), 1);
}

TEST(Splash, ABuildListWithoutTheMenuRightAfterTheSplashIsNamedInTheLog) {
  // The scenes below name their component by a type string, so the types are registered before a
  // scene is loaded.
  registerAllTypes(Registry::instance());
  test::HeadlessWorld w({"Splash", "Level"});
  w.writeScene("Splash", R"({"objects": [{"id": 1, "name": "S", "components": [{"type": "SplashScreen"}]}]})");
  w.writeScene("Level", R"({"objects": []})");
  ASSERT_TRUE(w.load("Splash"));
  w.frames(20);
  EXPECT_TRUE(w.logged("the build list has no \"MainMenu\"; \"Level\" is loaded instead"));
  EXPECT_EQ(w.world().scenes().activeName(), "Level") << "the game keeps running";

  // Here the menu exists but is not next in the list. It is found by name and "Level" is passed
  // over, unlike the first list, where "Level" was the only scene to go on to.
  test::HeadlessWorld late({"Splash", "Level", "MainMenu"});
  late.writeScene("Splash", R"({"objects": [{"id": 1, "name": "S", "components": [{"type": "SplashScreen"}]}]})");
  late.writeScene("Level", R"({"objects": []})");
  late.writeScene("MainMenu", R"({"objects": []})");
  ASSERT_TRUE(late.load("Splash"));
  late.frames(20);
  EXPECT_TRUE(late.logged("the build list holds \"Level\" after the splash, not \"MainMenu\"; the menu is loaded by name"));
  EXPECT_EQ(late.world().scenes().activeName(), "MainMenu");

  // With nothing after the splash there is nothing to load, so the splash stays the active scene
  // and the log tells why.
  test::HeadlessWorld alone({"Splash"});
  alone.writeScene("Splash", R"({"objects": [{"id": 1, "name": "S", "components": [{"type": "SplashScreen"}]}]})");
  ASSERT_TRUE(alone.load("Splash"));
  alone.frames(5);
  EXPECT_TRUE(alone.logged("the build list has no scene after \"Splash\""));
  EXPECT_EQ(alone.world().scenes().activeName(), "Splash");
}

}  // namespace
}  // namespace brio
