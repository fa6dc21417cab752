// The replay tab of the real menu's level buttons: shown on a level with a kept best run only,
// and pressed, it opens that level in the replay viewer.
#include <gtest/gtest.h>

#include "fixture/game_world.h"
#include "platform/scenes.h"
#include "platform/storage.h"
#include "replay/ReplayStore.h"
#include "replay/ReplayViewer.h"

namespace brio {
namespace {

// Two poses a second apart: all the viewer needs of a run.
Replay shortRun() {
  Replay r;
  r.run.level = "AirportLevel_1";
  r.run.finishTime = 1;
  for (int i = 0; i < 2; ++i) {
    RunPose p;
    p.time = static_cast<float>(i);
    p.parts.assign(RunRecord::kPartCount, PartPose{{5.0f + 5 * static_cast<float>(i), 1, 0}, Quat::fromEuler({0, 90, 0})});
    r.run.poses.push_back(p);
  }
  return r;
}

SceneObject* replayTabOf(Scene& scene, const std::string& level) {
  for (const auto& o : scene.objects()) {
    if (o->name() != level || !o->transform().find("ReplayLayer/ReplayBest")) continue;
    return &o->transform().find("ReplayLayer/ReplayBest")->object();
  }
  return nullptr;
}

// The level's area panel opened on the real menu, with or without a best run of AirportLevel_1.
void openAirportLevels(test::GameWorld& w, bool withBest) {
  std::string error;
  if (withBest) {
    ASSERT_TRUE(w.world().storage().write(ReplayStore::bestName("AirportLevel_1"), encodeReplay(shortRun()), error));
  }
  ASSERT_TRUE(w.load("MainMenu"));
  test::objectNamed(w.scene(), "AirportMenu").setActive(true);
  w.frames(20);
}

TEST(LevelReplay, OnlyALevelWithABestRunShowsItsTabWhichOpensTheLevelInTheViewer) {
  {
    test::GameWorld w(BRIO_CONTENT_DIR, true);
    openAirportLevels(w, false);
    ASSERT_NE(replayTabOf(w.scene(), "AirportLevel_1"), nullptr);
    EXPECT_FALSE(replayTabOf(w.scene(), "AirportLevel_1")->activeSelf()) << "no best run, no tab";
  }
  test::GameWorld w(BRIO_CONTENT_DIR, true);
  openAirportLevels(w, true);
  SceneObject* first = replayTabOf(w.scene(), "AirportLevel_1");
  SceneObject* second = replayTabOf(w.scene(), "AirportLevel_2");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_FALSE(first->activeInHierarchy()) << "hidden while the grid rides";

  ASSERT_TRUE(w.click("ReplayMode"));
  w.frames(2);
  EXPECT_TRUE(first->activeInHierarchy()) << "shown in the grid's best-runs mode";
  EXPECT_FALSE(second->activeInHierarchy());
  ASSERT_TRUE(w.click("ReplayBest"));
  w.frames(3);
  ASSERT_EQ(w.world().scenes().activeName(), "AirportLevel_1");
  ReplayViewer* viewer = w.scene().findObjectOfType<ReplayViewer>();
  ASSERT_TRUE(viewer && viewer->viewing());
  EXPECT_TRUE(ReplayViewer::requestedLevel.empty());
}

}  // namespace
}  // namespace brio
