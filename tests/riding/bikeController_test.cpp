// The bike's motion model on the real level, bike template and Bullet physics.
#include "riding/bikeController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "audio/SoundController.h"
#include "fixture/bike_course.h"
#include "fixture/riding_world.h"
#include "platform/log.h"

namespace brio {
namespace {

float pitchOf(const Transform& t) {
  float x = t.euler().x;
  return x > 180 ? x - 360 : x;
}

TEST(BikeMotion, ThrottleRidesAlongTheTrackOnItsWheelsThenTheBrakesHold) {
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  bikeController& bike = *w.bike();
  EXPECT_EQ(bike.playerState, PlayerStates::Alive);
  ASSERT_TRUE(bike.wheelColliders[0]->isGrounded() && bike.wheelColliders[1]->isGrounded()) << "settled on its wheels";
  w.place({-25, 0, 0});  // the far end of the run-up, to leave room for the stop
  w.seconds(0.5f);
  float startX = w.position().x;

  w.throttle(1);
  w.seconds(1);
  float afterOne = w.body().velocity().x;
  EXPECT_GT(afterOne, 5.0f) << "brisk acceleration";
  w.seconds(1.5f);
  EXPECT_GT(w.position().x - startX, 15.0f);
  // The cap is written before the step, which then adds one step of acceleration.
  EXPECT_LE(w.body().velocity().x, bike.MaxMoveVel + 0.25f);
  EXPECT_GT(w.body().velocity().x, bike.MaxMoveVel - 1.0f) << "reaches its cap on the flat";
  EXPECT_TRUE(bike.wheelColliders[0]->isGrounded() && bike.wheelColliders[1]->isGrounded());
  EXPECT_NEAR(pitchOf(w.bike()->transform()), 0, 3);
  EXPECT_EQ(w.position().z, 0.0f);
  EXPECT_EQ(bike.wheelColliders[1]->motorTorque, bike.ForwardSpeed * bike.SpeedMultipler);
  EXPECT_FLOAT_EQ(SoundController::engineSound ? SoundController::engineSound->pitch() : 1.2f, 1.2f);

  w.throttle(0);
  w.frames(2);
  float mass = w.body().mass;
  EXPECT_EQ(bike.wheelColliders[0]->brakeTorque, mass * bikeController::kFrontBrakePerKg);
  EXPECT_EQ(bike.wheelColliders[1]->brakeTorque, mass * bikeController::kRearBrakePerKg);
  EXPECT_EQ(bike.wheelColliders[0]->motorTorque, 0.0f);
  w.seconds(3);
  EXPECT_LT(std::fabs(w.body().velocity().x), 0.2f) << "the brakes stop it";
  EXPECT_NEAR(pitchOf(w.bike()->transform()), 0, 3) << "stopped on its wheels";

  w.throttle(-1);
  w.frames(2);
  EXPECT_EQ(bike.wheelColliders[0]->brakeTorque, 0.0f) << "any throttle releases the brakes";
  w.seconds(3);
  EXPECT_LT(w.body().velocity().x, -1.0f) << "reverses";
  EXPECT_GE(w.body().velocity().x, -bike.MaxRearMoveVel - 0.25f);
}

// The air tests drop the bike from high above the level, so nothing but gravity touches it.
class BikeInTheAir : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.startRun());
    w.place({20, 40, 0});
    w.frames(1);
  }
  // One physics step with the body not turning by itself.
  void step() {
    w.body().setAngularVelocity(Vec3::zero());
    w.frames(1);
  }
  test::RidingWorld w;
};

TEST_F(BikeInTheAir, LeaningPitchesTwoDegreesBackOrOneForwardPerStepWithTheLevellingPull) {
  struct Case {
    float lean;
    float perStep;  // before the pull
  };
  for (Case c : {Case{-1, -2}, Case{1, 1}}) {
    w.place({20, 40, 0});
    w.lean(c.lean);
    w.frames(1);  // the axis is published
    for (int i = 0; i < 10; ++i) {
      Quat before = w.bike()->transform().rotation();
      Vec3 e = before.euler();
      Quat expected = slerp(Quat::fromEuler({e.x + c.perStep, e.y, e.z}), Quat::fromEuler({0, 90, 0}), Time::kFixedStep);
      step();
      EXPECT_LT(angleBetween(w.bike()->transform().rotation(), expected), 0.05f) << "lean " << c.lean << " step " << i;
    }
    // Each step pulls 2 % of the way back to level.
    const float keep = 1 - Time::kFixedStep;
    float pulled = c.perStep * keep * (1 - std::pow(keep, 10.0f)) / Time::kFixedStep;
    EXPECT_NEAR(pitchOf(w.bike()->transform()), pulled, 0.3f) << "lean " << c.lean;
    w.lean(0);
    w.frames(1);
  }
  // Without a lean there is no pull: the pitch stays where it is.
  float held = pitchOf(w.bike()->transform());
  for (int i = 0; i < 10; ++i) step();
  EXPECT_NEAR(pitchOf(w.bike()->transform()), held, 0.01f);
}

TEST_F(BikeInTheAir, HeldLeanFlipsTheBike) {
  w.lean(-1);
  w.frames(1);
  bool flipped = false;
  // The pull holds a forward lean at 50 degrees, but leaning back settles past vertical.
  for (int i = 0; i < 150 && !flipped; ++i) {
    step();
    flipped = w.bike()->BikeFilpped;
  }
  EXPECT_TRUE(flipped) << "nose up past about 78 degrees from the track";
}

TEST_F(BikeInTheAir, VelocityCapsAndTheirInterplay) {
  const bikeController& bike = *w.bike();
  struct Case {
    Vec3 given;
    Vec3 expected;  // before this step's gravity
  };
  const float maxX = bike.MaxMoveVel, maxBack = bike.MaxRearMoveVel, maxY = bike.MaxHeightVelocity;
  const Case cases[] = {
      {{30, 0, 0}, {maxX, 0, 0}},
      {{-20, 0, 0}, {-maxBack, 0, 0}},
      {{5, 20, 0}, {5, maxY, 0}},
      // Both caps in one step: the height cap is written last with the step's starting x.
      {{30, 20, 0}, {30, maxY, 0}},
      {{3, -20, 0}, {3, -20, 0}},
  };
  for (const Case& c : cases) {
    w.place({20, 40, 0});
    w.body().setVelocity(c.given);
    w.frames(1);
    Vec3 v = w.body().velocity();
    EXPECT_NEAR(v.x, c.expected.x, 0.01f) << c.given.x << ", " << c.given.y;
    EXPECT_NEAR(v.y, c.expected.y - 9.81f * Time::kFixedStep, 0.05f) << c.given.x << ", " << c.given.y;
  }
}

TEST_F(BikeInTheAir, ThrottleWhileSlowPushesForwardEveryThirdOfASecond) {
  w.throttle(1);
  w.frames(1);
  const float push = w.bike()->SpeedMultipler * 15000 * Time::kFixedStep / w.body().mass;
  int firstPush = -1, secondPush = -1;
  for (int i = 1; i <= 40; ++i) {
    float before = w.body().velocity().x;
    w.frames(1);
    float gained = w.body().velocity().x - before;
    if (gained > 0.5f * push) {
      EXPECT_NEAR(gained, push, 0.05f * push);
      if (firstPush < 0) {
        firstPush = i;
        w.body().setVelocity({0, w.body().velocity().y, 0});  // slow again
      } else if (secondPush < 0) {
        secondPush = i;
      }
    }
  }
  ASSERT_GT(firstPush, 0);
  EXPECT_LE(firstPush, 17);
  EXPECT_EQ(secondPush - firstPush, 16) << "the count starts again from 0 (0.32 s > 0.3 s)";
}

TEST_F(BikeInTheAir, ReleasedThrottleKeepsTheLastTorqueUntilTheFrontWheelLands) {
  // High enough for the torques to be read in the air, low enough to land on the wheels: a drop
  // from 10 m lands hard enough to throw the rider.
  w.place({100, 4, 0});
  w.throttle(1);
  w.frames(2);
  w.throttle(0);
  w.frames(2);
  const bikeController& bike = *w.bike();
  EXPECT_EQ(bike.wheelColliders[0]->motorTorque, bike.ForwardSpeed * bike.SpeedMultipler);
  EXPECT_EQ(bike.wheelColliders[0]->brakeTorque, 0.0f);
  w.seconds(4);  // lands
  EXPECT_TRUE(bike.wheelColliders[0]->isGrounded());
  EXPECT_EQ(bike.wheelColliders[0]->motorTorque, 0.0f);
  EXPECT_GT(bike.wheelColliders[0]->brakeTorque, 0.0f);
}

TEST_F(BikeInTheAir, ADropLandsOnTheWheelsAndThePlaneLockHoldsZ) {
  w.place({190, 7, 0.4f});
  w.frames(1);
  EXPECT_EQ(w.position().z, 0.0f) << "forced back into the plane in the riding step";
  w.body().setVelocity({5, 0, 0});
  w.seconds(3);
  const bikeController& bike = *w.bike();
  EXPECT_TRUE(bike.wheelColliders[0]->isGrounded() && bike.wheelColliders[1]->isGrounded());
  EXPECT_NEAR(pitchOf(w.bike()->transform()), 0, 3);
  EXPECT_NEAR(mathf::deltaAngle(0, w.bike()->transform().euler().z), 0, 1) << "no roll";
}

TEST(BikeMotion, TheRiderAnimatorFollowsTheAxesAndPutsAFootDownAtRest) {
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  bikeController& bike = *w.bike();
  ASSERT_TRUE(bike.CharAnimator);
  w.frames(2);
  EXPECT_TRUE(bike.isFootDown) << "standing on the front wheel";
  w.throttle(1);
  w.lean(-1);
  w.frames(2);
  EXPECT_EQ(bike.CharAnimator->getFloat("posey"), 1.0f);
  EXPECT_EQ(bike.CharAnimator->getFloat("posex"), -1.0f);
  w.seconds(1);
  EXPECT_FALSE(bike.isFootDown) << "the foot comes up above 2 units/s";
}

TEST(BikeMotion, TheRunEndsOnTheStepAfterTheFifthRespawnWhateverTheState) {
  test::RidingWorld w;
  ASSERT_TRUE(w.load("AirportLevel_1"));
  w.frames(3);
  ASSERT_TRUE(w.bike());
  // Not riding: the end still comes.
  w.bike()->playerState = PlayerStates::none;
  int ends = 0;
  Vec3 velocityAtEnd{1, 1, 1};
  // Subscribed after the bike, so it hears the end once the bike has stopped itself.
  struct Count {
    int* n;
    Vec3* v;
    RigidBody* body;
    void heard(const Sender&, const EventArgs&) {
      ++*n;
      *v = body->velocity();
    }
  } counter{&ends, &velocityAtEnd, &w.body()};
  BrioEvents::OnGameEnd.subscribe(&counter, &Count::heard);
  Brio::RetryCountLeft = Brio::TotalRetryCount;
  w.frames(5);
  BrioEvents::OnGameEnd.unsubscribe(&counter, &Count::heard);
  EXPECT_EQ(ends, 1) << "once: the bike disables itself";
  EXPECT_EQ(w.bike()->playerState, PlayerStates::GameOver);
  EXPECT_TRUE(w.bike()->IsGameOver);
  EXPECT_FALSE(w.bike()->enabled());
  EXPECT_EQ(velocityAtEnd, Vec3::zero());
}


TEST(BikeMotion, ClimbsTheLevelsRampAndLandsTheJumpOverThePitOnItsWheels) {
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  // Past the first crate, with a run-up to the ramp that rises to the 2.5 m table before the pit.
  w.place({44, 0, 0});
  w.frames(5);
  w.throttle(1);
  bool airborne = false, landed = false;
  float highest = 0;
  for (int i = 0; i < 250 && !landed; ++i) {
    w.frames(1);
    const bikeController& bike = *w.bike();
    bool front = bike.wheelColliders[0]->isGrounded(), rear = bike.wheelColliders[1]->isGrounded();
    highest = std::max(highest, w.position().y);
    if (!front && !rear && w.position().x > 76) airborne = true;
    if (airborne && front && rear) landed = true;
  }
  EXPECT_TRUE(airborne) << "left the ramp";
  EXPECT_GT(highest, 2.3f) << "climbed it";
  EXPECT_GT(w.position().x, 84) << "cleared the pit";
  ASSERT_TRUE(landed);
  w.seconds(0.5f);
  const bikeController& bike = *w.bike();
  EXPECT_TRUE(bike.canDetectFall) << "no crash";
  EXPECT_TRUE(bike.wheelColliders[0]->isGrounded() && bike.wheelColliders[1]->isGrounded());
  EXPECT_LT(std::fabs(pitchOf(bike.transform())), 15) << "rides on down the landing slope";
  EXPECT_GT(w.body().velocity().x, 8.0f);
}


TEST(BikeMotion, WheelAndSuspensionVisualsFollowTheWheelsOnlyWhileMoving) {
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  bikeController& bike = *w.bike();
  EXPECT_EQ(bike.camScript->target.get(), bike.camTarget.get()) << "the camera follows the bike's target";
  Quat restingWheel = bike.WheelMesh[0]->localRotation();
  w.frames(10);
  EXPECT_EQ(bike.WheelMesh[0]->localRotation(), restingWheel) << "frozen below 1 unit/s";

  w.throttle(1);
  w.seconds(1);
  Vec3 at;
  Quat spun;
  // The visuals take the pose from before the step, which the wheel has since turned on from.
  for (size_t i = 0; i < 2; ++i) {
    bike.wheelColliders[i]->worldPose(at, spun);
    float oneStep = std::fabs(bike.wheelColliders[i]->rpm()) * 6 * Time::kFixedStep;
    EXPECT_LT(angleBetween(bike.WheelMesh[i]->rotation(), spun), oneStep + 0.5f) << "wheel " << i;
  }
  EXPECT_GT(angleBetween(bike.WheelMesh[0]->localRotation(), restingWheel), 1.0f) << "the wheel turns";
  float arm = bike.RearSuspensionTrans->localEuler().x;
  EXPECT_TRUE(std::fabs(arm - 358.0f) < 0.01f || std::fabs(arm - 351.61f) < 0.01f) << arm;
  // The fork sits between its two ends, where the wheel's height puts it.
  Vec3 fork = bike.FrontSuspensionTrans->localPosition();
  const Vec3 top = bike.teleScopeSuspensionRange[0], bottom = bike.teleScopeSuspensionRange[1];
  EXPECT_GE(fork.y, std::min(top.y, bottom.y) - 1e-4f);
  EXPECT_LE(fork.y, std::max(top.y, bottom.y) + 1e-4f);
  EXPECT_GT(bike.localY, 0.29f) << "the wheel heights stay in the range the visuals expect";
  EXPECT_LT(bike.localY, 0.56f);
}

// A bike template without its wheels loads with one line naming what it lacks, and stands.
TEST(BikeMotion, ABikeTemplateWithoutWheelsSaysSoAndStandsStill) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("brio-bike-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "templates");
  std::ofstream(dir / "build.json") << R"({"scenes": ["Garage"]})";
  std::ofstream(dir / "templates" / "Broken.json") << R"({"objects": [{"id": 1, "name": "Broken",
      "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "bikeController", "MaxMoveVel": 10}]}]})";
  std::ofstream(dir / "scenes" / "Garage.json") << R"({"objects": [
      {"id": 1, "name": "Floor", "components": [{"type": "BoxCollider", "size": [20, 1, 6]}]},
      {"id": 2, "name": "Bike", "template": "Broken", "transform": {"position": [0, 2, 0]}}]})";
  log::Capture log;
  {
    test::RidingWorld w(dir.string());
    ASSERT_TRUE(w.load("Garage"));
    w.frames(2);
    BrioEvents::OnGameStart.raise(Sender(), {});
    w.seconds(1);
    EXPECT_TRUE(log.contains("Broken.json: object \"Broken\" (id 1): bikeController: the bike needs wheelColliders (front, rear), "
                             "WheelMesh (front, rear), teleScopeSuspensionRange (two fork ends)"))
        << log.text();
    ASSERT_TRUE(w.bike());
    EXPECT_EQ(w.bike()->playerState, PlayerStates::Alive);
    EXPECT_EQ(w.bike()->bikeVelocity, Vec3::zero()) << "no riding step ran while it fell";
  }
  fs::remove_all(dir);
}

// The same ride twice, crash and ragdoll included, ends in the same state bit for bit.
TEST(BikeOnTheLevel, TheSameRideTwiceEndsTheSame) {
  auto ride = [] {
    test::RidingWorld w;
    EXPECT_TRUE(w.startRun());
    w.place({37.5f, 0, 0});  // into the crate after the kicker
    w.throttle(1);
    w.seconds(1.5f);
    w.lean(-1);
    w.seconds(0.5f);
    w.lean(0);
    w.throttle(-1);
    w.seconds(1);
    EXPECT_FALSE(w.bike()->canDetectFall) << "the ride includes the crash";
    return test::stateHash(w.scene());
  };
  uint64_t first = ride();
  EXPECT_EQ(ride(), first);
}

}  // namespace
}  // namespace brio
