// The hazard levels played through the real scenes, templates, physics and HUD: the automatic
// rider finishes them, the same ride gives the same state, and a hazard that reaches the rider
// throws him off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "hazards/pingPongRotate.h"
#include "fixture/auto_rider.h"
#include "fixture/bike_course.h"
#include "fixture/bus_recorder.h"
#include "hazards/ObjectCreatorOnScene.h"
#include "hazards/SpawnedCourseEnd.h"
#include "hud/INGameUI.h"
#include "platform/log.h"

namespace brio {
namespace {

TEST(HazardLevels, TheAutomaticRiderFinishesEachWithoutACrash) {
  for (const char* level : {"AirportLevel_1", "EndlessRide"}) {
    test::RidingWorld w;
    ASSERT_TRUE(w.startRun(level)) << level;
    EXPECT_TRUE(test::rideToFinish(w)) << level << ": stopped at x " << w.position().x;
    EXPECT_TRUE(w.bike()->canDetectFall) << level << ": no crash on the way";
  }
}

TEST(HazardLevels, TheSameRideTwiceEndsInTheSameState) {
  for (const char* level : {"AirportLevel_1", "EndlessRide"}) {
    uint64_t hash[2];
    Vec3 barrier[2];
    for (int run = 0; run < 2; ++run) {
      test::RidingWorld w;
      ASSERT_TRUE(w.startRun(level));
      test::AutoRider rider;
      for (int i = 0; i < 20 * 50; ++i) rider.ride(w);
      hash[run] = test::stateHash(w.scene());
      SceneObject* moving = w.scene().find(std::string(level) == "EndlessRide" ? "CourseEnd" : "SwingingBarrier");
      ASSERT_NE(moving, nullptr);
      barrier[run] = moving->transform().euler() + moving->transform().position();
    }
    EXPECT_EQ(hash[0], hash[1]) << level;
    EXPECT_EQ(barrier[0], barrier[1]) << level;
  }
}

// The rider crashed into `obstacle`: his collider was switched off, the ragdoll shows, and the
// revive offer comes 2 s later.
void expectCrashedInto(test::RidingWorld& w, SceneObject& obstacle) {
  ASSERT_FALSE(w.bike()->canDetectFall) << "no crash; the bike is at x " << w.position().x;
  EXPECT_FALSE(obstacle.get<Collider>()->enabled()) << "the crash was into " << obstacle.name();
  ASSERT_TRUE(w.bike()->RagdollObject);
  EXPECT_TRUE(w.bike()->RagdollObject->activeSelf());
  EXPECT_FALSE(INGameUI::Static->revivepanel->activeSelf());
  w.seconds(2.1f);
  EXPECT_TRUE(w.skipCrashReplay()) << "the crash replay comes before the offer";
  EXPECT_TRUE(INGameUI::Static->revivepanel->activeSelf());
}

TEST(HazardLevels, ASlowRiderMeetsTheThrownBall) {
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  SceneObject& ball = w.object("ThrownBall");
  const float ballZ = ball.transform().position().z;
  // Holding 9 m/s from 213 m, down the last step: through the trigger at 218 m, at the ball's
  // 226 m as it crosses.
  w.place({213, 1, 0});
  w.body().setVelocity({9, 0, 0});
  for (int i = 0; i < 4 * 50 && w.bike()->canDetectFall; ++i) {
    w.throttle(w.body().velocity().x < 9 ? 1 : 0);
    w.frames(1);
  }
  EXPECT_LT(ball.transform().position().z, ballZ - 1) << "thrown towards the camera";
  EXPECT_NEAR(w.position().x, 225, 1.5f);
  expectCrashedInto(w, ball);
}

// The first level's swinging arm, as shipped: from one physics step to the next it moves no
// further than its speed carries it (no snap back to hanging at a reversal), and it swings as far
// to either side of hanging, out to about upright and no further.
TEST(HazardLevels, TheSwingingArmNeverJumpsAndSwingsEvenlyAboutHanging) {
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  auto* swing = w.object("SwingingBarrier").get<pingPongRotate>();
  ASSERT_NE(swing, nullptr);
  const float step = std::fabs(swing->rotateSpeed) * Time::kFixedStep;
  float before = swing->anglesNow().z, lowest = before, highest = before, biggest = 0;
  for (int i = 0; i < 30 * 50; ++i) {
    w.frames(1);
    const float angle = swing->anglesNow().z;
    biggest = std::max(biggest, std::fabs(angle - before));
    before = angle;
    if (i < 10 * 50) continue;  // past the first swing, which eases in
    lowest = std::min(lowest, angle);
    highest = std::max(highest, angle);
  }
  EXPECT_LE(biggest, step * 1.01f) << "degrees in one step";
  EXPECT_NEAR(highest, -lowest, 5);
  EXPECT_GT(highest, 90) << "it swings well clear of the track";
  EXPECT_LE(highest, 185);
}

TEST(HazardLevels, TheSwingingBarrierKnocksOffARiderWhoArrivesAsItComesDown) {
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  SceneObject& barrier = w.object("SwingingBarrier");
  auto* swing = barrier.get<pingPongRotate>();
  ASSERT_NE(swing, nullptr);
  // Past the first swings, wait until the arm comes down to hanging within the 0.6 s the rider
  // takes from 310 m to the gantry at 10 m/s.
  w.seconds(15);
  for (int i = 0; i < 20 * 50; ++i) {
    const float angle = swing->anglesNow().z, speed = swing->catchUpNow();
    if (angle * speed < 0 && std::fabs(angle) < std::fabs(speed) * 0.6f) break;
    w.frames(1);
  }
  w.place({310, 0, 0});
  w.body().setVelocity({10, 0, 0});
  w.throttle(1);
  for (int i = 0; i < 3 * 50 && w.bike()->canDetectFall; ++i) w.frames(1);
  EXPECT_NEAR(w.position().x, 316, 2.0f);
  expectCrashedInto(w, barrier);
}

TEST(HazardLevels, TheSpawnedCourseChainsPiecesFromThePoolAndEndsAtTheFinish) {
  log::Capture log;
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun("EndlessRide"));
  auto* creator = w.scene().findObjectOfType<ObjectCreatorOnScene>();
  auto* end = w.scene().findObjectOfType<SpawnedCourseEnd>();
  ASSERT_NE(creator, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(creator->CreatedObjCount, 3) << "the start batch";
  EXPECT_FALSE(log.contains("must hold more than 5"));
  ASSERT_TRUE(test::rideToFinish(w));
  EXPECT_TRUE(log.contains("Switched to Hard objects"));
  EXPECT_TRUE(end->finishPlaced());
  EXPECT_EQ(creator->CreatedObjCount, end->PieceCount) << "nothing placed after the last piece";
  // Every piece ends where the next starts: the finish sits at the end of the twelfth.
  EXPECT_NEAR(w.object("Finish").transform().position().x, 20 + 40.0f * end->PieceCount, 1e-3f);
  // Easy pool: 6 templates give 5 copies; hard phase: 9 templates give 8 more.
  EXPECT_LE(creator->poolList.size(), 13u);
  EXPECT_LT(creator->poolList.size(), static_cast<size_t>(end->PieceCount)) << "pieces were reused";
}

}  // namespace
}  // namespace brio
