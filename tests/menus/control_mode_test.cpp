// The stored control mode on a level: tilt leans with the device's tilt where it has an
// accelerometer; otherwise, and in touch mode, the touch controls steer.
#include <gtest/gtest.h>

#include "fixture/game_world.h"
#include "platform/log.h"
#include "core/SaveKeys.h"
#include "riding/InputController.h"

namespace brio {
namespace {

TEST(ControlMode, TiltLeansWithTheDeviceOnlyWhereItHasAnAccelerometer) {
  struct Case {
    int32_t controller;  // -1: never chosen
    bool accelerometer;
    float tiltX, lean;
    bool notice;
  };
  for (Case c : {Case{0, true, 0.35f, 1, false}, Case{0, true, -0.175f, -0.5f, false}, Case{0, true, 0.03f, 0, false},
                 Case{0, true, 2.0f, 1, false}, Case{0, false, 0.35f, 0, true}, Case{1, true, 0.35f, 0, false},
                 Case{-1, true, 0.35f, 0, false}}) {
    test::GameWorld w;
    if (c.controller >= 0) SaveKeys::Controller.write(w.world().settings(), c.controller);
    w.world().input().setHasAccelerometer(c.accelerometer);
    auto* input = w.scene().create("Input").add<InputController>();
    log::Capture lines;
    w.frames(1);
    w.world().input().setAcceleration({c.tiltX, -0.9f, 0});
    w.frames(1);
    EXPECT_NEAR(input->horizontalAxis, c.lean, 1e-5) << c.controller << " " << c.accelerometer << " " << c.tiltX;
    EXPECT_EQ(lines.contains("Tilt steering needs an accelerometer"), c.notice) << c.controller;
    // The touch controls lean whenever tilt does not.
    input->OnForwardKeyPress();
    w.frames(1);
    EXPECT_EQ(input->horizontalAxis == 1, !input->tiltSteering || c.lean == 1) << c.controller;
  }
}

// Falling back from tilt shows a line on screen for the first seconds of the first level only;
// the log has it every time.
TEST(ControlMode, TheTiltFallbackIsToldOnScreenOnce) {
  test::GameWorld w;
  SaveKeys::Controller.write(w.world().settings(), 0);
  w.world().input().setHasAccelerometer(false);
  auto shows = [&w] {
    for (const GuiLabel& l : w.world().rendering().guiLabels()) {
      if (l.text.find("touch controls") != std::string::npos) return true;
    }
    return false;
  };
  log::Capture lines;
  w.scene().create("Input").add<InputController>();
  w.frames(2);
  EXPECT_TRUE(shows());
  w.run(6);
  EXPECT_FALSE(shows());
  // The next level's controller.
  w.scene().create("Input2").add<InputController>();
  w.frames(2);
  EXPECT_FALSE(shows());
  EXPECT_NE(lines.text().find("Tilt steering"), lines.text().rfind("Tilt steering")) << "the log tells each time";
}

}  // namespace
}  // namespace brio
