// A crash into the first crate in the window: the frame a fifth of a second after the impact,
// with the rider already thrown, and the crash replay's framing of the bike.
#include <gtest/gtest.h>

#include "platform/rendering.h"
#include "render/gl_world.h"
#include "replay/CrashReplay.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// Where a world point shows, as shares of the screen's width and height from the bottom left.
Vec2 onScreen(test::GlWorld& gl, Vec3 at) {
  const Vec3 s = Camera::main(gl.world())->worldToScreenPoint(at);
  return {s.x / kWidth, s.y / kHeight};
}

TEST(CrashRender, TheRiderIsThrownInTheFirstFramesAndTheReplayFramesTheBike) {
  test::GlWorld gl(kWidth, kHeight, true);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  InputController* input = gl.startRide("AirportLevel_1");
  ASSERT_TRUE(input) << gl.h().logText();
  gl.h().object("Instructions").setActive(false);
  bikeController& bike = *bikeController::instance;
  bike.transform().setPositionAndRotation({33, 0, 0}, Quat::fromEuler({0, 90, 0}));
  input->OnUpwardKeyPress();
  for (int i = 0; i < 200 && bike.canDetectFall; ++i) gl.h().frames(1);
  ASSERT_FALSE(bike.canDetectFall) << "crashed";
  input->OnUpwardAndDownwardKeyRelease();
  gl.h().frames(9);  // the tenth frame is the screenshot's: 0.2 s
  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl.h(), "crash_after_0.2s.png", p, 2));
  const Vec3 hips = bike.RagdollObject->transform().find("RD_Hips")->position();
  const Vec3 seat = bike.PlayerObject->transform().find("Hips")->position();
  EXPECT_GT(distance(hips, seat), 1.0f) << "off the bike";
  const Vec2 rider = onScreen(gl, hips);
  EXPECT_GT(rider.x, 0.05f);
  EXPECT_LT(rider.x, 0.95f);
  EXPECT_GT(rider.y, 0.05f);
  EXPECT_LT(rider.y, 0.95f) << "and in view";

  CrashReplay& replay = *CrashReplay::instance;
  for (int i = 0; i < 3 * 50 && !replay.playing(); ++i) gl.h().frames(1);
  ASSERT_TRUE(replay.playing());
  gl.h().frames(150);  // half way through it
  ASSERT_TRUE(replay.playing());
  ASSERT_TRUE(test::screenshot(gl.h(), "crash_replay.png", p, 2));
  for (const char* part : {"Frame", "FrontWheel", "RearWheel"}) {
    Transform* t = bike.transform().find(part);
    if (!t) continue;
    const Vec2 s = onScreen(gl, t->position());
    EXPECT_GT(s.x, 0.1f) << part;
    EXPECT_LT(s.x, 0.9f) << part;
    EXPECT_GT(s.y, 0.15f) << part << " clear of the bottom edge";
    EXPECT_LT(s.y, 0.75f) << part << " below the banner";
  }
}

}  // namespace
}  // namespace brio
