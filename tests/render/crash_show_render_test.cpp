// "Show me how" from the revive offer in the window, on a small level of the real level kit: the
// offer holding it after a second fall into one gap, and the ghost riding the best run over the
// gap meanwhile, in view. The PNGs (revive_offer_show_me_how.png, show_me_how_after_a_crash.png)
// stay in the test build folder.
#include <gtest/gtest.h>

#include "fixture/bus_recorder.h"
#include "fixture/riding_world.h"
#include "fixture/small_level.h"
#include "hud/INGameUI.h"
#include "platform/rendering.h"
#include "render/gl_world.h"
#include "replay/ShowMeHow.h"

namespace brio {
namespace {

constexpr int kWidth = 640, kHeight = 360;

TEST(CrashShowRender, TheOfferHoldsShowMeHowAndTheGhostRidesInView) {
  test::LevelContent content({"TestLevel_1"});
  content.write("levels/TestLevel_1.level", "area Airport\nstars 20 30 40\nrunup 10\nflat 60\ngap 3 -0.3\nflat 80\nfinish 120\n");
  test::RidingWorld w(test::windowProfile(kWidth, kHeight, true), content.path());
  ASSERT_TRUE(w.backends().error().empty()) << w.backends().error();
  ASSERT_TRUE(w.startRun("TestLevel_1"));
  test::BusRecorder completes{BrioEvents::OnGameComplete};
  ASSERT_TRUE(w.rideUntil([&] { return completes.count() > 0; }, 20)) << "a best run";

  ASSERT_TRUE(w.startRun("TestLevel_1"));
  w.object("Instructions").setActive(false);
  for (int fall = 0; fall < 2; ++fall) {
    const size_t before = w.bike()->throws().size();
    for (int i = 0; i < 40 * 50 && w.bike()->throws().size() == before; ++i) {
      w.throttle(w.body().velocity().x < 4 ? 1 : 0);
      w.frames(1);
    }
    w.throttle(0);
    for (int i = 0; i < 8 * 50 && !INGameUI::Static->offering(); ++i) {
      w.frames(1);
      w.skipCrashReplay();
    }
    ASSERT_TRUE(INGameUI::Static->offering()) << "fall " << fall + 1;
    if (fall == 0) {
      INGameUI::Static->revive();
      w.seconds(1.5f);
    }
  }
  w.frames(2);
  ASSERT_TRUE(w.object("ShowMeHowCrash").activeInHierarchy());
  test::Picture p;
  ASSERT_TRUE(test::screenshot(w, "revive_offer_show_me_how.png", p, 2));
  const Rect button = w.object("ShowMeHowCrash").get<RectTransform>()->screenRect();
  EXPECT_GT(button.x, 0);
  EXPECT_LT(button.max().x, kWidth);
  EXPECT_GT(button.y, 0);

  ASSERT_TRUE(w.click("ShowMeHowCrash"));
  w.frames(150);
  ASSERT_TRUE(ShowMeHow::instance->playing());
  ASSERT_TRUE(test::screenshot(w, "show_me_how_after_a_crash.png", p, 2));
  const Vec3 ghost = Camera::main(w.world())->worldToScreenPoint(w.object("ShowMeHowGhost").transform().find("CamTarget")->position());
  EXPECT_GT(ghost.z, 0);
  EXPECT_GT(ghost.x, 0.1f * kWidth);
  EXPECT_LT(ghost.x, 0.9f * kWidth);
  EXPECT_GT(ghost.y, 0.2f * kHeight);
  EXPECT_LT(ghost.y, 0.9f * kHeight) << "the ghost is in view";
}

}  // namespace
}  // namespace brio
