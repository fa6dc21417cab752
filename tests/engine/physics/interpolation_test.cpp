// Showing bodies in between two steps: what a frame shows, that the simulation is unchanged by
// it, and that a body game code moves during a frame goes where it was put.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixture/physics_world.h"

namespace brio {
namespace {

using test::addBody;
using test::place;

struct Fall {
  std::vector<float> shown;    // the ball's height each frame, as game code and the renderer see it
  std::vector<float> stepped;  // its height at the last step of each frame
  std::vector<float> before;   // and at the step before that
};

Fall fall(bool interpolation, int frames, int fps) {
  test::PhysicsWorld w;
  w.physics().setInterpolation(interpolation);
  RigidBody& ball = addBody(place(w.scene(), "Ball", {0, 20, 0}), 1);
  Fall r;
  for (int i = 0; i < frames; ++i) {
    w.headless().frames(1, fps);
    r.shown.push_back(ball.object().transform().position().y);
    r.stepped.push_back(ball.currentStepPose().position.y);
    r.before.push_back(ball.previousStepPose().position.y);
  }
  return r;
}

TEST(PhysicsInterpolation, FramesShowBodiesBetweenTheirLastTwoStepsAndTheSimulationIsUnchanged) {
  Fall smooth = fall(true, 90, 60);
  Fall plain = fall(false, 90, 60);
  EXPECT_EQ(smooth.stepped, plain.stepped);  // bit for bit
  EXPECT_EQ(plain.shown, plain.stepped);
  int between = 0;
  for (size_t i = 1; i < smooth.shown.size(); ++i) {
    // Falling: the shown height lies between the step before the last and the last.
    EXPECT_LE(smooth.shown[i], smooth.before[i] + 1e-5f);
    EXPECT_GE(smooth.shown[i], smooth.stepped[i] - 1e-5f);
    if (smooth.shown[i] != smooth.stepped[i]) ++between;
  }
  EXPECT_GT(between, 30);
  // Evenly spaced frames move the shown ball by steadier amounts than the stepped one moves.
  auto unevenness = [](const std::vector<float>& y) {
    float worst = 0;
    for (size_t i = 40; i + 1 < y.size(); ++i) {
      float a = y[i - 1] - y[i], b = y[i] - y[i + 1];
      worst = std::max(worst, std::abs(a - b));
    }
    return worst;
  };
  EXPECT_LT(unevenness(smooth.shown), unevenness(smooth.stepped) / 2);
}

// Moves its object to a height once, from a frame hook.
class Mover : public Behaviour {
 public:
  int atFrame = 0;
  int frame = 0;
  static void describe(Describe<Mover>&) {}

 protected:
  void onFrame() override {
    if (++frame == atFrame) transform().setPosition({3, 40, 0});
  }
};

TEST(PhysicsInterpolation, AMoveByGameCodeDuringAFrameIsKept) {
  Registry::instance().add<Mover>("InterpolationMover");
  test::PhysicsWorld w;
  w.physics().setInterpolation(true);
  SceneObject& o = place(w.scene(), "Ball", {0, 20, 0});
  RigidBody& ball = addBody(o, 1);
  o.add<Mover>()->atFrame = 10;
  w.headless().frames(10, 60);
  EXPECT_EQ(o.transform().position(), (Vec3{3, 40, 0}));
  w.headless().frames(2, 60);
  EXPECT_NEAR(ball.currentStepPose().position.y, 40, 0.1);
  EXPECT_EQ(ball.currentStepPose().position.x, 3);
}


// Teleports its object once, from a frame hook, together with a change that makes the
// simulation rebuild the body in the same step, as a revive does when the ragdoll leaves.
class Teleporter : public Behaviour {
 public:
  int atFrame = 0;
  int frame = 0;
  Vec3 to;
  std::function<void(SceneObject&)> alongside;
  static void describe(Describe<Teleporter>&) {}

 protected:
  void onFrame() override {
    if (++frame != atFrame) return;
    transform().setPosition(to);
    if (alongside) alongside(object());
  }
};

TEST(PhysicsInterpolation, AFrameAfterATeleportNeverShowsTheBodyOnItsWayFromTheOldPlace) {
  Registry::instance().add<Teleporter>("InterpolationTeleporter");
  const struct {
    const char* name;
    std::function<void(SceneObject&)> alongside;
  } cases[] = {
      {"the teleport alone", nullptr},
      {"its mass changed", [](SceneObject& o) { o.get<RigidBody>()->mass = 3; }},
      {"a collider added to it", [](SceneObject& o) { test::addBox(o, {1, 1, 1}); }},
      {"another body leaving", [](SceneObject& o) { o.scene().find("Other")->setActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::PhysicsWorld w;
    w.physics().setInterpolation(true);
    addBody(place(w.scene(), "Other", {10, 5, 0}), 1);
    SceneObject& o = place(w.scene(), "Ball", {0, 20, 0});
    test::addBox(o, {0.5f, 0.5f, 0.5f});
    addBody(o, 1);
    auto* mover = o.add<Teleporter>();
    mover->atFrame = 45;  // falling at about 7 m/s by then
    mover->to = {50, 40, 0};
    mover->alongside = c.alongside;
    w.headless().frames(45, 60);
    for (int i = 0; i < 12; ++i) {
      w.headless().frames(1, 60);
      Vec3 shown = o.transform().position();
      EXPECT_NEAR(shown.x, 50, 1e-3) << "frame " << i << " after the teleport";
      EXPECT_GT(shown.y, 36) << "frame " << i << " after the teleport";
    }
  }
}

}  // namespace
}  // namespace brio
