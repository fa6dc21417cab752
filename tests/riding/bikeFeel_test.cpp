// How riding the first level feels, held as numbers so that later tuning cannot lose them: the
// air time off each kicker and how far a full lean turns the bike in it, that leaning back
// through a whole flight throws the rider, that a crate crash stops the bike at the crate and
// throws the rider forward, that holding full throttle and one lean never finishes, and how the
// camera frames the bike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fixture/auto_rider.h"
#include "fixture/bus_recorder.h"
#include "platform/rendering.h"

namespace brio {
namespace {

using test::AutoRider;

bool airborne(const test::RidingWorld& w) {
  return !w.bike()->wheelColliders[0]->isGrounded() && !w.bike()->wheelColliders[1]->isGrounded();
}

// Where the ramps of AirportLevel_1's three kickers start, and how far on their lips are.
constexpr float kKickers[] = {21, 132, 402};
constexpr float kToTheLip = 6.4f;

struct Flight {
  float airTime = 0;           // seconds with both wheels off the ground
  float pitchAtTouchdown = 0;  // degrees, nose up positive, on the last step in the air
  bool crashed = false;        // the rider came off before or within a second of touchdown
};

// Rides into the kicker starting at `x0` at the automatic rider's cruising speed, holds `lean`
// from the moment the wheels leave the lip, and follows the bike to a second past touchdown.
Flight jump(float x0, float lean) {
  test::RidingWorld w;
  EXPECT_TRUE(w.startRun());
  w.place({x0 - 8, 0, 0});
  w.body().setVelocity({AutoRider::kCruise, 0, 0});
  Flight f;
  bool tookOff = false, landed = false;
  for (int i = 0, afterTouchdown = 0; i < 6 * 50 && afterTouchdown < 50 && !f.crashed; ++i) {
    w.throttle(w.body().velocity().x < AutoRider::kCruise ? 1 : 0);
    w.lean(tookOff ? lean : 0);
    w.frames(1);
    f.crashed = !w.bike()->canDetectFall;
    if (!tookOff && airborne(w) && w.position().x > x0 + kToTheLip - 1.5f) tookOff = true;
    if (tookOff && !landed) {
      if (airborne(w)) {
        f.airTime += Time::kFixedStep;
        f.pitchAtTouchdown = AutoRider::pitchOf(w.bike()->transform());
      } else {
        landed = true;
      }
    }
    if (landed) ++afterTouchdown;
  }
  EXPECT_TRUE(tookOff) << "the kicker at " << x0 << " threw the bike";
  EXPECT_TRUE(landed || f.crashed) << "and it came down";
  return f;
}

// Before: 0.70 to 0.90 s in the air off the kickers' small tables, in which a full lean back
// reached 33 to 45 degrees and forward -36 to -40, and every landing was survived. Now 1.6 s,
// 71 and -44 degrees, and no lean lands at about -10.
TEST(BikeFeel, EachKickerGivesAirTimeInWhichAFullLeanTurnsTheBikeFar) {
  for (float x0 : kKickers) {
    SCOPED_TRACE("kicker at " + std::to_string(static_cast<int>(x0)));
    Flight none = jump(x0, 0);
    EXPECT_GE(none.airTime, 1.4f);
    EXPECT_FALSE(none.crashed) << "no lean lands it";
    EXPECT_NEAR(none.pitchAtTouchdown, 0, 15) << "on both wheels";
    EXPECT_GE(jump(x0, -1).pitchAtTouchdown, 60) << "leaning back turns twice as fast as forward";
    EXPECT_LE(jump(x0, 1).pitchAtTouchdown, -38);
  }
}

TEST(BikeFeel, LeaningBackThroughAWholeFlightLoopsTheBikeOntoItsTailAndThrowsTheRider) {
  for (float x0 : kKickers) {
    SCOPED_TRACE("kicker at " + std::to_string(static_cast<int>(x0)));
    EXPECT_TRUE(jump(x0, -1).crashed);
  }
}

// The crate after the first kicker: its near face and top.
constexpr float kCrateFace = 40.05f, kCrateBack = 40.95f, kCrateTop = 0.9f;

struct CrateCrash {
  bool crashed = false;
  float tyreFront = 0;      // how far the front tyre got, world x
  float headTravel = 0;     // how far forward the rider's head got from where it sat at the crash
  bool headInside = false;  // the rider's head sank into the crate
};

CrateCrash rideIntoTheCrate(float speed) {
  test::RidingWorld w;
  EXPECT_TRUE(w.startRun());
  w.place({31, 0, 0});
  w.body().setVelocity({speed, 0, 0});
  CrateCrash c;
  for (int i = 0; i < 4 * 50 && !c.crashed; ++i) {
    w.throttle(w.body().velocity().x < speed ? 1 : 0);
    w.frames(1);
    c.crashed = !w.bike()->canDetectFall;
  }
  if (!c.crashed) return c;
  const float seatedHead = w.bike()->transform().transformPoint({0, 1.5f, 0}).x;
  Transform& head = *w.bike()->RagdollObject->transform().find("RD_Hips/RD_Torso/RD_Head");
  for (int i = 0; i < 75; ++i) {
    w.frames(1);
    Vec3 at = head.position();
    c.headTravel = std::max(c.headTravel, at.x - seatedHead);
    c.headInside = c.headInside || (at.x > kCrateFace + 0.1f && at.x < kCrateBack - 0.1f && at.y < kCrateTop - 0.1f);
    c.tyreFront = std::max(c.tyreFront, w.bike()->WheelMesh[0]->position().x + w.bike()->wheelColliders[0]->radius);
  }
  return c;
}

// From a walk to top speed, a crate crash throws the rider forward off the seat, against, onto
// or over the crate, by at least this much (its head, in metres; the crate's face is 0.8 m ahead
// of the seated head).
constexpr float kWalk = 4, kTopSpeed = 18, kThrownAtLeast = 0.4f;

// Before: the crash switched the crate's collider off and bike and rider went on through it; at
// riding speed the bike's guard could also start a step with its centre past the crate's face
// and be pushed on through.
TEST(BikeFeel, ACrateCrashStopsTheBikeAtTheCrateAndThrowsTheRiderForward) {
  for (float speed : {kWalk, 8.0f, 12.0f, 16.0f, kTopSpeed}) {
    SCOPED_TRACE("at " + std::to_string(static_cast<int>(speed)) + " m/s");
    CrateCrash c = rideIntoTheCrate(speed);
    ASSERT_TRUE(c.crashed);
    EXPECT_LT(c.tyreFront, kCrateFace + 0.25f) << "the bike stops at the crate's face";
    EXPECT_FALSE(c.headInside) << "the rider does not sink into the crate";
    EXPECT_GE(c.headTravel, kThrownAtLeast) << "thrown forward off the seat";
  }
}

// Before: 0.57 m at 0.2 s from a walk into the crate, the rider slumped on the stopped bike; he
// looked seated until about 1.25 s.
TEST(BikeFeel, TheRiderIsVisiblyOffTheBikeWithinAFifthOfASecondOfACrash) {
  constexpr float kVisiblyOff = 1.0f;  // metres between the thrown hips and the seat
  for (float speed : {kWalk, 10.0f, kTopSpeed}) {
    SCOPED_TRACE("at " + std::to_string(static_cast<int>(speed)) + " m/s");
    test::RidingWorld w;
    ASSERT_TRUE(w.startRun());
    w.place({31, 0, 0});
    w.body().setVelocity({speed, 0, 0});
    for (int i = 0; i < 4 * 50 && w.bike()->canDetectFall; ++i) {
      w.throttle(w.body().velocity().x < speed ? 1 : 0);
      w.frames(1);
    }
    ASSERT_FALSE(w.bike()->canDetectFall);
    w.frames(10);  // 0.2 s
    const Transform& seat = *w.bike()->PlayerObject->transform().find("Hips");  // hidden, where he sat
    const Transform& hips = *w.bike()->RagdollObject->transform().find("RD_Hips");
    EXPECT_GE(distance(hips.position(), seat.position()), kVisiblyOff);
  }
}

// Before: full throttle finished with any of the three held in about 31 s.
TEST(BikeFeel, HoldingFullThrottleAndOneLeanNeverReachesTheFinish) {
  for (float lean : {-1.0f, 0.0f, 1.0f}) {
    SCOPED_TRACE("lean " + std::to_string(static_cast<int>(lean)));
    test::RidingWorld w;
    ASSERT_TRUE(w.startRun());
    test::BusRecorder completes{BrioEvents::OnGameComplete};
    w.throttle(1);
    w.lean(lean);
    for (int i = 0; i < 60 * 50 && w.bike()->canDetectFall && completes.count() == 0; ++i) w.frames(1);
    EXPECT_FALSE(w.bike()->canDetectFall) << "the rider came off, at x " << w.position().x;
    EXPECT_EQ(completes.count(), 0);
  }
}

// Before: the rig matched the bike's height in the same frame below 100 frames a second, so a jump
// never moved the bike up the screen.
TEST(BikeFeel, TheCameraTrailsAJumpsHeightSoTheBikeRisesOnTheScreen) {
  for (float x0 : kKickers) {
    SCOPED_TRACE("the kicker at " + std::to_string(static_cast<int>(x0)));
    test::RidingWorld w;
    w.world().device().setScreenSize(1280, 720);
    ASSERT_TRUE(w.startRun());
    w.place({x0 - 8, 0, 0});
    w.body().setVelocity({AutoRider::kCruise, 0, 0});
    const Transform& rig = w.bike()->camScript->transform();
    const Transform& target = *w.bike()->camTarget;
    float bikePeak = -1e9f, rigPeak = -1e9f, bikePeakAt = 0, rigPeakAt = 0, lowestOnScreen = 1, highestOnScreen = 0;
    for (int i = 0; i < 4 * 50; ++i) {
      w.throttle(w.body().velocity().x < AutoRider::kCruise ? 1 : 0);
      w.frames(1);
      const float t = static_cast<float>(i) * Time::kFixedStep;
      if (target.position().y > bikePeak) bikePeak = target.position().y, bikePeakAt = t;
      if (rig.position().y > rigPeak) rigPeak = rig.position().y, rigPeakAt = t;
      const float onScreen = Camera::main(w.world())->worldToScreenPoint(target.position()).y / 720;
      if (w.position().x > x0 - 2 && w.position().x < x0 + kToTheLip) lowestOnScreen = std::min(lowestOnScreen, onScreen);
      if (i > 0 && t <= bikePeakAt + 1e-4f) highestOnScreen = std::max(highestOnScreen, onScreen);
    }
    EXPECT_GE(rigPeakAt - bikePeakAt, 0.3f) << "the camera's highest point trails the bike's";
    EXPECT_LE(rigPeakAt - bikePeakAt, 0.5f);
    EXPECT_GT(highestOnScreen - lowestOnScreen, 0.1f) << "the bike climbs a tenth of the screen";
  }
}

// Before: the bike took about 7 % of the width, in the middle.
TEST(BikeFeel, TheCameraFramesTheBikeAtAFifthOfTheWidthWithTheTrackAheadInView) {
  test::RidingWorld w;
  w.world().device().setScreenSize(1280, 720);
  ASSERT_TRUE(w.startRun());
  test::BusRecorder completes{BrioEvents::OnGameComplete};
  AutoRider rider;
  int looked = 0;
  for (int i = 0; i < 90 * 50 && completes.count() == 0; ++i) {
    rider.ride(w);
    if (i % 10 != 0) continue;
    const Camera& camera = *Camera::main(w.world());
    const Transform& bike = w.bike()->transform();
    const float width = static_cast<float>(w.world().device().screenWidth());
    const float height = static_cast<float>(w.world().device().screenHeight());
    // The tyres' far ends, at the hubs' height.
    Vec3 rear = camera.worldToScreenPoint(bike.transformPoint({0, 0.45f, -1.01f}));
    Vec3 front = camera.worldToScreenPoint(bike.transformPoint({0, 0.45f, 1.01f}));
    Vec3 head = camera.worldToScreenPoint(bike.transformPoint({0, 1.6f, 0}));
    SCOPED_TRACE("at x " + std::to_string(bike.position().x));
    ASSERT_GT(rear.z, 0) << "in front of the camera";
    EXPECT_GT(std::min(rear.x, front.x), 0);
    EXPECT_LT(std::max(rear.x, front.x), width);
    EXPECT_GT(std::min(rear.y, front.y), 0);
    EXPECT_LT(head.y, height);
    if (std::fabs(AutoRider::pitchOf(bike)) < 5 && w.body().velocity().x > 10) {
      ++looked;
      EXPECT_NEAR(std::fabs(front.x - rear.x) / width, 0.2f, 0.04f) << "a fifth of the width";
      EXPECT_LT((front.x + rear.x) / 2 / width, 0.42f) << "left of the middle, the track ahead in view";
    }
  }
  EXPECT_EQ(completes.count(), 1);
  EXPECT_GT(looked, 50);
}

}  // namespace
}  // namespace brio
