// AirportLevel_1 in the real window with its hazards moving: the thrown ball crossing the track
// ahead of the bike, then the swinging arm out to one side as the bike comes up to it. The PNGs
// stay in the build folder for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture/files.h"
#include "render/gl_world.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

using test::contentFile;

TEST(HazardRender, TheThrownBallAndTheSwingingArmAreDrawnMidMotion) {
  test::GlWorld gl(640, 360, true);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  ASSERT_TRUE(gl.startRide("AirportLevel_1")) << gl.h().logText();
  ASSERT_TRUE(bikeController::instance);
  bikeController& bike = *bikeController::instance;
  auto placeBike = [&](float x, float y) {
    bike.transform().setPositionAndRotation({x, y, 0}, Quat::fromEuler({0, 90, 0}));
    bike.object().get<RigidBody>()->setVelocity(Vec3::zero());
  };
  auto untilTime = [&](double t) {
    while (gl.world().time().time() < t) gl.h().frames(1);
  };
  auto capture = [&](const char* name, test::Picture& p) { return test::screenshot(gl.h(), name, p, 2); };
  Camera& camera = *Camera::main(gl.world());
  auto colourAt = [&](const test::Picture& p, Vec3 world) {
    Vec3 s = camera.worldToScreenPoint(world);
    EXPECT_GT(s.z, 0);
    return p.at(static_cast<int>(s.x * 2), static_cast<int>(s.y * 2));
  };

  // Standing in the thrower's trigger: the ball comes across 8 m ahead.
  untilTime(8.5);
  placeBike(218.3f, 0.6f);
  untilTime(9.6);
  SceneObject& ball = gl.h().object("ThrownBall");
  const Vec3 b = ball.transform().position();
  EXPECT_LT(b.z, 1.2f) << "on its way across";
  EXPECT_GT(b.z, -1.2f);
  test::Picture first;
  ASSERT_TRUE(capture("hazard_ball_render.png", first));
  Color orange = colourAt(first, b + Vec3(0, 0.1f, -0.44f));
  EXPECT_GT(orange.r, 0.55f) << "the ball";
  EXPECT_LT(orange.b, 0.3f);

  // At the foot of the last hill, 8 m before the gantry, while the arm is out to one side.
  EXPECT_TRUE(bike.canDetectFall) << "the ball passed the bike by";
  untilTime(21);
  EXPECT_TRUE(bike.canDetectFall) << "waited at " << bike.transform().position().x;
  placeBike(308, 0.6f);
  untilTime(24.6);
  SceneObject& pivot = gl.h().object("SwingingBarrier");
  float angle = pivot.transform().localEuler().z;
  float fromHanging = std::fabs(angle > 180 ? angle - 360 : angle);
  EXPECT_GT(fromHanging, 45) << "mid-swing, away from hanging";
  EXPECT_LT(fromHanging, 135);
  test::Picture second;
  ASSERT_TRUE(capture("hazard_swing_render.png", second));
  // Points along the arm's face; the hanger may hide the ones near the pivot.
  int red = 0;
  for (float along = 0.6f; along < 2.8f; along += 0.2f) {
    Color c = colourAt(second, pivot.transform().transformPoint({0, -along, -0.55f}));
    if (c.r > 0.5f && c.g < 0.3f && c.b < 0.3f) ++red;
  }
  EXPECT_GE(red, 4) << "the arm, where it has swung to";
}

// EndlessRide mid-ride: the pieces the spawner laid are drawn ahead of the bike.
TEST(HazardRender, TheSpawnedCourseIsDrawnAheadOfTheRider) {
  test::GlWorld gl(640, 360, true);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  InputController* input = gl.startRide("EndlessRide");
  ASSERT_TRUE(input) << gl.h().logText();
  input->OnUpwardKeyPress();
  gl.h().frames(300);
  ASSERT_TRUE(bikeController::instance);
  bikeController& bike = *bikeController::instance;
  const float x = bike.transform().position().x;
  EXPECT_GT(x, 60.0f) << "riding on spawned pieces";

  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl.h(), "hazard_endless_render.png", p, 2));
  // The track's front wall, 8 m ahead of the bike and a metre below its surface: grey tarmac,
  // not the sky behind.
  Camera& camera = *Camera::main(gl.world());
  Vec3 s = camera.worldToScreenPoint({x + 8, bike.transform().position().y - 1.2f, -3.05f});
  Color wall = p.at(static_cast<int>(s.x * 2), static_cast<int>(s.y * 2));
  EXPECT_LT(wall.b, 0.5f) << "not sky";
  EXPECT_LT(std::fabs(wall.r - wall.b), 0.15f) << "grey";
}

}  // namespace
}  // namespace brio
