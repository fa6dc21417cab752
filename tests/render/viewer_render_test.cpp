// The replay viewer in the window: the finished run played back under the follow camera, its bar
// of controls along the bottom, the results put away.
#include <gtest/gtest.h>

#include "fixture/auto_rider.h"
#include "platform/rendering.h"
#include "render/gl_world.h"
#include "replay/ReplayViewer.h"
#include "replay/RunRecorder.h"

namespace brio {
namespace {

TEST(ViewerRender, TheRunPlaysBackUnderTheFollowCameraWithItsControls) {
  test::RidingWorld w{test::windowProfile(960, 540, true)};
  ASSERT_TRUE(w.backends().error().empty()) << w.backends().error();
  ASSERT_TRUE(w.enterLevel());
  test::AutoRider rider;
  for (int i = 0; i < 90 * 50 && !RunRecorder::instance->ended(); ++i) rider.ride(w);
  ASSERT_TRUE(RunRecorder::instance->ended());
  w.frames(10);
  ASSERT_TRUE(w.click("Replay"));
  w.seconds(5.5f);
  ReplayViewer& viewer = *w.scene().findObjectOfType<ReplayViewer>();
  ASSERT_TRUE(viewer.viewing() && viewer.puppet());
  test::Picture shot;
  ASSERT_TRUE(test::screenshot(w, "replay_viewer.png", shot, 1, 50));

  // The bike is drawn where the camera follows it, in the middle part of the screen.
  Vec3 tank;
  for (Transform* t : viewer.puppet()->root()->transform().children()) {
    if (t->object().name() == "Tank") tank = t->position();
  }
  const Vec3 at = Camera::main(w.world())->worldToScreenPoint(tank);
  ASSERT_GT(at.z, 0);
  EXPECT_GT(at.x, shot.width * 0.2f);
  EXPECT_LT(at.x, shot.width * 0.8f);
  int red = 0;
  for (int dy = -16; dy <= 16; ++dy) {
    for (int dx = -16; dx <= 16; ++dx) {
      const Color c = shot.at(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
      red += c.r > 0.5f && c.g < 0.3f && c.b < 0.3f ? 1 : 0;
    }
  }
  EXPECT_GT(red, 20) << "the bike's red tank";
  // The bar's dark panel along the bottom, under its controls.
  const Color bar = shot.at(shot.width / 2, 18);
  EXPECT_LT(bar.r + bar.g + bar.b, 0.9f);
  EXPECT_FALSE(test::objectNamed(w.scene(), "LevelCompleteMenu").activeSelf());
}

}  // namespace
}  // namespace brio
