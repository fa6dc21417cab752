// Motion rules of the moving hazards and scenery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hazards/AutoMoveAndRotate.h"
#include "hazards/ObjectRotate.h"
#include "hazards/TrignometricMovement.h"
#include "hazards/TrignometricScale.h"
#include "hazards/lerping.h"
#include "hazards/pingPongRotate.h"
#include "hazards/smoothRandomNoise.h"
#include "platform/physics.h"
#include "tests/hazards/hazard_scene.h"

namespace brio {
namespace {

// A clear flag picks the cosine: the axis starts at its full offset; a set flag, the sine: it
// starts where it was placed. A quarter period later the two have swapped.
TEST(TrignometricMovement, ClearFlagsStartAtTheFullOffset) {
  struct Case {
    bool sine;
    float startOffset, quarterOffset;
  };
  // The position is the start plus distance × wave(time × frequency). With distance 2, the cosine
  // gives 10 + 2 = 12 at first and 10 after a quarter period; the sine goes the other way.
  for (const Case& c : {Case{false, 2, 0}, Case{true, 0, 2}}) {
    test::HazardWorld h;
    SceneObject& o = h.object("Bob", {10, 1, 0});
    auto* m = o.add<TrignometricMovement>();
    m->CheckForSin_X_Move = c.sine;
    m->MovementDistance = {2, 0, 0};
    m->MovementFrequency = {0.5f, 0, 0};
    o.setActive(true);
    h.frames(1);
    // One frame has already passed, so the sine is slightly off zero: 2 × sin(0.02 × 0.5) is just
    // under 0.02, which the tolerance allows.
    EXPECT_NEAR(o.transform().position().x, 10 + c.startOffset, 0.02f) << "sine " << c.sine;
    EXPECT_NEAR(o.transform().position().y, 1, 1e-5f) << "a zero distance stands still";
    // t × 0.5 = π/2
    h.seconds(kPi - h.clock());
    // The wait was rounded to whole frames of 0.02 s, so the clock can miss π by up to 0.01 s; the
    // tolerance covers that.
    EXPECT_NEAR(o.transform().position().x, 10 + c.quarterOffset, 0.03f) << "sine " << c.sine;
  }
}

// The wave is added to the angle the object had at the start: 10 + 20 = 30 at a quarter period,
// and half a period later 10 − 20 = −10, which reads as 350.
TEST(TrignometricMovement, RotationWavesAroundTheStartingAngles) {
  test::HazardWorld h;
  SceneObject& o = h.object("Sway");
  o.transform().setEuler({0, 0, 10});
  auto* m = o.add<TrignometricMovement>();
  m->CheckForSin_Z_Rotate = true;
  m->RoationAngle = {0, 0, 20};
  m->RotationFrequency = {0, 0, 1};
  o.setActive(true);
  h.seconds(kPi / 2 - 0.02);
  EXPECT_NEAR(o.transform().euler().z, 30, 0.1f);
  h.seconds(kPi);
  EXPECT_NEAR(o.transform().euler().z, 350, 0.1f) << "10 − 20, read back in [0, 360)";
}

// InvokeTime (2, 4): the first reversal at 2 s, then every 4 s. The part turns round where it is:
// from one frame to the next it never moves further than its speed carries it, and it swings as
// far to one side of its placed pose as to the other.
TEST(pingPongRotate, ReversesAtTwoSixAndTenSecondsWithoutJumping) {
  test::HazardWorld h;
  SceneObject& o = h.object("Swing");
  auto* p = o.add<pingPongRotate>();
  p->InvokeTime = {2, 4};
  p->rotateSpeed = 30;
  p->catchUpSpeed = 1;
  o.setActive(true);
  std::vector<double> reversals;
  float speed = p->rotateSpeed;
  float angleBefore = 0, lowest = 0, highest = 0;
  for (int i = 0; i < 12 * 50; ++i) {
    h.frames(1);
    const float angle = p->anglesNow().z;
    EXPECT_LE(std::fabs(angle - angleBefore), 30 * 0.02f + 1e-3f) << "at " << h.clock() << " s";
    if (p->rotateSpeed != speed) {
      reversals.push_back(h.clock());
      EXPECT_GT(std::fabs(angle), 5) << "it had swung before";
      speed = p->rotateSpeed;
    }
    if (h.clock() > 6) {
      lowest = std::min(lowest, angle);
      highest = std::max(highest, angle);
    }
    angleBefore = angle;
  }
  ASSERT_EQ(reversals.size(), 3u);
  EXPECT_NEAR(reversals[0], 2, 0.03);
  EXPECT_NEAR(reversals[1], 6, 0.03);
  EXPECT_NEAR(reversals[2], 10, 0.03);
  EXPECT_LT(p->rotateSpeed, 0) << "three reversals from +30";
  EXPECT_GT(highest, 20);
  EXPECT_NEAR(highest, -lowest, 2) << "as far out either way";
}

// An early first reversal, as a level may author: still an even swing about the placed pose,
// never over to one side only.
TEST(pingPongRotate, AnEarlyFirstReversalStillSwingsEvenlyAboutThePlacedPose) {
  for (Vec2 timing : {Vec2(1.5f, 6), Vec2(0.75f, 6), Vec2(6, 6)}) {
    SCOPED_TRACE(testing::Message() << timing.x << ", " << timing.y);
    test::HazardWorld h;
    SceneObject& o = h.object("Swing");
    auto* p = o.add<pingPongRotate>();
    p->InvokeTime = timing;
    p->rotateSpeed = 35;
    p->catchUpSpeed = 1.5f;
    o.setActive(true);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 40 * 50; ++i) {
      h.frames(1);
      if (h.clock() < timing.x + timing.y) continue;
      lowest = std::min(lowest, p->anglesNow().z);
      highest = std::max(highest, p->anglesNow().z);
    }
    EXPECT_NEAR(highest, -lowest, 3);
    EXPECT_LT(highest, 90) << "an arm hanging from a gantry stays below it";
  }
}

TEST(pingPongRotate, TheSpeedEasesTowardsTheNewDirection) {
  test::HazardWorld h;
  SceneObject& o = h.object("Swing");
  auto* p = o.add<pingPongRotate>();
  p->InvokeTime = {1, 100};
  p->rotateSpeed = 40;
  p->catchUpSpeed = 2;
  o.setActive(true);
  h.frames(1);
  // One frame: lerp from 0 by min(1, 0.02 × 2); the next frame moves on by that speed's step.
  EXPECT_NEAR(p->catchUpNow(), 40 * 0.04f, 1e-4f);
  const float first = p->anglesNow().z;
  h.frames(1);
  EXPECT_NEAR(p->anglesNow().z - first, p->catchUpNow() * 0.02f, 1e-4f);
  h.seconds(1);
  float before = p->catchUpNow();
  h.frames(1);
  EXPECT_LT(p->catchUpNow(), before) << "turning round, not jumping";
  EXPECT_GT(p->catchUpNow(), 0);
}

// A swinging obstacle with a kinematic body moves in the physics steps, so the body has a speed
// the bike can meet, and swings the same however the frames fall.
TEST(pingPongRotate, AKinematicBodySwingsInThePhysicsStepsWhateverTheFrameRate) {
  float angle[2], spin[2];
  for (int run = 0; run < 2; ++run) {
    test::HazardWorld h(true);
    SceneObject& o = h.object("Barrier");
    auto* body = o.add<RigidBody>();
    body->isKinematic = true;
    o.add<BoxCollider>()->size = {0.3f, 3, 0.3f};
    auto* p = o.add<pingPongRotate>();
    p->InvokeTime = {25, 50};
    p->rotateSpeed = 45;
    p->catchUpSpeed = 1;
    o.setActive(true);
    h.w.frames(run == 0 ? 150 : 90, run == 0 ? 50 : 30);  // 3 s either way
    angle[run] = o.transform().localEuler().z;
    spin[run] = body->angularVelocity().z;
  }
  EXPECT_GT(angle[0], 20);
  EXPECT_NEAR(angle[0], angle[1], 1e-3f);
  EXPECT_GT(spin[0], 10) << "Bullet sees the body turning, degrees per second";
  EXPECT_NEAR(spin[0], spin[1], 0.5f);
}

TEST(AutoMoveAndRotate, WhilePausedOnlyTheRealTimeOneMoves) {
  for (bool ignore : {false, true}) {
    test::HazardWorld h;
    SceneObject& o = h.object("Drift");
    auto* a = o.add<AutoMoveAndRotate>();
    a->moveUnitsPerSecond = {{3, 0, 0}, Space::World};
    a->rotateDegreesPerSecond = {{0, 0, 20}, Space::Self};
    a->ignoreTimescale = ignore;
    o.setActive(true);
    // The starting values are taken after a first frame, so what the behaviour does at start-up is
    // not counted.
    h.frames(1);
    Vec3 start = o.transform().position();
    float startAngle = o.transform().euler().z;
    h.w.world().time().setTimeScale(0);
    h.seconds(2);
    float moved = o.transform().position().x - start.x;
    float turned = o.transform().euler().z - startAngle;
    // In 2 s of real time the one that ignores the time scale moves 3 × 2 = 6 and turns 20 × 2 =
    // 40 degrees; the other must not move at all, hence the exact zeros.
    if (ignore) {
      EXPECT_NEAR(moved, 6, 0.01f);
      EXPECT_NEAR(turned, 40, 0.05f);
    } else {
      EXPECT_EQ(moved, 0);
      EXPECT_EQ(turned, 0);
    }
    h.w.world().time().setTimeScale(1);
    h.seconds(1);
    // Back at normal speed both move at the same rate, 3 in one second. The time spent paused must
    // not be made up in a jump.
    EXPECT_NEAR(o.transform().position().x - start.x, moved + 3, 0.07f) << "ignoreTimescale " << ignore;
  }
}

TEST(ObjectRotate, SpinsAboutItsOwnOrTheWorldAxes) {
  struct Case {
    Space space;
    Vec3 expectedUp;
  };
  // Facing along the track (yaw 90), a quarter turn about z: its own z is the world's x.
  for (const Case& c : {Case{Space::World, {-1, 0, 0}}, Case{Space::Self, {0, 0, 1}}}) {
    test::HazardWorld h;
    SceneObject& o = h.object("Fan");
    o.transform().setEuler({0, 90, 0});
    auto* r = o.add<ObjectRotate>();
    r->speedVector = {0, 0, 90};
    r->space = c.space;
    o.setActive(true);
    h.seconds(1);
    Vec3 up = o.transform().up();
    EXPECT_NEAR(up.x, c.expectedUp.x, 1e-3f);
    EXPECT_NEAR(up.y, c.expectedUp.y, 1e-3f);
    EXPECT_NEAR(up.z, c.expectedUp.z, 1e-3f);
  }
}

TEST(TrignometricScale, PulsesAroundTheStartingScaleOnTheSceneClock) {
  test::HazardWorld h;
  SceneObject& o = h.object("Pulse");
  o.transform().setLocalScale({2, 2, 2});
  auto* s = o.add<TrignometricScale>();
  // Speed acts as the size of the pulse and Frequency as its rate: the scale is 0.5 × sin(time ×
  // π/2) + 2, which at 1 s is 0.5 × 1 + 2 = 2.5.
  s->Speed = {0.5f, 0, 0};
  s->Frequency = {kPi / 2, 0, 0};
  o.setActive(true);
  h.seconds(1);
  // The expected value is computed from the scene's own clock, the one the behaviour must follow.
  double t = h.w.world().time().sceneTime();
  EXPECT_NEAR(o.transform().localScale().x, 0.5f * std::sin(t * kPi / 2) + 2, 1e-4);
  EXPECT_NEAR(o.transform().localScale().x, 2.5f, 1e-3f);
  // An axis with zero size and rate keeps its starting scale exactly.
  EXPECT_EQ(o.transform().localScale().y, 2);
}

TEST(smoothRandomNoise, BobsWithinAQuarterAroundTheScaledStartingHeight) {
  test::HazardWorld h;
  SceneObject& o = h.object("Buoy", {4, 3, 1});
  auto* n = o.add<smoothRandomNoise>();
  // Scales the whole height, start included: the object bobs around 3 × 2 = 6 and not around 3.
  n->posMultipler = 2;
  n->PerlinMultipler = 0.7f;
  o.setActive(true);
  float lowest = 1e9f, highest = -1e9f, biggestStep = 0, last = 0;
  for (int i = 0; i < 30 * 50; ++i) {
    h.frames(1);
    float y = o.transform().localPosition().y;
    // The first frame has no predecessor and `last` is still 0, so its difference would be a false
    // jump of about 6.
    if (i > 0) biggestStep = std::max(biggestStep, std::fabs(y - last));
    last = y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    // The noise value lies within ±0.25, so the height (3 + noise) × 2 stays between 5.5 and 6.5,
    // the limits checked below.
    ASSERT_NEAR(y, (3 + n->perlinVal) * 2, 1e-5f);
  }
  EXPECT_GE(lowest, 6 - 0.5f);
  EXPECT_LE(highest, 6 + 0.5f);
  EXPECT_GT(highest - lowest, 0.2f) << "it moves";
  EXPECT_LT(biggestStep, 0.05f) << "smoothly";
  // Only the height is changed; x keeps its starting 4 and is not multiplied.
  EXPECT_EQ(o.transform().localPosition().x, 4);
}

TEST(smoothRandomNoise, OnAnInterfaceRectangleBobsAndPulses) {
  test::HazardWorld h;
  SceneObject& o = h.object("Badge");
  auto* rect = o.add<RectTransform>();
  rect->anchoredPosition = {5, 40};
  auto* n = o.add<smoothRandomNoise>();
  // Switches the bobbing to the rectangle's anchored position, of which only y may change.
  n->useForUi = true;
  n->useScaleAlso = true;
  n->ScaleMultipler = 2;
  o.setActive(true);
  h.seconds(3.3);
  EXPECT_NEAR(rect->anchoredPosition.y, 40, 0.25f + 1e-4f);
  EXPECT_NE(rect->anchoredPosition.y, 40);
  EXPECT_EQ(rect->anchoredPosition.x, 5);
  // The scale uses the noise mapped to 0..1: around 1, times the multiplier.
  EXPECT_NEAR(o.transform().localScale().x, n->perlinVal * 2, 1e-5f);
  EXPECT_GT(n->perlinVal, 0.3f);
  EXPECT_LT(n->perlinVal, 0.7f);
}

TEST(lerping, LeansElevenDegreesTimesTheHorizontalAxis) {
  test::HazardWorld h;
  SceneObject& o = h.object("Mast");
  auto* l = o.add<lerping>();
  o.setActive(true);
  h.frames(1);
  EXPECT_EQ(l->lean(), 0);
  h.w.world().input().pressKey(Key::RightArrow);
  // The target lean is 11 × the axis value. With the axis at 1, the first frame covers a fifth of
  // the way from 0: 11 × 0.2 = 2.2.
  h.frames(1);
  EXPECT_EQ(l->horizontal, 1);
  EXPECT_NEAR(l->lean(), 11 * 0.2f, 1e-4f) << "a fifth of the way in one 50 fps frame";
  // Each frame leaves 0.8 of the remaining distance, so after 50 more frames it is far below the
  // tolerance of 0.001.
  h.seconds(1);
  EXPECT_NEAR(l->lean(), 11, 1e-3f);
  EXPECT_NEAR(o.transform().localEuler().x, 11, 1e-3f);
  // The right key is released before the left one is pressed, so the axis goes to −1 and the two
  // keys do not act together.
  h.w.world().input().releaseKey(Key::RightArrow);
  h.w.world().input().pressKey(Key::LeftArrow);
  h.seconds(1);
  EXPECT_NEAR(l->lean(), -11, 1e-3f);
  // A lean of −11 is read back from the transform as 360 − 11 = 349, while lean() keeps the sign.
  EXPECT_NEAR(o.transform().localEuler().x, 349, 1e-3f);
}

}  // namespace
}  // namespace brio
