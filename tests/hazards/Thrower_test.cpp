// The thrown ball and the developer's throw key, on the real physics.
#include <gtest/gtest.h>

#include <string>

#include "hazards/ThrowBall.h"
#include "hazards/Thrower.h"
#include "fixture/queued_input.h"
#include "tests/hazards/hazard_scene.h"

namespace brio {
namespace {

// A heavy ball, a trigger box that throws it, and a rider that is moved in and out of the box. The
// ball hangs well away from the trigger, so only the throw sets it moving.
struct ThrowRig {
  test::HazardWorld h{true};
  SceneObject& ball = h.object("Ball", {0, 5, 10});
  SceneObject& trigger = h.object("ThrowTrigger", {0, 0, 0});
  SceneObject& rider = h.object("Rider", {-10, 0, 0});

  explicit ThrowRig(const std::string& riderTag) {
    auto* body = ball.add<RigidBody>();
    body->mass = 100;
    // Without gravity the ball's velocity comes from the throws alone, so y can be checked against
    // 0.
    body->useGravity = false;
    ball.add<SphereCollider>();
    ball.setActive(true);
    auto* box = trigger.add<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 4, 4};
    trigger.add<Thrower>()->BallRigidBody = Ref<RigidBody>(body);
    trigger.setActive(true);
    rider.setTag(riderTag);
    // Kinematic, so the rider goes exactly where the test puts it and no force moves it.
    rider.add<RigidBody>()->isKinematic = true;
    rider.add<BoxCollider>();
    rider.setActive(true);
    // Lets the physics take in the bodies while the rider is still outside, so the later move
    // counts as an entry.
    h.frames(2);
  }
  // One full visit: a few frames inside and a few outside, so that the next call is a new entry
  // and not a continued stay.
  void enterAndLeave() {
    rider.transform().setPosition({0, 0, 0});
    h.frames(3);
    rider.transform().setPosition({-10, 0, 0});
    h.frames(3);
  }
  Vec3 ballVelocity() { return ball.get<RigidBody>()->velocity(); }
};

// 1500 N·s on 100 kg: 15 m/s along the world's −Z per throw.
TEST(Thrower, ThrowsForEveryEntryOfAPlayerAndIgnoresOtherTags) {
  struct Case {
    const char* tag;
    int entries;
    float speed;
  };
  // Speeds add up per entry: two entries give 2 × 15 = 30. Both "Player" and "Bike_Player" count;
  // another tag or an empty one throws nothing.
  for (const Case& c : {Case{"Player", 1, 15}, Case{"Player", 2, 30}, Case{"Bike_Player", 1, 15}, Case{"Obstacle", 2, 0},
                        Case{"", 1, 0}}) {
    ThrowRig rig(c.tag);
    for (int i = 0; i < c.entries; ++i) rig.enterAndLeave();
    Vec3 v = rig.ballVelocity();
    EXPECT_NEAR(v.z, -c.speed, 0.05f) << "tag \"" << c.tag << "\" × " << c.entries;
    EXPECT_NEAR(v.x, 0, 1e-4f);
    EXPECT_NEAR(v.y, 0, 1e-4f);
  }
}

// The trigger is turned by 90 degrees, which would send a throw along its own axis out along x.
// The velocity still lies on −z.
TEST(Thrower, ThrowsAlongTheWorldAxisWhateverItFaces) {
  ThrowRig rig("Player");
  rig.trigger.transform().setEuler({0, 90, 0});
  rig.h.frames(1);
  rig.enterAndLeave();
  EXPECT_NEAR(rig.ballVelocity().z, -15, 0.05f);
  EXPECT_NEAR(rig.ballVelocity().x, 0, 1e-4f);
}

TEST(ThrowBall, HoldsTheBallUntilTThenPushesItBackwardAndGoes) {
  test::HazardWorld h(true);
  SceneObject& thrower = h.object("Cannon");
  thrower.transform().setEuler({0, 90, 0});  // forward is +X
  SceneObject& ball = h.object("Ball", {0, 5, 0});
  ball.transform().setParent(&thrower.transform());
  auto* body = ball.add<RigidBody>();
  body->mass = 10;
  ball.add<SphereCollider>();
  auto* t = thrower.add<ThrowBall>();
  t->Ball = Ref<RigidBody>(body);
  t->Force = 5000;
  thrower.setActive(true);
  ball.setActive(true);
  // Gravity is on for this ball, so an unchanged height after a second shows that the kinematic
  // state is holding it.
  h.seconds(1);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_NEAR(ball.transform().position().y, 5, 1e-4f) << "held in place";
  test::QueuedInput keys;
  // The key is down for one frame and released in the next, so the three frames below contain a
  // single press.
  keys.frames.push_back([](Input& in) { in.pressKey(Key::T); });
  keys.frames.push_back([](Input& in) { in.releaseKey(Key::T); });
  h.w.loop().setInputSource(&keys);
  h.frames(3);
  EXPECT_FALSE(body->isKinematic);
  // 5000 N over one 0.02 s step on 10 kg: 10 m/s backwards.
  EXPECT_NEAR(body->velocity().x, -10, 0.05f);
  // Watches the thrower, the ball's parent. The checks fall shortly before and shortly after 5 s
  // from the throw.
  Ref<SceneObject> gone(&thrower);
  h.seconds(4.8);
  EXPECT_TRUE(gone);
  h.seconds(0.3);
  EXPECT_FALSE(gone) << "removed 5 s after the throw, with its ball";
}

}  // namespace
}  // namespace brio
