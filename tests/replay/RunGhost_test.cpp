// The ghost of the level's best run on the real level: it rides the best run behind the player,
// is made of meshes only, shows the time against it at a checkpoint and is switched off for
// good in the pause menu.
#include <gtest/gtest.h>

#include "fixture/auto_rider.h"
#include "fixture/riding_world.h"
#include "core/SaveKeys.h"
#include "platform/colliders.h"
#include "platform/storage.h"
#include "replay/ReplayStore.h"
#include "replay/RunGhost.h"
#include "replay/RunRecorder.h"

namespace brio {
namespace {

// Records one finished run for the whole suite, stores it as the best before the level opens and
// checks the ghost against it while another run is ridden. The ride is slow to make, so it happens
// once and best_ is shared; the world and the ghost are new for each test. Ghost and record are
// compared at the recorder's run time, which ties the two rides to one clock. The last test leaves
// out the stored run and expects no ghost at all.
class Ghost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::RidingWorld first;
    ASSERT_TRUE(first.enterLevel());
    test::AutoRider rider;
    for (int i = 0; i < 90 * 50 && !RunRecorder::instance->ended(); ++i) rider.ride(first);
    // A lost run ends as well, so finished() is asked too: the tests need a ride that goes all the
    // way and passes a checkpoint.
    ASSERT_TRUE(RunRecorder::instance->ended() && RunRecorder::instance->ended()->run.finished());
    best_ = *RunRecorder::instance->ended();
  }
  void SetUp() override {
    std::string error;
    // The file has to be there before enterLevel(), since hasBest() must be true one frame later.
    ASSERT_TRUE(w.world().storage().write(ReplayStore::bestName("AirportLevel_1"), encodeReplay(best_), error)) << error;
    ASSERT_TRUE(w.enterLevel());
    w.frames(1);
    ghost = w.scene().findObjectOfType<RunGhost>();
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(ghost->hasBest());
    ASSERT_NE(ghost->puppet(), nullptr);
  }
  SceneObject& frame() { return test::objectNamed(w.scene(), "Frame"); }  // the player's bike's comes first
  // Searches the puppet's own children, because a search of the scene by that name finds the
  // player's frame first. It returns a reference, so a missing frame is thrown as an error.
  SceneObject& ghostFrame() {
    for (Transform* t : ghost->puppet()->root()->transform().children()) {
      if (t->object().name() == "Frame") return t->object();
    }
    throw std::runtime_error("the ghost has no Frame");
  }

  // Filled once by SetUpTestSuite(). Tests must leave it unchanged, as later ones read it too.
  static inline Replay best_;
  test::RidingWorld w;
  RunGhost* ghost = nullptr;
};

TEST_F(Ghost, RidesTheBestRunOnAPlaneBehindThePlayer) {
  test::AutoRider rider;
  for (int i = 0; i < 3 * 50; ++i) rider.ride(w);
  ASSERT_TRUE(ghost->puppet()->visible());
  // Read after the last ride call, so it is the time of the frame in which the ghost was last
  // placed.
  const float now = RunRecorder::instance->runTime();
  const Vec3 expected = best_.run.poseAt(now).parts[RunRecord::kBody].position;
  const Vec3 at = ghostFrame().transform().position();
  EXPECT_NEAR(at.z, RunGhost::kDepth, 0.3f);
  EXPECT_NEAR(at.x, expected.x, 1.0f);
  EXPECT_NEAR(at.y, expected.y, 1.5f);
  EXPECT_GT(at.x, 10) << "the ghost has left the start";
  for (int i = 0; i < 25; ++i) rider.ride(w);
  EXPECT_GT(ghostFrame().transform().position().x, at.x + 3) << "and keeps riding";
  // The player's red frame, paled and see-through.
  const Color mine = frame().get<MeshRenderer>()->material().color();
  const Color its = ghostFrame().get<MeshRenderer>()->material().color();
  // Makes sure the player's frame is clearly red; without that the comparisons of red and green
  // below would say nothing.
  ASSERT_GT(mine.r, mine.g + 0.3f);
  EXPECT_GT(its.r, its.g + 0.1f) << "still red";
  // Paleness is measured as the gap between red and green. Red 0.8 with green 0.1 has a gap of
  // 0.7; half way to white it is 0.9 with 0.55, a gap of 0.35.
  EXPECT_LT(its.r - its.g, mine.r - mine.g) << "but paler";
  EXPECT_NEAR(its.a, RunGhost::kAlpha * mine.a, 1e-4f);
}

TEST_F(Ghost, IsMadeOfMeshesOnlySoItCannotTouchTheBike) {
  // The lower bound keeps an empty puppet from passing, since the visit below would then find
  // nothing to object to.
  EXPECT_GE(ghost->puppet()->meshCount(), 20u);
  size_t meshes = 0;
  ghost->puppet()->root()->visit(true, [&](SceneObject& o) {
    EXPECT_EQ(o.get<RigidBody>(), nullptr) << o.name();
    EXPECT_EQ(o.get<Collider>(), nullptr) << o.name();
    EXPECT_EQ(o.get<WheelCollider>(), nullptr) << o.name();
    EXPECT_TRUE(o.behaviours().empty()) << o.name();
    meshes += o.get<MeshRenderer>() ? 1 : 0;
  });
  EXPECT_EQ(meshes, ghost->puppet()->meshCount());
}

TEST_F(Ghost, ShowsTheTimeAgainstTheBestRunAtACheckpoint) {
  // The sign is written for gains and losses alike, with two decimals. 12.345f is stored slightly
  // above 12.345, so it rounds up to 12.35.
  const std::pair<float, const char*> formats[] = {{-1.24f, "-1.24"}, {0.8f, "+0.80"}, {12.345f, "+12.35"}};
  for (const auto& [seconds, text] : formats) EXPECT_EQ(RunGhost::splitText(seconds), text);

  Text& split = *test::objectNamed(w.scene(), "GhostSplit").get<Text>();
  EXPECT_FALSE(split.object().activeSelf());
  // A second of braking at the start puts this run behind the best one.
  w.throttle(-1);
  w.frames(50);
  test::AutoRider rider;
  for (int i = 0; i < 40 * 50 && RunRecorder::instance->record().checkpoints.empty(); ++i) rider.ride(w);
  ASSERT_EQ(RunRecorder::instance->record().checkpoints.size(), 1u);
  // One more frame lets the ghost see the checkpoint that the recorder has just noted.
  w.frames(1);
  // Own time minus best time, so a positive value means behind: 9.5 against 8.2 gives 1.3, shown
  // as "+1.30".
  const float behind = RunRecorder::instance->record().checkpoints[0] - best_.run.checkpoints.at(0);
  EXPECT_GT(behind, 0.5f);
  EXPECT_TRUE(split.object().activeInHierarchy());
  EXPECT_EQ(split.text, RunGhost::splitText(behind));
  EXPECT_GT(split.color.r, split.color.g) << "behind shows red";
  // The extra tenth of a second is five frames at 50 a second, which keeps the check clear of the
  // exact moment the text goes.
  w.seconds(RunGhost::kSplitSeconds + 0.1f);
  EXPECT_FALSE(split.object().activeSelf()) << "and goes after a while";
}

TEST_F(Ghost, ThePauseMenuSwitchTurnsItOffForGood) {
  w.frames(5);
  ASSERT_TRUE(ghost->puppet()->visible());
  ASSERT_TRUE(w.click("Pause"));
  ASSERT_TRUE(w.click("GhostSwitch"));
  EXPECT_EQ(SaveKeys::ghostHidden.read(w.world().settings()), 1);
  EXPECT_EQ(test::objectNamed(w.scene(), "GhostSwitch").getInChildren<Text>()->text, "Ghost: off");
  ASSERT_TRUE(w.click("Resume"));
  w.frames(5);
  EXPECT_FALSE(ghost->puppet()->visible());

  // Enters the level again in the same world, so the saved setting carries over. `ghost` belongs
  // to the scene that was left, so the new one is looked up.
  ASSERT_TRUE(w.enterLevel());
  w.frames(5);
  RunGhost* again = w.scene().findObjectOfType<RunGhost>();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->on());
  EXPECT_FALSE(again->puppet()->visible()) << "the next level starts without it";
  // The pause menu is closed here, unlike at the first check of this label, so the search has to
  // include inactive objects.
  EXPECT_EQ(test::objectNamed(w.scene(), "GhostSwitch").getInChildren<Text>(true)->text, "Ghost: off");
}

TEST(GhostWithoutBest, ALevelWithoutABestRunHasNoGhost) {
  test::RidingWorld w;
  ASSERT_TRUE(w.enterLevel());
  w.frames(2);
  RunGhost* ghost = w.scene().findObjectOfType<RunGhost>();
  ASSERT_NE(ghost, nullptr);
  EXPECT_FALSE(ghost->hasBest());
  EXPECT_EQ(ghost->puppet(), nullptr);
  EXPECT_EQ(w.scene().find("Ghost"), nullptr);
}

}  // namespace
}  // namespace brio
