// The ghost of the best run in the window: a run of the automatic rider is kept as the level's
// best, then the level is ridden again a second late, with the ghost ahead of the player on the
// plane behind, drawn see-through over the track.
#include <gtest/gtest.h>

#include "fixture/auto_rider.h"
#include "platform/rendering.h"
#include "platform/storage.h"
#include "render/gl_world.h"
#include "replay/ReplayStore.h"
#include "replay/RunGhost.h"
#include "replay/RunRecorder.h"

namespace brio {
namespace {

Replay finishedRun() {
  test::RidingWorld first;
  test::AutoRider rider;
  if (!first.enterLevel()) return {};
  for (int i = 0; i < 90 * 50 && !RunRecorder::instance->ended(); ++i) rider.ride(first);
  return RunRecorder::instance->ended() ? *RunRecorder::instance->ended() : Replay{};
}

// Pixels of a box around a screen point that differ between two shots.
int changed(const test::Picture& a, const test::Picture& b, Vec3 at, int reach) {
  int n = 0;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
      if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
      const Color p = a.at(x, y), q = b.at(x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.06f ? 1 : 0;
    }
  }
  return n;
}

TEST(GhostRender, TheGhostRidesAheadOfThePlayerSeeThrough) {
  const Replay best = finishedRun();
  ASSERT_TRUE(best.run.finished());
  test::RidingWorld w{test::windowProfile(960, 540, true)};
  ASSERT_TRUE(w.backends().error().empty()) << w.backends().error();
  std::string error;
  ASSERT_TRUE(w.world().storage().write(ReplayStore::bestName("AirportLevel_1"), encodeReplay(best), error)) << error;
  ASSERT_TRUE(w.enterLevel());
  w.throttle(0);
  w.frames(12, 60);
  test::AutoRider rider;
  for (int i = 0; i < 150; ++i) rider.ride(w, 60);
  RunGhost* ghost = w.scene().findObjectOfType<RunGhost>();
  ASSERT_TRUE(ghost && ghost->puppet() && ghost->puppet()->visible());
  // Held still, the same frame is shot with the ghost and without it.
  w.world().time().setTimeScale(0);
  test::Picture shot, without;
  ASSERT_TRUE(test::screenshot(w, "ghost_beside_player.png", shot, 1, 60));
  const Camera& camera = *Camera::main(w.world());
  Vec3 ghostFrame;
  for (Transform* t : ghost->puppet()->root()->transform().children()) {
    if (t->object().name() == "Frame") ghostFrame = t->position();
  }
  ghost->OnButtonClick(Sender("GhostSwitch"), {});
  ASSERT_TRUE(test::screenshot(w, "ghost_hidden.png", without, 1, 60));

  const Vec3 player = camera.worldToScreenPoint(w.bike()->transform().find("Frame")->position());
  const Vec3 onScreen = camera.worldToScreenPoint(ghostFrame);
  ASSERT_GT(onScreen.z, 0);
  EXPECT_GT(ghostFrame.x, w.position().x) << "the ghost is ahead";
  EXPECT_GT(onScreen.x, player.x) << "and drawn ahead";
  EXPECT_LT(onScreen.x, static_cast<float>(shot.width) - 20) << "within the view";
  EXPECT_GT(changed(shot, without, onScreen, 20), 200) << "the ghost is drawn";
  EXPECT_EQ(changed(shot, without, player, 20), 0) << "and not over the player, who rides in front of its plane";
}

}  // namespace
}  // namespace brio
