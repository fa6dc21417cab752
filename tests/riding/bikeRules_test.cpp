// The bike's rules that are easy to break without noticing, on the real bike and physics, in
// tables: contacts (one crash for two obstacles, a falling checkpoint, the fall's throw) and the
// riding step (drag, down-force, the flip flag, foot-downs, the plane lock).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/physics/physics_access.h"
#include "fixture/files.h"
#include "fixture/level_scene.h"
#include "fixture/bus_recorder.h"
#include "fixture/riding_world.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

// The pushes waiting on a body for the coming physics step, read once a condition holds. Put it
// on an object after the bike's, so it runs after the bike's own step.
struct PendingPushes : Behaviour {
  Ref<RigidBody> body;
  std::function<bool()> when;
  PhysicsAccess::Pending seen;
  Vec3 velocity;
  bool velocitySet = false, taken = false;
  void onPhysicsStep() override {
    if (taken || !body || !when()) return;
    seen = PhysicsAccess::takePending(*body);
    velocitySet = PhysicsAccess::takeVelocity(*body, velocity);
    taken = true;
  }
};

// Collisions that reach an object, whatever its owner does with them.
struct Contacts : Behaviour {
  int begun = 0;
  void onCollisionBegin(const Collision&) override { ++begun; }
};

// The real level with a few objects of a test's own added to it.
class LevelVariant {
 public:
  explicit LevelVariant(const std::string& extraObjects) {
    dir_ = fs::temp_directory_path() / ("brio-rules-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(dir_);
    fs::copy(BRIO_CONTENT_DIR, dir_, fs::copy_options::recursive);
    std::string scene = test::levelSceneText(dir_.string(), "AirportLevel_1");
    scene.insert(scene.rfind(']'), "," + extraObjects);
    std::ofstream(dir_ / "scenes" / "AirportLevel_1.json") << scene;
  }
  ~LevelVariant() { fs::remove_all(dir_); }
  std::string path() const { return dir_.string(); }

 private:
  static inline int counter_ = 0;
  fs::path dir_;
};

class BikeContactRules : public ::testing::Test {
 protected:
  BikeContactRules()
      : level(R"({"id": 9001, "name": "CheckPoint_Drop", "tag": "Fall", "transform": {"position": [15, 2, 0]},
                  "components": [{"type": "BoxCollider", "size": [1, 5, 6], "isTrigger": true}]},
                 {"id": 9002, "name": "DropMarker", "parent": 9001, "transform": {"position": [0, -0.5, 0]}})"),
        w(level.path()) {}
  void SetUp() override {
    ASSERT_TRUE(w.startRun());
    bike = w.bike();
  }
  LevelVariant level;
  test::RidingWorld w;
  bikeController* bike = nullptr;
};

TEST_F(BikeContactRules, TwoObstaclesInQuickSuccessionMakeOneCrash) {
  SceneObject& barrier = *w.scene().find("Barrier_AfterKicker");
  Contacts& second = *barrier.add<Contacts>();
  test::BusRecorder sounds{BrioEvents::PlaySingleShotSound};
  w.place({37.5f, 0, 0});
  ASSERT_TRUE(w.rideUntil([&] { return !bike->canDetectFall; })) << "into the first crate";
  w.seconds(0.3f);
  w.place({145, 0.6f, 0});  // and into the barrier before the revive offer
  w.body().setVelocity({8, 0, 0});
  w.seconds(0.5f);
  ASSERT_GT(second.begun, 0) << "the bike did reach the barrier";
  EXPECT_EQ(std::count(sounds.heardTexts.begin(), sounds.heardTexts.end(), "ObstacleHit"), 1);
  EXPECT_FALSE(w.object("Crate_AfterKicker").get<Collider>()->enabled()) << "the first one crashed the rider";
  EXPECT_TRUE(barrier.get<Collider>()->enabled()) << "the second obstacle was not taken as a crash";
}

TEST_F(BikeContactRules, AFallingCheckpointThrowsTheBikeAndMovesTheRespawnPoint) {
  Transform& marker = w.object("DropMarker").transform();
  PendingPushes& spy = *w.scene().create("Spy").add<PendingPushes>();
  spy.body = Ref<RigidBody>(&w.body());
  spy.when = [&] { return bike->playerState == PlayerStates::none; };
  Vec3 com, at;
  w.place({10, 0.1f, 0});
  w.throttle(1);
  for (int i = 0; i < 200 && bike->canDetectFall; ++i) {
    w.frames(1);
    // The throw is computed from where the body is when the trigger is entered.
    com = w.body().worldCenterOfMass();
    at = bike->transform().position();
  }
  ASSERT_FALSE(bike->canDetectFall) << "entered the trigger";
  EXPECT_EQ(bike->playerState, PlayerStates::none) << "thrown";
  EXPECT_EQ(bike->CurrentCheckPoint.get(), &marker) << "and the respawn point moved";
  w.frames(1);
  ASSERT_TRUE(spy.taken);

  // The explosion: 1000 N from the bike's own position, radius 20, lifted by 0.2, as a force.
  const float d = distance(com, at);
  const Vec3 expected = (com - (at - Vec3::up() * 0.2f)).normalized() * (1000 * (1 - d / 20));
  EXPECT_NEAR(spy.seen.force.x, expected.x, 1e-2);
  EXPECT_NEAR(spy.seen.force.y, expected.y, 1e-2);
  EXPECT_NEAR(spy.seen.force.z, expected.z, 1e-2);
  EXPECT_GT(spy.seen.force.y, 900) << "mostly upwards";
  EXPECT_EQ(spy.seen.impulse, Vec3::zero());
  EXPECT_EQ(spy.seen.velocityChange, Vec3::zero());
  EXPECT_TRUE(spy.velocitySet);
  EXPECT_EQ(spy.velocity, Vec3::zero()) << "stopped before the throw";
}

// One fresh run per case: a case's state must not leak into the next.
class BikeStepRules : public ::testing::Test {
 protected:
  void start(test::RidingWorld& w, bool begin = true) {
    ASSERT_TRUE(begin ? w.startRun() : w.load("AirportLevel_1"));
    if (!begin) w.seconds(1);
  }
  static bool grounded(bikeController& b, size_t i) { return b.wheelColliders[i]->isGrounded(); }
};

TEST_F(BikeStepRules, DragIsClearedByThrottleAndInTheAir) {
  struct Case {
    const char* what;
    float throttle;
    bool inTheAir;
    float drag, angularDrag;  // before
    float dragAfter, angularAfter;
  };
  for (const Case& c : {Case{"throttle on the ground", 1, false, 0.5f, 0.05f, 0, 3},
                        Case{"throttle in the air", 1, true, 0.5f, 0.05f, 0, 3},
                        Case{"reverse on the ground", -1, false, 0.5f, 0.05f, 0, 3},
                        Case{"no throttle in the air", 0, true, 0.5f, 0.05f, 0, 0.1f},
                        Case{"no throttle on the ground", 0, false, 0.5f, 0.05f, 0.5f, 0.05f},
                        Case{"no throttle in the air, no drag", 0, true, 0, 3, 0, 3}}) {
    SCOPED_TRACE(c.what);
    test::RidingWorld w;
    start(w);
    bikeController& bike = *w.bike();
    if (c.inTheAir) w.place({20, 40, 0});
    w.throttle(c.throttle);
    w.frames(1);  // the input publishes the throttle for the next step
    ASSERT_EQ(grounded(bike, 0), !c.inTheAir);
    w.body().drag = c.drag;
    w.body().angularDrag = c.angularDrag;
    w.frames(1);
    EXPECT_FLOAT_EQ(w.body().drag, c.dragAfter);
    EXPECT_FLOAT_EQ(w.body().angularDrag, c.angularAfter);
  }
}

TEST_F(BikeStepRules, DownForcePushesAtTheFrontWheelWhileTheRearIsDown) {
  for (bool inTheAir : {false, true}) {
    SCOPED_TRACE(inTheAir ? "in the air" : "on the ground");
    test::RidingWorld w;
    start(w);
    bikeController& bike = *w.bike();
    if (inTheAir) w.place({20, 40, 0});
    w.seconds(0.5f);
    PendingPushes& spy = *w.scene().create("Spy").add<PendingPushes>();
    spy.body = Ref<RigidBody>(&w.body());
    Vec3 front, com;
    spy.when = [&] {
      Quat unused;
      bike.wheelColliders[0]->worldPose(front, unused);
      com = w.body().worldCenterOfMass();
      return true;
    };
    ASSERT_EQ(grounded(bike, 1), !inTheAir);
    w.frames(1);
    ASSERT_TRUE(spy.taken);
    const Vec3 force = inTheAir ? Vec3::zero() : Vec3(0, -1, 0) * bike.SpeedMultipler * 220;
    EXPECT_NEAR(spy.seen.force.x, force.x, 1e-3);
    EXPECT_NEAR(spy.seen.force.y, force.y, 1e-3);
    EXPECT_NEAR(spy.seen.force.z, force.z, 1e-3);
    const Vec3 torque = (front - com).cross(force);
    EXPECT_NEAR(spy.seen.torque.x, torque.x, 1e-2) << "applied at the front wheel";
    EXPECT_NEAR(spy.seen.torque.y, torque.y, 1e-2);
    EXPECT_NEAR(spy.seen.torque.z, torque.z, 1e-2);
  }
}

TEST_F(BikeStepRules, TheFlipFlagHoldsOnlyWithBothWheelsOffTheGround) {
  struct Case {
    const char* what;
    Vec3 euler;
    bool inTheAir;
    bool flipped;
  };
  for (const Case& c : {Case{"upright on the ground", {0, 90, 0}, false, false},
                        Case{"facing back on the ground", {0, 270, 0}, false, false},
                        Case{"upright in the air", {0, 90, 0}, true, false},
                        Case{"facing back in the air", {0, 270, 0}, true, true},
                        Case{"nose up 85 degrees in the air", {-85, 90, 0}, true, true}}) {
    SCOPED_TRACE(c.what);
    test::RidingWorld w;
    start(w);
    bikeController& bike = *w.bike();
    const Vec3 at = c.inTheAir ? Vec3{20, 40, 0} : bike.transform().position();
    bike.transform().setPositionAndRotation(at, Quat::fromEuler(c.euler));
    w.body().setVelocity(Vec3::zero());
    w.seconds(c.inTheAir ? 0.04f : 0.6f);
    ASSERT_EQ(grounded(bike, 0) || grounded(bike, 1), !c.inTheAir);
    EXPECT_EQ(bike.BikeFilpped, c.flipped) << "dot " << bike.DotProduct;
  }
}

TEST_F(BikeStepRules, FootDownsComeAtMostOncePerSecond) {
  test::RidingWorld w;
  start(w);
  bikeController& bike = *w.bike();
  // A push above 2 units/s lifts the foot; the next foot-down at rest marks the time.
  auto push = [&] {
    w.body().setVelocity({3, 0, 0});
    w.frames(1);
    EXPECT_FALSE(bike.isFootDown);
  };
  push();
  const float before = bike.lastFootTime;
  for (int i = 0; i < 150 && bike.lastFootTime == before; ++i) w.frames(1);
  ASSERT_NE(bike.lastFootTime, before);
  const float first = bike.lastFootTime;
  // Lifted again at once and braked to rest: the foot stays up until the second is over.
  push();
  w.seconds(0.5f);
  ASSERT_LT(w.body().velocity().length(), 1.0f) << "braked to rest";
  EXPECT_FALSE(bike.isFootDown);
  EXPECT_EQ(bike.lastFootTime, first);
  w.seconds(0.6f);
  EXPECT_TRUE(bike.isFootDown);
  EXPECT_GT(bike.lastFootTime - first, 1.0f);
  EXPECT_LT(bike.lastFootTime - first, 1.05f) << "as soon as the second is over";
}

TEST_F(BikeStepRules, ThePlaneLockHoldsOnlyWhileRiding) {
  struct Case {
    const char* what;
    bool started;
    PlayerStates state;
    bool disabled;
    bool locked;
  };
  for (const Case& c : {Case{"idle before the start", false, PlayerStates::Idle, false, false},
                        Case{"thrown by a fall", true, PlayerStates::none, false, false},
                        Case{"disabled after the finish", true, PlayerStates::Alive, true, false},
                        Case{"riding", true, PlayerStates::Alive, false, true}}) {
    SCOPED_TRACE(c.what);
    test::RidingWorld w;
    start(w, c.started);
    bikeController& bike = *w.bike();
    bike.playerState = c.state;
    if (c.disabled) bike.setEnabled(false);
    Vec3 p = bike.transform().position();
    w.body().setPosition({p.x, p.y, 0.3f});
    w.frames(2);
    if (c.locked) {
      EXPECT_EQ(bike.transform().position().z, 0.0f);
    } else {
      EXPECT_NEAR(bike.transform().position().z, 0.3f, 0.02);
    }
  }
}

}  // namespace
}  // namespace brio
