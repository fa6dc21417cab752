// The real menu over the real build list of 80 levels: the area panels' buttons name every level in
// build order, the theme lists start at their area's first level, and finishing the levels in
// order opens the next one across the areas' borders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/SaveKeys.h"
#include "fixture/game_world.h"
#include "menus/LevelHandler.h"
#include "menus/MainLevelSelect.h"
#include "progress/LevelStars.h"
#include "progress/LevelUnLocker.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> levelsOf(const std::vector<std::string>& buildList) {
  std::vector<std::string> levels;
  for (const std::string& s : buildList) {
    if (s.find("Level_") != std::string::npos) levels.push_back(s);
  }
  return levels;
}

// The game's content with every level of the build list written, those not written yet as copies
// of the first, so that every button can open.
class EightyLevels : public ::testing::Test {
 protected:
  EightyLevels() {
    fs::copy(BRIO_CONTENT_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    test::GameWorld shipped;
    for (const std::string& level : levelsOf(shipped.world().scenes().buildList())) {
      const fs::path file = fs::path(dir.path()) / "levels" / (level + ".level");
      if (!shipped.world().scenes().isWritten(level)) fs::copy_file(fs::path(dir.path()) / "levels/AirportLevel_1.level", file);
    }
  }

  // The menu with its four area panels open and their buttons showing their locks.
  std::vector<LevelUnLocker*> openAreas(test::GameWorld& w) {
    EXPECT_TRUE(w.load("MainMenu"));
    MainLevelSelect* select = w.scene().findObjectOfType<MainLevelSelect>();
    for (const Ref<SceneObject>& panel : {select->AirportMenu, select->JungleMenu, select->WaterLevels, select->SkyLevels}) {
      panel->setActive(true);
    }
    w.frames(20);
    std::vector<LevelUnLocker*> buttons;
    for (const auto& o : w.scene().objects()) {
      if (auto* u = o->get<LevelUnLocker>(); u && o->activeInHierarchy()) buttons.push_back(u);
    }
    auto& scenes = w.world().scenes();
    std::sort(buttons.begin(), buttons.end(), [&](LevelUnLocker* a, LevelUnLocker* b) {
      return scenes.buildIndexOf(a->object().name()) < scenes.buildIndexOf(b->object().name());
    });
    return buttons;
  }

  test::ContentDir dir;
};

TEST_F(EightyLevels, TheAreaButtonsNameEveryLevelInBuildOrder) {
  test::GameWorld w(dir.path());
  const std::vector<std::string> levels = levelsOf(w.world().scenes().buildList());
  ASSERT_EQ(levels.size(), 80u);
  std::vector<std::string> named;
  for (LevelUnLocker* u : openAreas(w)) named.push_back(u->object().name());
  EXPECT_EQ(named, levels);
  EXPECT_EQ(levels.front(), "AirportLevel_1");
  EXPECT_EQ(levels[20], "ForestLevel_21");
  EXPECT_EQ(levels[40], "WaterLevel_41");
  EXPECT_EQ(levels.back(), "SkyLevel_80");
}

TEST_F(EightyLevels, TheThemeListsLoadTheirAreasOwnLevels) {
  test::GameWorld w(dir.path());
  ASSERT_TRUE(w.load("MainMenu"));
  const auto& list = w.world().scenes().buildList();
  std::vector<std::string> firsts;
  for (const auto& o : w.scene().objects()) {
    const LevelHandler* h = o->get<LevelHandler>();
    if (!h) continue;
    const auto first = static_cast<size_t>(h->sceneIndex);
    ASSERT_LT(first + h->levels.size(), list.size());
    firsts.push_back(list[first]);
    const std::string prefix = list[first].substr(0, list[first].find('_') + 1);
    for (size_t i = 0; i < h->levels.size(); ++i) {
      EXPECT_EQ(list[first + i], prefix + std::to_string(std::stoi(list[first].substr(prefix.size())) + static_cast<int>(i)))
          << h->key << " level " << i;
    }
  }
  EXPECT_EQ(firsts, (std::vector<std::string>{"AirportLevel_1", "ForestLevel_21", "WaterLevel_41"}));
}

TEST_F(EightyLevels, FinishingTheLevelsInOrderOpensTheNextAcrossTheAreas) {
  for (int finished : {0, 1, 19, 20, 40, 59, 60, 79}) {
    test::GameWorld w(dir.path());
    const std::vector<std::string> levels = levelsOf(w.world().scenes().buildList());
    for (int n = 0; n < finished; ++n) LevelStars::recordAreaResult(w.world().settings(), levels[static_cast<size_t>(n)], 1);
    std::vector<LevelUnLocker*> buttons = openAreas(w);
    ASSERT_EQ(buttons.size(), 80u);
    for (int n = 0; n < 80; ++n) {
      const bool open = n <= finished;
      EXPECT_EQ(buttons[static_cast<size_t>(n)]->buttonImage->catchesTouches, open)
          << levels[static_cast<size_t>(n)] << " after " << finished << " finished";
    }
  }
}

}  // namespace
}  // namespace brio
