// A jump off a kicker in the window, on a small level of the real level kit: the camera trails
// the bike's height, so the bike climbs the screen in the flight. The PNGs (jump_lip.png,
// jump_peak.png) stay in the test build folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/rendering.h"
#include "render/gl_world.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

constexpr int kWidth = 640, kHeight = 360;
// The run-up ends at 30, where a kicker rises 1.6 m over 6.4 m.
constexpr float kKicker = 30, kLip = 36.4f;

TEST(JumpRender, TheBikeClimbsTheScreenInTheFlight) {
  test::GlWorld gl(kWidth, kHeight, true);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  InputController* input = gl.startRideOnDescription(
      "area Airport\nstars 20 30 40\nrunup 10\nflat 40\nkicker 1.6 6.4\nflat 80\nfinish 110\n");
  ASSERT_TRUE(input) << gl.h().logText();
  gl.h().object("Instructions").setActive(false);
  bikeController& bike = *bikeController::instance;
  RigidBody& body = *bike.object().get<RigidBody>();
  bike.transform().setPositionAndRotation({kKicker - 14, 0, 0}, Quat::fromEuler({0, 90, 0}));
  body.setVelocity({16, 0, 0});
  const auto onScreen = [&] {
    return Camera::main(gl.world())->worldToScreenPoint(bike.camTarget->position()).y / static_cast<float>(kHeight);
  };
  float atTheLip = 1, peak = 0, peakHeight = -1e9f;
  bool lipShot = false, flying = false;
  test::Picture p;
  for (int i = 0; i < 3 * 50 && bike.canDetectFall; ++i) {
    body.velocity().x < 16 ? input->OnUpwardKeyPress() : input->OnUpwardAndDownwardKeyRelease();
    gl.h().frames(1);
    const float x = bike.transform().position().x;
    if (x > kKicker - 2 && x < kLip) atTheLip = std::min(atTheLip, onScreen());
    if (!lipShot && x > kLip - 1.5f) {
      lipShot = true;
      ASSERT_TRUE(test::screenshot(gl.h(), "jump_lip.png", p, 2));
    }
    const float height = bike.camTarget->position().y;
    flying = flying || x > kLip + 1;
    if (flying && height > peakHeight) {
      peakHeight = height;
    } else if (flying && peak == 0) {
      // A frame past the top of the flight: the camera is still catching up.
      peak = onScreen();
      ASSERT_TRUE(test::screenshot(gl.h(), "jump_peak.png", p, 2));
    }
  }
  ASSERT_TRUE(bike.canDetectFall) << "a clean jump";
  ASSERT_GT(peak, 0) << "the flight was seen";
  EXPECT_GT(peak - atTheLip, 0.1f) << "the bike climbs a tenth of the screen";
  EXPECT_LT(peak, 0.95f) << "and stays in view";
}

}  // namespace
}  // namespace brio
