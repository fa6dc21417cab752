// AirportLevel_1 in the window at a landscape and a phone-shaped screen: a jump over the first
// pit, the landing, a crash into a crate and the finish. The PNGs (level_*.png) stay in the
// build folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture/files.h"
#include "fixture/bus_recorder.h"
#include "render/gl_world.h"
#include "riding/BikeEffects.h"
#include "riding/FinishCelebration.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

using test::contentFile;

struct Screen {
  int width, height;
  const char* name;
  float clearTop;  // the share of the screen's height above the results panel
};

class LevelLook : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.error().empty()) << gl.error();
    input = gl.startRide("AirportLevel_1");
    ASSERT_TRUE(input) << gl.h().logText();
    ASSERT_TRUE(bikeController::instance);
  }

  bikeController& bike() { return *bikeController::instance; }
  RigidBody& body() { return *bike().object().get<RigidBody>(); }
  // Puts the bike at `x` on the ground (`y` its height), upright, at `speed` along the track, and
  // lets the camera catch up.
  void place(float x, float y, float speed) {
    bike().transform().setPositionAndRotation({x, y, 0}, Quat::fromEuler({0, 90, 0}));
    body().setVelocity({speed, 0, 0});
    body().setAngularVelocity(Vec3::zero());
  }
  bool grounded() {
    for (WheelCollider* w : bike().object().getAllInChildren<WheelCollider>()) {
      if (w->isGrounded()) return true;
    }
    return false;
  }

  test::Picture shoot(const std::string& scene) {
    test::Picture p;
    EXPECT_TRUE(test::screenshot(gl.h(), "level_" + scene + "_" + GetParam().name + ".png", p));
    return p;
  }
  Vec3 onScreen(Vec3 world) { return Camera::main(gl.world())->worldToScreenPoint(world); }
  // Pixels within `radius` of where `world` is seen that pass `test`.
  template <class Test>
  int around(const test::Picture& p, Vec3 world, int radius, Test test) {
    Vec3 s = onScreen(world);
    int n = 0;
    for (int y = static_cast<int>(s.y) - radius; y <= static_cast<int>(s.y) + radius; ++y) {
      for (int x = static_cast<int>(s.x) - radius; x <= static_cast<int>(s.x) + radius; ++x) {
        if (x >= 0 && y >= 0 && x < p.width && y < p.height && test(p.at(x, y))) ++n;
      }
    }
    return n;
  }
  bool isBackground(Color c) {
    Color b = Camera::main(gl.world())->backgroundColor;
    return std::fabs(c.r - b.r) < 0.03f && std::fabs(c.g - b.g) < 0.03f && std::fabs(c.b - b.b) < 0.03f;
  }

  test::GlWorld gl{GetParam().width, GetParam().height, true};
  InputController* input = nullptr;
};

TEST_P(LevelLook, JumpOverThePitAndLand) {
  place(52, 0.2f, 14);
  input->OnUpwardKeyPress();
  for (int i = 0; i < 200 && bike().transform().position().x < 78; ++i) gl.h().frames(1);
  ASSERT_GE(bike().transform().position().x, 78) << "reached the pit";
  ASSERT_FALSE(grounded()) << "in the air over the pit";
  test::Picture jump = shoot("jump");
  // Through the gap one sees the pit: its back wall, walls and floor, not the sky below the track.
  EXPECT_EQ(around(jump, {79, -3, 3}, 6, [&](Color c) { return isBackground(c); }), 0);
  for (int i = 0; i < 100 && !grounded(); ++i) gl.h().frames(1);
  ASSERT_TRUE(grounded()) << "landed across the pit at x " << bike().transform().position().x;
  gl.h().frames(4);
  test::Picture landing = shoot("landing");
  // The camera kept the bike: its red paint is drawn where it landed (nothing else near it is red).
  const Vec3 at = bike().transform().position();
  const int paint = around(landing, at, GetParam().height / 10, [](Color c) { return c.r > 0.6f && c.g < 0.25f && c.b < 0.25f; });
  EXPECT_GT(paint, GetParam().height / 4) << "the bike is drawn at x " << at.x;
  EXPECT_FALSE(bike().object().get<BikeEffects>()->Dust->particles().empty());
}

TEST_P(LevelLook, CrashIntoTheCrate) {
  place(37.5f, 0.1f, 0);
  input->OnUpwardKeyPress();
  for (int i = 0; i < 150 && bike().canDetectFall; ++i) gl.h().frames(1);
  ASSERT_FALSE(bike().canDetectFall) << "rode into the crate";
  gl.h().frames(6);
  test::Picture crash = shoot("crash");
  int sparks = around(crash, gl.h().object("Crate_AfterKicker").transform().position(), GetParam().height / 12,
                      [](Color c) { return c.r > 0.95f && c.g > 0.7f && c.b > 0.3f; });
  EXPECT_GT(sparks, 8) << "hot sparks round the crate";
}

TEST_P(LevelLook, ReachTheFinish) {
  test::BusRecorder done{BrioEvents::OnGameComplete};
  place(498, 0.2f, 12);
  input->OnUpwardKeyPress();
  for (int i = 0; i < 400 && done.count() == 0; ++i) gl.h().frames(1);
  ASSERT_EQ(done.count(), 1) << "crossed the finish";
  gl.h().frames(60);
  test::Picture finish = shoot("finish");
  EXPECT_TRUE(gl.h().scene().findObjectOfType<FinishCelebration>()->celebrating());
  // Confetti and fireworks above the results panel, in colours nothing else in the level has
  // there.
  int celebration = 0;
  for (int y = static_cast<int>(static_cast<float>(finish.height) * (1 - GetParam().clearTop)); y < finish.height; ++y) {
    for (int x = 0; x < finish.width; ++x) {
      Color c = finish.at(x, y);
      float hi = std::max(c.r, std::max(c.g, c.b)), lo = std::min(c.r, std::min(c.g, c.b));
      celebration += hi - lo > 0.25f;
    }
  }
  EXPECT_GT(celebration, 30);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelLook,
                         ::testing::Values(Screen{1280, 720, "1280x720", 0.12f}, Screen{720, 1280, "720x1280", 0.28f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brio
