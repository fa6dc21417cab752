/*
 * Loads scenes into a test world, steps frames or raises bus events by hand, and then reads the
 * outcome back from the scene's objects, the settings and the log. Tests that can use the shipped
 * content load it directly. Those that need a different scene work on a temporary copy of the
 * content folder or a tiny folder written on the spot, so the shipped files stay untouched.
 * Settings, sound recorders and log captures have to be in place before the load, because the load
 * and the first frames after it already act on them or write to them.
 */
#include "run/GameController.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/SoundController.h"
#include "fixture/files.h"
#include "fixture/game_world.h"
#include "fixture/level_scene.h"
#include "hud/INGameUI.h"
#include "platform/log.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

// Keeps the text of the loop sounds requested during its lifetime, in order. The destructor
// unsubscribes because the bus would otherwise still hold a pointer to a destroyed local.
struct LoopRequests {
  std::vector<std::string> loops;
  LoopRequests() { BrioEvents::PlayLoopSound.subscribe(this, &LoopRequests::heard); }
  ~LoopRequests() { BrioEvents::PlayLoopSound.unsubscribe(this, &LoopRequests::heard); }
  void heard(const Sender& s, const EventArgs&) { loops.push_back(s.toText()); }
};

TEST(GameController, LevelStartArmsVolumesAddsServicesAndSpawnsTheChosenBike) {
  test::GameWorld w;
  // A scale other than 1 is set first, so the later check for 1 proves that starting a level
  // resets it.
  w.world().time().setTimeScale(0.25f);
  // Subscribed before the load, or the level music request could be missed and the exact two-entry
  // comparison below would fail.
  LoopRequests music;
  ASSERT_TRUE(w.load("AirportLevel_1"));
  w.frames(1);
  Scene& s = w.scene();

  EXPECT_EQ(w.world().time().timeScale(), 1.0f);
  SceneObject* fall = s.findWithTag("FallDownCollider");
  ASSERT_TRUE(fall);
  // Authored solid, made a trigger by the controller.
  EXPECT_TRUE(fall->get<Collider>()->isTrigger);
  EXPECT_EQ(s.findObjectsOfType<SoundController>().size(), 1u);
  EXPECT_EQ(s.findObjectsOfType<INGameUI>().size(), 1u);
  // The level music, then the spawned bike starts its engine.
  EXPECT_EQ(music.loops, (std::vector<std::string>{"AirportLevel", "EngineSound"}));

  std::vector<SceneObject*> bikes = s.findAllWithTag("Player");
  ASSERT_EQ(bikes.size(), 1u);
  Vec3 start = s.findWithTag("StartSpawnPoint")->transform().position();
  EXPECT_EQ(bikes[0]->transform().position(), start);
  EXPECT_NEAR(bikes[0]->transform().euler().y, 90.0f, 1e-3f);
  EXPECT_TRUE(bikes[0]->get<bikeController>());
  EXPECT_EQ(GameController::Static->Player.get(), bikes[0]);
}

TEST(GameController, LevelMusicFollowsTheFirstMatchingWord) {
  // The rows fix the matching rules. "Water_Airport" gives the airport loop although Water comes
  // first in the name, so the order in which the words are tried decides, not their position.
  // Lower-case names and unknown words give an empty loop name.
  const std::pair<const char*, const char*> cases[] = {
      {"AirportLevel_1", "AirportLevel"}, {"Water_Airport", "AirportLevel"}, {"ForestLevel_3", "ForestLevel"},
      {"WaterLevel_2", "WaterLevel"},     {"DesertLevel_1", ""},            {"airport_lower", ""},
      {"SkyLevel_61", "SkyLevel"},        {"WaterSky_1", "WaterLevel"},     {"skylevel_1", ""},
  };
  for (const auto& [scene, loop] : cases) EXPECT_EQ(GameController::LevelMusicFor(scene), loop) << scene;
}

// Gives each test its own writable copy of the content. A world built on it is a local of the test
// body, so it is gone before TearDown deletes the folder.
class GameControllerScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder; a
    // leftover from an earlier process with the same id is removed before copying.
    content_ = fs::temp_directory_path() / ("brio-gc-" + std::to_string(::getpid()));
    fs::remove_all(content_);
    fs::copy(BRIO_CONTENT_DIR, content_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(content_); }

  // Adds a scene made of the level's own objects plus `extraObjects` (JSON object entries).
  void addLevelVariant(const std::string& name, const std::string& extraObjects) {
    std::string scene = test::levelSceneText(content_.string(), "AirportLevel_1");
    // The last ']' is taken as the end of the object list, so the extra entries land after the
    // level's own. The comma is added here, so `extraObjects` must not be empty or begin with one.
    size_t end = scene.rfind(']');
    scene.insert(end, "," + extraObjects);
    std::ofstream(content_ / "scenes" / (name + ".json")) << scene;
    // Replaces the copied build list, leaving the original level and the new variant as its two
    // scenes.
    std::ofstream(content_ / "build.json") << "{\"scenes\": [\"AirportLevel_1\", \"" << name << "\"]}";
  }

  fs::path content_;
};

TEST_F(GameControllerScenes, APlacedBikeMeansNoSecondBike) {
  // Placed at x 5, y 1, so the position check shows that the surviving bike is the authored one.
  addLevelVariant("AirportPlaced", R"({"id": 9000, "template": "Bike_0", "transform": {"position": [5, 1, 0]}})");
  test::GameWorld w(content_.string());
  ASSERT_TRUE(w.load("AirportPlaced"));
  w.frames(2);
  std::vector<SceneObject*> bikes = w.scene().findAllWithTag("Player");
  ASSERT_EQ(bikes.size(), 1u);
  EXPECT_EQ(bikes[0]->transform().position(), Vec3(5, 1, 0));
}

TEST(GameController, CompletionStopsTheBikeOneSecondOfGameTimeLater) {
  test::GameWorld w;
  ASSERT_TRUE(w.load("AirportLevel_1"));
  w.frames(1);
  Ref<SceneObject> bike(w.scene().findWithTag("Player"));
  ASSERT_TRUE(bike);
  RigidBody* body = bike->get<RigidBody>();
  body->setVelocity({6, 0, 0});

  BrioEvents::OnGameComplete.raise(Sender(), {});
  // The controller is switched off at once, while the body keeps its speed until the delayed stop.
  EXPECT_FALSE(bike->get<bikeController>()->enabled());
  // The second is counted in scaled time at 50 frames per second: 20 frames, then 500 at scale 0
  // that add nothing, then 29 make 49, still moving. The next frame is the 50th and stops the
  // body.
  w.frames(20);
  w.world().time().setTimeScale(0);
  w.frames(500);
  EXPECT_EQ(body->velocity(), Vec3(6, 0, 0)) << "the stop waits while paused";
  w.world().time().setTimeScale(1);
  w.frames(29);
  EXPECT_EQ(body->velocity(), Vec3(6, 0, 0));
  w.frames(1);
  EXPECT_EQ(body->velocity(), Vec3::zero());
  EXPECT_EQ(w.scene().findAllWithTag("Player").size(), 1u);
}

TEST(GameController, RespawnReArmsObstaclesAndFallVolumes) {
  test::GameWorld w;
  ASSERT_TRUE(w.load("AirportLevel_1"));
  Scene& s = w.scene();
  std::vector<SceneObject*> obstacles = s.findAllWithTag("Obstacle");
  // The count also guards the indexing below.
  ASSERT_EQ(obstacles.size(), 9u) << "three crates, a barrier, the hard copies of the three track pieces, the thrown ball and the swinging arm";
  SceneObject* fall = s.findWithTag("FallDownCollider");
  // Two ways of being disarmed are covered: one obstacle has its collider switched off, another is
  // inactive as a whole object.
  obstacles[0]->get<Collider>()->setEnabled(false);
  obstacles[1]->setActive(false);
  fall->get<Collider>()->setEnabled(false);

  BrioEvents::OnPlayerRespawn.raise(Sender(), {});
  EXPECT_TRUE(obstacles[0]->get<Collider>()->enabled());
  EXPECT_TRUE(obstacles[1]->activeSelf());
  EXPECT_TRUE(fall->get<Collider>()->enabled());
}

// A level may have obstacles and no fall volume, or the other way round: what it has is re-armed.
TEST(GameController, RespawnReArmsWhatALevelHasEvenWhenOneListIsEmpty) {
  struct Case {
    const char* name;
    const char* tag;
  };
  // Each pass builds a level with one tagged object, so the list for the other tag is empty. An
  // early exit on either empty list would leave this collider off.
  for (Case c : {Case{"Crate", "Obstacle"}, Case{"Pit", "FallDownCollider"}}) {
    SCOPED_TRACE(c.tag);
    test::ContentDir dir;
    dir.writeBuildList({"Level"});
    dir.writeScene("Level", std::string(R"({"objects": [
      {"id": 1, "name": "Controller", "components": [{"type": "GameController"}]},
      {"id": 2, "name": ")") + c.name + R"(", "tag": ")" + c.tag + R"(", "components": [{"type": "BoxCollider"}]}
    ]})");
    test::GameWorld w(dir.path());
    ASSERT_TRUE(w.load("Level"));
    Collider& collider = *w.object(c.name).get<Collider>();
    collider.setEnabled(false);
    BrioEvents::OnPlayerRespawn.raise(Sender(), {});
    EXPECT_TRUE(collider.enabled()) << "a switched-off " << c.name << " is armed again";
  }
}

}  // namespace
}  // namespace brio

namespace brio {
namespace {

TEST_F(GameControllerScenes, GameManagerSpawnsTheChosenBikeOrTheFirst) {
  std::ofstream(content_ / "scenes" / "Spawner.json")
      << R"({"objects": [{"id": 1, "name": "Spawner", "components": [
           {"type": "GameManager", "playerPrefabs": [{"template": "Bike_0"}]}]}]})";
  std::ofstream(content_ / "build.json") << R"({"scenes": ["Spawner"]})";
  test::GameWorld w(content_.string());
  ASSERT_TRUE(w.load("Spawner"));
  EXPECT_EQ(w.scene().findAllWithTag("Player").size(), 1u);

  // The same one-template scene with index 3, which lies past the end of the list and must fall
  // back to entry 0 with a logged line.
  test::GameWorld other(content_.string());
  other.world().settings().setInt("PlayerIndex", 3);
  log::Capture log;
  ASSERT_TRUE(other.load("Spawner"));
  EXPECT_EQ(other.scene().findAllWithTag("Player").size(), 1u);
  EXPECT_TRUE(log.contains("PlayerIndex 3 names no bike template; the first bike is used")) << log.text();
}

}  // namespace
}  // namespace brio

namespace brio {
namespace {

TEST(GameControllerBadData, AnUnknownBikeIndexRidesTheFirstBike) {
  test::GameWorld w;
  w.world().settings().setInt("PlayerIndex", 7);
  log::Capture log;
  ASSERT_TRUE(w.load("AirportLevel_1"));
  w.frames(2);
  EXPECT_EQ(w.scene().findAllWithTag("Player").size(), 1u);
  EXPECT_TRUE(log.contains("GameController: PlayerIndex 7 names no bike template; the first bike is used")) << log.text();
}

TEST_F(GameControllerScenes, ALevelWithoutAStartPointSaysSoAndSpawnsNoBike) {
  std::string scene = test::levelSceneText(content_.string(), "AirportLevel_1");
  const std::string tag = "\"tag\":\"StartSpawnPoint\",";
  // Checked first because erasing at npos would throw. The search needs this exact spacing in the
  // scene text.
  ASSERT_NE(scene.find(tag), std::string::npos);
  // Only the tag goes; the object itself stays in the level, so the lookup by tag is what fails.
  scene.erase(scene.find(tag), tag.size());
  std::ofstream(content_ / "scenes" / "NoStart.json") << scene;
  std::ofstream(content_ / "build.json") << R"({"scenes": ["NoStart"]})";
  test::GameWorld w(content_.string());
  log::Capture log;
  ASSERT_TRUE(w.load("NoStart"));
  // Several frames are run so that a bike spawned late would still be caught.
  w.frames(10);
  EXPECT_TRUE(w.scene().findAllWithTag("Player").empty());
  EXPECT_TRUE(log.contains("the level has no object tagged StartSpawnPoint")) << log.text();
}

}  // namespace
}  // namespace brio
