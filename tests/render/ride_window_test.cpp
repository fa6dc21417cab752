// A run of AirportLevel_1 in the window, as a player has it: the bike's poses shown in between
// physics steps, the camera following them, the HUD's revive through the house-ads video. The
// automatic rider falls into the first pit, revives, and finishes the level.
#include <gtest/gtest.h>

#include <string>

#include "fixture/auto_rider.h"
#include "fixture/bus_recorder.h"
#include "hud/INGameUI.h"
#include "platform/rendering.h"
#include "render/gl_world.h"

namespace brio {
namespace {

// The riding world wired as the app wires a windowed run: an offscreen SDL window, the OpenGL
// renderer, bodies shown in between steps and the house-ads simulator.
class WindowedRide : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.backends().error().empty()) << w.backends().error();
    ASSERT_TRUE(w.backends().glRenderer());
    ASSERT_TRUE(w.startRun());
  }

  // Where the bike's frame is on the screen, in pixels; z is its depth in front of the camera.
  Vec3 bikeOnScreen() {
    return Camera::main(w.world())->worldToScreenPoint(w.bike()->transform().find("Frame")->position());
  }
  bool bikeInView() {
    Vec3 s = bikeOnScreen();
    const Device& d = w.world().device();
    return s.z > 0 && s.x > 0 && s.x < static_cast<float>(d.screenWidth()) && s.y > 0 &&
           s.y < static_cast<float>(d.screenHeight());
  }
  void click(const char* button) { EXPECT_TRUE(w.click(button)) << "no button " << button; }
  // Screenshot of the next frame, read back.
  test::Picture shoot(const std::string& name) {
    test::Picture p;
    EXPECT_TRUE(test::screenshot(w, name, p, 1, kFps));
    return p;
  }
  // How many pixels of the bike's red frame lie around where the bike is drawn.
  int redAroundTheBike(const test::Picture& p) {
    Vec3 s = bikeOnScreen();
    int red = 0;
    for (int dy = -16; dy <= 16; ++dy) {
      for (int dx = -16; dx <= 16; ++dx) {
        int x = static_cast<int>(s.x) + dx, y = static_cast<int>(s.y) + dy;
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
        Color c = p.at(x, y);
        if (c.r > 0.5f && c.g < 0.25f && c.b < 0.25f) ++red;
      }
    }
    return red;
  }

  static constexpr int kFps = 60;
  test::RidingWorld w{test::windowProfile(640, 360, true)};
};

// Before: after the revive the camera froze below the world, where the first frame after the
// teleport showed the bike on its way from the bottom of its fall; the screen showed plain sky.
TEST_F(WindowedRide, FallingIntoThePitRevivingAndFinishingKeepTheBikeInView) {
  test::BusRecorder completes{BrioEvents::OnGameComplete};
  test::AutoRider rider;
  // Ridden up to the pit's lip at a crawl, so that it drops in.
  for (int i = 0; i < 30 * kFps && w.bike()->canDetectFall; ++i) {
    if (w.position().x < 60) {
      rider.ride(w, kFps);
    } else {
      w.lean(0);
      w.throttle(w.body().velocity().x < 5 ? 1 : 0);
      w.frames(1, kFps);
    }
  }
  ASSERT_EQ(w.bike()->playerState, PlayerStates::none) << "fell, at x " << w.position().x;
  EXPECT_GT(w.position().x, 76);
  EXPECT_LT(w.position().x, 84) << "under the landing's lip at most";
  w.throttle(0);
  for (int i = 0; i < 5 * kFps && !INGameUI::Static->revivepanel->activeSelf(); ++i) {
    w.frames(1, kFps);
    if (w.skipCrashReplay()) break;  // the crash replay comes before the offer
  }
  ASSERT_TRUE(INGameUI::Static->revivepanel->activeSelf());
  shoot("ride_window_fallen.png");

  click("WatchVideo");
  for (int i = 0; i < 8 * kFps && INGameUI::Static->revivepanel->activeSelf(); ++i) w.frames(1, kFps);
  ASSERT_FALSE(INGameUI::Static->revivepanel->activeSelf()) << "revived once the video was over";
  ASSERT_EQ(w.bike()->playerState, PlayerStates::Alive);
  Vec3 start = w.scene().findWithTag("StartSpawnPoint")->transform().position();
  EXPECT_NEAR(w.position().x, start.x, 0.5f) << "back at the start: no checkpoint was passed";
  for (int i = 0; i < kFps / 2; ++i) {
    w.frames(1, kFps);
    EXPECT_TRUE(bikeInView()) << "frame " << i << " after the revive: the bike at " << bikeOnScreen().x << ", "
                              << bikeOnScreen().y;
  }
  test::Picture revived = shoot("ride_window_revived.png");
  EXPECT_GT(redAroundTheBike(revived), 20) << "the bike is drawn where the camera looks";

  int outOfView = 0;
  bool shotInTheAir = false;
  for (int i = 0; i < 90 * kFps && completes.count() == 0; ++i) {
    rider.ride(w, kFps);
    if (!bikeInView()) ++outOfView;
    if (!shotInTheAir && w.position().x > 140 && w.position().x < 150) {
      shotInTheAir = true;
      shoot("ride_window_kicker.png");
    }
  }
  ASSERT_EQ(completes.count(), 1) << "stopped at x " << w.position().x;
  EXPECT_TRUE(w.bike()->canDetectFall) << "no crash after the revive, at x " << w.position().x;
  EXPECT_EQ(outOfView, 0) << "frames with the bike out of view";
  shoot("ride_window_finish.png");
}

}  // namespace
}  // namespace brio
